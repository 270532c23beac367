#pragma once
// The particles of one emitter, stepped by hand: emission at a rate, a cone of start
// directions, lifetime, gravity, and colour and size that change from birth to death. Pure
// code, no GPU; the ParticleSystem component drives it once per frame.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/random.h"
#include "engine/render/draw_list.h"

namespace engine::render {

struct ParticleParams {
  float emissionRate = 10.0f;  // particles per second while emitting
  float startLifetime = 5.0f;  // seconds
  float startSpeed = 5.0f;     // metres per second along the start direction
  float startSize = 1.0f;      // metres across
  float minSize = 0.0f;        // when maxSize > 0, each start size is drawn in [minSize, maxSize]
  float maxSize = 0.0f;
  Rgba startColor{1.0f};
  Rgba endColor{1.0f, 1.0f, 1.0f, 0.0f};  // colour at the end of life (multiplied in linearly)
  float endSizeFactor = 1.0f;  // size at the end of life, as a multiple of the start size
  float gravity = 0.0f;        // metres per second squared, downward (negative lifts)
  float shapeAngle = 25.0f;    // half angle of the start-direction cone about +z, degrees
  float shapeRadius = 0.0f;    // particles start anywhere inside this sphere around the emitter
  int maxParticles = 1000;
  bool worldSpace = true;  // false: particles move with the emitter
};

struct SimParticle {
  glm::vec3 position{0.0f};  // world space, or emitter space when not worldSpace
  glm::vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 1.0f;
  float rotation = 0.0f;  // degrees
};

class ParticleSimulation {
 public:
  // Ages, moves and retires particles, then emits rate × dt new ones (the fraction carries over
  // to the next step) when `emitting`. The pose is the emitter's world position and rotation.
  void Step(float dt, const ParticleParams& params, bool emitting, const glm::vec3& position,
            const glm::quat& rotation, RandomGenerator& rng);
  // Emits `count` particles at once (up to maxParticles).
  void Emit(int count, const ParticleParams& params, const glm::vec3& position,
            const glm::quat& rotation, RandomGenerator& rng);
  void Clear();

  int Count() const { return int(particles_.size()); }
  const std::vector<SimParticle>& Particles() const { return particles_; }

  // Camera-facing sprites for drawing; `emitterToWorld` places emitter-space particles.
  void Fill(ParticleBatch& batch, const ParticleParams& params,
            const glm::mat4& emitterToWorld) const;

 private:
  void Spawn(const ParticleParams& params, const glm::vec3& position, const glm::quat& rotation,
             RandomGenerator& rng, float age);

  std::vector<SimParticle> particles_;
  float emitDebt_ = 0.0f;
};

}  // namespace engine::render
