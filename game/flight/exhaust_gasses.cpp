/*
 * Each frame copies the controller's throttle into motorInput and switches two emitter lists from
 * it and the body's speed, with SetEmitting doing the actual starting and stopping.
 */
#include "game/flight/exhaust_gasses.h"

#include "engine/physics/rigidbody.h"
#include "game/flight/chopper_controller.h"

namespace game {

RC_REGISTER_COMPONENT(ExhaustGasses);

namespace {
constexpr float kSmokeSpeedLimit = 15;  // m/s: faster, the exhaust trails unseen
constexpr float kHeavyThrottle = 0.25f;
}  // namespace

void SetEmitting(engine::ParticleSystem* emitter, bool on) {
  // Acting only on a change keeps Play and Stop from being called again every frame.
  if (!emitter || emitter->IsPlaying() == on) return;
  if (on)
    emitter->Play();
  else
    emitter->Stop();
}

void ExhaustGasses::Describe(engine::Fields& f) {
  f.Field("chopperScript", chopperScript);
  f.Field("motorInput", motorInput);
  f.Field("normalExhaustGas", normalExhaustGas);
  f.Field("heavyExhaustGas", heavyExhaustGas);
}

void ExhaustGasses::Start() {
  if (!chopperScript) chopperScript = GetComponent<ChopperController>();
}

void ExhaustGasses::Update() {
  ChopperController* chopper = chopperScript.Get();
  if (!chopper) return;
  motorInput = chopper->motorInput;
  // Either list being empty stops the switching of both; motorInput has already been refreshed by
  // then.
  if (!chopper->engineRunning || normalExhaustGas.empty() || heavyExhaustGas.empty()) return;
  const float speed = chopper->myBody ? engine::Vec::Magnitude(chopper->myBody->Velocity()) : 0.0f;
  const bool slow = speed < kSmokeSpeedLimit;
  for (const auto& e : normalExhaustGas)
    SetEmitting(e.Get(), slow && motorInput < kHeavyThrottle);
  // At exactly 0.25 both throttle tests are false, so neither group emits.
  for (const auto& e : heavyExhaustGas)
    SetEmitting(e.Get(), slow && motorInput > kHeavyThrottle);
}

}  // namespace game
