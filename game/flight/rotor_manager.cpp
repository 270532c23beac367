/*
 * Drives a rotor from the helicopter's propeller speed. FixedUpdate copies that speed into rpm and
 * turns the rotor, while the repeating updatePas reads the same rpm to set the blade alphas. The
 * free functions hold the shared arithmetic and keep no state, so RotorManager1 uses them too.
 */
#include "game/flight/rotor_manager.h"

#include "game/flight/chopper_controller.h"
#include "game/flight/rotor_script.h"
#include "game/missions/mission_controller.h"

namespace game {

RC_REGISTER_COMPONENT(RotorManager);

namespace {
// Degrees per second per percent of rotor speed.
constexpr float kDegreesPerPercent = 20;
constexpr float kFadePeriod = 0.1f;
}  // namespace

float BlurDiscAlpha(float rpm) {
  return rpm * 2.55f / 255 * 0.5f;
}

// At 60 % the disc's alpha is 0.3 and the blades' 0.4. Beyond 100 % the clamp holds the blades at
// 0, while the disc's alpha keeps rising.
float SharpBladesAlpha(float rpm) {
  return engine::Math::Clamp01(1 - 2 * BlurDiscAlpha(rpm));
}

void FadeBladeSets(const std::vector<engine::Ref<RotorScript>>& sets, float rpm) {
  const float disc = BlurDiscAlpha(rpm);
  const float blades = SharpBladesAlpha(rpm);
  for (const auto& set : sets) {
    if (!set) continue;
    SetMaterialsAlpha(set->fast.Get(), RotorScript::propertyName, disc);
    SetMaterialsAlpha(set->slow.Get(), RotorScript::propertyName, blades);
  }
}

void TurnRotor(engine::Transform& rotor, engine::Transform* center, float rpm, float dt) {
  // At 50 % a 0.02 s step turns 50 * 0.02 * 20 = 20 degrees.
  const float angle = rpm * dt * kDegreesPerPercent;
  rotor.Rotate(engine::Vector3{0, angle, 0}, engine::Space::Self);
  if (center) center->Rotate(engine::Vector3{0, 0, angle}, engine::Space::Self);
}

void RotorManager::Describe(engine::Fields& f) {
  f.Field("lst", lst);
  f.Field("chopper", chopper);
  f.Field("mainRotorCenter", mainRotorCenter);
  f.Field("mission", mission);
  f.Field("rpm", rpm);
  f.Method("updatePas", &RotorManager::updatePas);
}

void RotorManager::Start() {
  mission = engine::FindObjectOfType<MissionController>();
  lst.clear();
  for (RotorScript* set : gameObject().GetComponentsInChildren<RotorScript>(true))
    lst.emplace_back(set);
  engine::Transform* parent = transform().Parent();
  chopper = parent ? parent->gameObject().GetComponent<ChopperController>() : nullptr;
  InvokeRepeating("updatePas", kFadePeriod, kFadePeriod);
}

void RotorManager::FixedUpdate() {
  // Returning here leaves rpm at its last value, so the fade timer keeps the blades looking as
  // they did.
  if (!chopper || (mission && mission->isFailed)) return;
  rpm = chopper->PropellerRPM;
  TurnRotor(transform(), mainRotorCenter.Get(), rpm, engine::Time::DeltaTime());
}

void RotorManager::updatePas() {
  FadeBladeSets(lst, rpm);
}

}  // namespace game
