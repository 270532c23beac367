#pragma once
// A particle emitter drawn as camera-facing sprites (smoke, exhaust, dust, fire, rain). It
// emits `emissionRate` particles a second from its object along the object's +z, spread in a
// cone of `shapeAngle` degrees, each living `startLifetime` seconds. When maxSize > 0 the start
// size of each particle is drawn in [minSize, maxSize], else it is startSize. Colour fades from
// startColor to endColor and size from 1 to endSizeFactor times over a particle's life.
// Particles move in game time: a time scale of 0 holds them.
//
// In data files:
//   {"type": "ParticleSystem", "emissionRate": 40, "startLifetime": 2, "startSpeed": 3,
//    "startSize": 1.5, "startColor": [0.3, 0.3, 0.3, 0.6], "gravityModifier": -0.1,
//    "simulationSpace": "World", "materials": [{"shader": "Particles/Alpha Blended"}]}
#include "engine/core/field_traits.h"
#include "engine/core/random.h"
#include "engine/math/math.h"
#include "engine/render/particle_simulation.h"
#include "engine/render/renderer_component.h"

namespace engine {

enum class ParticleSpace {
  Local,
  World
};
RC_ENUM_NAMES(ParticleSpace, "Local", "World")

class ParticleSystem final : public Renderer {
  RC_COMPONENT(ParticleSystem)

 public:
  float emissionRate = 10.0f;
  float startLifetime = 5.0f;
  float startSpeed = 5.0f;
  float startSize = 1.0f;
  float minSize = 0.0f;
  float maxSize = 0.0f;
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  float endSizeFactor = 1.0f;
  float gravityModifier = 0.0f;  // 1 falls at 9.81 m/s², negative rises
  float shapeAngle = 25.0f;
  float shapeRadius = 0.0f;
  int maxParticles = 1000;
  ParticleSpace simulationSpace = ParticleSpace::World;
  bool loop = true;
  float duration = 5.0f;  // seconds of emission per play when not looping
  bool playOnAwake = true;

  void Play();
  // Stops emitting; the particles alive live out their lives.
  void Stop();
  void Clear();
  void Emit(int count);
  bool IsPlaying() const { return playing_; }
  // Playing, or particles still alive.
  bool IsAlive() const { return playing_ || sim_.Count() > 0; }
  int ParticleCount() const { return sim_.Count(); }
  float EmissionRate() const { return emissionRate; }
  void SetEmissionRate(float perSecond) { emissionRate = perSecond; }

  // One step of game time; the render system calls it once per frame.
  void Simulate(float dt);

  void Describe(Fields& f) override;
  void AppendDraws(render::DrawList& list, std::uint32_t id) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  render::ParticleParams Params() const;

  render::ParticleSimulation sim_;
  RandomGenerator rng_;
  bool playing_ = false;
  float playTime_ = 0.0f;
};

}  // namespace engine
