/*
 * Runs the particle simulation on its own, with no engine or renderer, by handing it parameters,
 * an emitter pose and a random generator. Particles enter through Emit, which makes a given number
 * at once, or through Step while its emit flag is true. Step also ages and moves the living ones,
 * and Fill turns them into the sprites that get drawn. Each test seeds its own generator, so a run
 * can be repeated exactly.
 */
#include "engine/render/particle_simulation.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace {

using namespace engine::render;

// glm::quat takes w first, so this is the identity rotation.
const glm::quat kNoTurn(1, 0, 0, 0);

TEST(ParticleSimulation, EmitsTheRateOverTimeCarryingFractions) {
  // 7 per second in steps of 1/60 s: fractions must carry over, or nothing is ever emitted.
  ParticleParams p;
  p.emissionRate = 7.0f;
  // Outlasts the 12 s of the whole test, so no particle dies and Count is the number emitted.
  p.startLifetime = 100.0f;
  ParticleSimulation sim;
  engine::RandomGenerator rng(1);
  for (int i = 0; i < 120; ++i)
    sim.Step(1.0f / 60.0f, p, true, {0, 0, 0}, kNoTurn, rng);
  // 120 steps are 2 s, and 7 * 2 = 14; the tolerance allows for rounding in the carried fraction.
  EXPECT_NEAR(sim.Count(), 14, 1);
  p.maxParticles = 10;
  for (int i = 0; i < 600; ++i)
    sim.Step(1.0f / 60.0f, p, true, {0, 0, 0}, kNoTurn, rng);
  EXPECT_LE(sim.Count(), 14) << "no new particles over the cap";
}

TEST(ParticleSimulation, ParticlesDieAtTheirLifetimeAndFallWithGravity) {
  ParticleParams p;
  p.startLifetime = 1.0f;
  p.startSpeed = 0.0f;
  p.gravity = 10.0f;
  ParticleSimulation sim;
  engine::RandomGenerator rng(2);
  sim.Emit(5, p, {0, 100, 0}, kNoTurn, rng);
  for (int i = 0; i < 9; ++i)
    sim.Step(0.1f, p, false, {0, 0, 0}, kNoTurn, rng);
  // Nine steps make an age of 0.9 s, still under the lifetime; the tenth reaches 1 s and removes
  // all five.
  ASSERT_EQ(sim.Count(), 5);
  // v = g t, y = y0 - sum of v dt (explicit steps): 100 - 10 * 0.1^2 * (1 + ... + 9).
  EXPECT_NEAR(sim.Particles()[0].position.y, 100.0f - 4.5f, 1e-3f);
  sim.Step(0.1f, p, false, {0, 0, 0}, kNoTurn, rng);
  EXPECT_EQ(sim.Count(), 0);
}

TEST(ParticleSimulation, StartDirectionsStayInTheConeAboutTheEmitterForward) {
  ParticleParams p;
  p.shapeAngle = 20.0f;
  p.startSpeed = 1.0f;
  ParticleSimulation sim;
  engine::RandomGenerator rng(3);
  // Turned to face +x.
  const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  // The emitter's forward is +z, which a quarter turn about y carries to +x.
  sim.Emit(200, p, {0, 0, 0}, turn, rng);
  for (const SimParticle& s : sim.Particles()) {
    // Rounding can push the dot product just past 1, where acos gives NaN, hence the clamp.
    const float angle = glm::degrees(std::acos(
        std::clamp(glm::dot(glm::normalize(s.velocity), glm::vec3(1, 0, 0)), -1.0f, 1.0f)));
    EXPECT_LE(angle, 20.01f);
  }
}

TEST(ParticleSimulation, SizesColoursAndLocalSpaceInTheDrawnSprites) {
  ParticleParams p;
  p.minSize = 2.0f;
  p.maxSize = 3.0f;
  p.startLifetime = 2.0f;
  p.startSpeed = 0.0f;
  p.endSizeFactor = 0.5f;
  p.startColor = {1, 1, 1, 1};
  p.endColor = {1, 1, 1, 0};
  p.worldSpace = false;
  ParticleSimulation sim;
  engine::RandomGenerator rng(4);
  sim.Emit(50, p, {0, 0, 0}, kNoTurn, rng);
  for (const SimParticle& s : sim.Particles()) {
    EXPECT_GE(s.size, 2.0f);
    EXPECT_LE(s.size, 3.0f);
  }
  // At age 1 of 2 the alpha is midway from 1 to 0, and the size factor midway from 1 to 0.5, which
  // is 0.75.
  sim.Step(1.0f, p, false, {0, 0, 0}, kNoTurn, rng);  // half way through life
  ParticleBatch batch;
  const glm::mat4 emitterAt = glm::translate(glm::mat4(1.0f), glm::vec3(5, 0, 0));
  sim.Fill(batch, p, emitterAt);
  ASSERT_EQ(batch.particles.size(), 50u);
  EXPECT_NEAR(batch.particles[0].color.a, 0.5f, 1e-5f);
  EXPECT_NEAR(batch.particles[0].size, sim.Particles()[0].size * 0.75f, 1e-5f);
  EXPECT_EQ(batch.particles[0].position, glm::vec3(5, 0, 0))
      << "local particles ride with the emitter";
}

TEST(ParticleSimulation, TheSameSeedGivesTheSameParticles) {
  ParticleParams p;
  p.shapeRadius = 2.0f;
  ParticleSimulation a, b;
  engine::RandomGenerator ra(9), rb(9);
  for (int i = 0; i < 30; ++i) {
    a.Step(0.05f, p, true, {1, 2, 3}, kNoTurn, ra);
    b.Step(0.05f, p, true, {1, 2, 3}, kNoTurn, rb);
  }
  ASSERT_EQ(a.Count(), b.Count());
  for (int i = 0; i < a.Count(); ++i)
    EXPECT_EQ(a.Particles()[i].position, b.Particles()[i].position);
}

}  // namespace
