/*
 * Keeps one emitter's particles in a plain list. Step ages and moves the living, removes the dead
 * and then spawns new ones, while Emit spawns a burst outside that rhythm. Fill turns the list
 * into sprites without changing it. The same worldSpace setting must hold from spawn to Fill,
 * since it decides which space the stored positions are in.
 */
#include "engine/render/particle_simulation.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine::render {

void ParticleSimulation::Spawn(const ParticleParams& params, const glm::vec3& position,
                               const glm::quat& rotation, RandomGenerator& rng, float age) {
  // At the limit the request is dropped, not queued, and no random numbers are drawn.
  if (int(particles_.size()) >= std::max(params.maxParticles, 0)) return;
  SimParticle p;
  const float angle = glm::radians(std::clamp(params.shapeAngle, 0.0f, 180.0f));
  // Drawing the cosine evenly spreads directions evenly over the cone's cap; drawing the angle
  // would crowd them around the axis. At 25 degrees the cosine lies between about 0.906 and 1, and
  // 180 degrees gives a full sphere.
  const float cosTheta = rng.Range(std::cos(angle), 1.0f);
  // Rounding could take the difference just below zero, and the root would then be NaN.
  const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  const float phi = rng.Range(0.0f, glm::two_pi<float>());
  const glm::vec3 local(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
  const glm::vec3 offset =
      params.shapeRadius > 0.0f ? rng.InsideUnitSphere() * params.shapeRadius : glm::vec3(0.0f);
  // World-space particles take the emitter's pose once, at birth. The others stay in its axes
  // until Fill applies the matrix.
  if (params.worldSpace) {
    p.position = position + rotation * offset;
    p.velocity = rotation * local * params.startSpeed;
  } else {
    p.position = offset;
    p.velocity = local * params.startSpeed;
  }
  // The minimum keeps Fill's division by lifetime away from zero.
  p.lifetime = std::max(params.startLifetime, 1e-3f);
  p.size = params.maxSize > 0.0f
               ? rng.Range(std::min(params.minSize, params.maxSize), params.maxSize)
               : params.startSize;
  p.rotation = rng.Range(0.0f, 360.0f);
  // Particles born during a step are spread over it, so a fast emitter leaves a trail rather
  // than clumps.
  p.age = age;
  p.position += p.velocity * age;
  particles_.push_back(p);
}

void ParticleSimulation::Step(float dt, const ParticleParams& params, bool emitting,
                              const glm::vec3& position, const glm::quat& rotation,
                              RandomGenerator& rng) {
  dt = std::max(dt, 0.0f);
  const glm::vec3 gravity(0.0f, -params.gravity, 0.0f);
  for (SimParticle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  // Removing the dead before emitting frees their places under maxParticles for this step's
  // births.
  std::erase_if(particles_, [](const SimParticle& p) { return p.age >= p.lifetime; });
  if (!emitting || params.emissionRate <= 0.0f) {
    // Dropping the fraction means that a restart doesn't begin with part of a particle already
    // owed.
    emitDebt_ = 0.0f;
    return;
  }
  // At rate 10 and dt 0.016 each step adds 0.16; the seventh reaches 1.12, emits one particle and
  // keeps 0.12.
  emitDebt_ += params.emissionRate * dt;
  const int count = int(std::floor(emitDebt_));
  emitDebt_ -= float(count);
  // Four births in a 0.02 s step get the ages 0, 0.005, 0.01 and 0.015.
  for (int i = 0; i < count; ++i)
    Spawn(params, position, rotation, rng, dt * float(i) / float(count));
}

void ParticleSimulation::Emit(int count, const ParticleParams& params, const glm::vec3& position,
                              const glm::quat& rotation, RandomGenerator& rng) {
  for (int i = 0; i < count; ++i)
    Spawn(params, position, rotation, rng, 0.0f);
}

void ParticleSimulation::Clear() {
  particles_.clear();
  emitDebt_ = 0.0f;
}

void ParticleSimulation::Fill(ParticleBatch& batch, const ParticleParams& params,
                              const glm::mat4& emitterToWorld) const {
  batch.particles.clear();
  batch.particles.reserve(particles_.size());
  for (const SimParticle& p : particles_) {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    Particle out;
    out.position =
        params.worldSpace ? p.position : glm::vec3(emitterToWorld * glm::vec4(p.position, 1.0f));
    // Size follows the share of life used up: size 2 with an end factor of 0.5 is 1.5 at half
    // life.
    out.size = p.size * glm::mix(1.0f, params.endSizeFactor, t);
    out.color = glm::mix(params.startColor, params.endColor, t);
    out.rotation = p.rotation;
    batch.particles.push_back(out);
  }
}

}  // namespace engine::render
