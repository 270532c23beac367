/*
 * Connects a ParticleSimulation to a game object: the fields are the settings, Simulate moves the
 * particles on and AppendDraws hands them over as one batch. playing_ controls only emission, so
 * living particles carry on after it ends. Params is built anew for each use, so a changed field
 * takes effect at the next step or draw, even for particles already in flight.
 */
#include "engine/render/particle_system.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/render/asset_fields.h"
#include "engine/render/render_system.h"

namespace engine {

RC_REGISTER_COMPONENT(ParticleSystem);

void ParticleSystem::Awake() {
  Renderer::Awake();
  // Each emitter draws from a stream of its own, so the number of particles never changes
  // the game's shared random sequence.
  rng_.InitState(RenderSystem::Current().NextParticleSeed());
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

// Unlike Stop, disabling removes the living particles at once, so none reappear when the component
// is enabled again.
void ParticleSystem::OnDisable() {
  playing_ = false;
  sim_.Clear();
}

// Restarts the clock that duration is measured against but keeps particles still alive from an
// earlier run.
void ParticleSystem::Play() {
  playing_ = true;
  playTime_ = 0.0f;
}

void ParticleSystem::Stop() {
  playing_ = false;
}

void ParticleSystem::Clear() {
  sim_.Clear();
}

// Works whether or not the system is playing, since Simulate keeps stepping while any particle
// lives.
void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  sim_.Emit(count, Params(), transform().Position(), transform().Rotation(), rng_);
}

render::ParticleParams ParticleSystem::Params() const {
  render::ParticleParams p;
  p.emissionRate = emissionRate;
  p.startLifetime = startLifetime;
  p.startSpeed = startSpeed;
  p.startSize = startSize;
  p.minSize = minSize;
  p.maxSize = maxSize;
  p.startColor = render::ToRgba(startColor);
  p.endColor = render::ToRgba(endColor);
  p.endSizeFactor = endSizeFactor;
  // The modifier is a multiple of Earth gravity: 0.5 gives 4.905 metres per second squared, and a
  // negative value makes particles rise.
  p.gravity = gravityModifier * 9.81f;
  p.shapeAngle = shapeAngle;
  p.shapeRadius = shapeRadius;
  p.maxParticles = maxParticles;
  p.worldSpace = simulationSpace == ParticleSpace::World;
  return p;
}

void ParticleSystem::Simulate(float dt) {
  if (playing_ && !loop) {
    playTime_ += dt;
    // Emission ends before the step that reaches duration: with duration 1 and dt 0.4, the steps
    // ending at 0.4 and 0.8 emit and the one ending at 1.2 does not.
    if (playTime_ >= duration) playing_ = false;
  }
  // Only an idle system with no particles left skips the step; a stopped one must go on until its
  // last particle dies.
  if (!playing_ && sim_.Count() == 0) return;
  sim_.Step(dt, Params(), playing_, transform().Position(), transform().Rotation(), rng_);
}

void ParticleSystem::AppendDraws(render::DrawList& list, std::uint32_t id) {
  if (sim_.Count() == 0) return;
  render::ParticleBatch batch;
  // The matrix matters only for emitter-space particles; Fill ignores it for world-space ones.
  sim_.Fill(batch, Params(), transform().LocalToWorldMatrix());
  batch.material = DrawMaterial(0);
  batch.layer = gameObject().Layer();
  batch.id = id;
  list.particles.push_back(std::move(batch));
}

void ParticleSystem::Describe(Fields& f) {
  Renderer::Describe(f);
  f.Field("emissionRate", emissionRate);
  f.Field("startLifetime", startLifetime);
  f.Field("startSpeed", startSpeed);
  f.Field("startSize", startSize);
  f.Field("minSize", minSize);
  f.Field("maxSize", maxSize);
  f.Field("startColor", startColor);
  f.Field("endColor", endColor);
  f.Field("endSizeFactor", endSizeFactor);
  f.Field("gravityModifier", gravityModifier);
  f.Field("shapeAngle", shapeAngle);
  f.Field("shapeRadius", shapeRadius);
  f.Field("maxParticles", maxParticles);
  f.Field("simulationSpace", simulationSpace);
  f.Field("loop", loop);
  f.Field("duration", duration);
  f.Field("playOnAwake", playOnAwake);
  f.Method("Play", &ParticleSystem::Play);
  f.Method("Stop", &ParticleSystem::Stop);
  f.Method("Clear", &ParticleSystem::Clear);
}

}  // namespace engine
