// The mission tools of the HUD: automatic landing, the water drop, the rope, missiles and the
// laser, the water pipe.
#include "engine/physics/rigidbody.h"
#include "game/flight/chopper_controller.h"
#include "game/hud/hud_canvas_script.h"
#include "game/hud/hud_field_access.h"
#include "game/missions/mission_controller.h"

namespace game {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// The mission hub's current objective, once objectives exist in this build.
engine::GameObject* Objective(MissionController* missions) {
  const auto* objective = FieldOf<engine::Ref<engine::GameObject>>(missions, "objMissao0");
  return objective ? objective->Get() : nullptr;
}

}  // namespace

void HudCanvasScript::AutoLanding() {
  engine::GameObject* heli = Helicopter();
  if (!heli) return;
  if (auto* body = heli->GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
  heli->transform().SetRotation(engine::Quat::Euler(0, 0, 0));
  CancelInvoke("Landing");
  InvokeRepeating("Landing", 0, kLandingPeriod);
}

void HudCanvasScript::Landing() {
  engine::GameObject* heli = Helicopter();
  if (!MissionController::Ingame || !heli) {
    EndLanding(heli);
    return;
  }
  engine::GameObject* target = Objective(missionController.Get());
  if (!target) {
    // Nowhere to glide to: the helicopter goes back to flying rather than hang in the air.
    EndLanding(heli);
    return;
  }
  engine::Transform& t = heli->transform();
  const engine::Vector3 goal = target->transform().Position();
  t.SetPosition(engine::Vec::Lerp(t.Position(), goal, engine::Time::DeltaTime() * kLandingRate));
  const auto* chopper = heli->GetComponent<ChopperController>();
  // A kinematic body touches nothing, so the touch-down is also the arrival on the marker: the
  // body is given back there and settles onto the pad by itself.
  if ((chopper && chopper->isLanded) ||
      engine::Vec::Distance(t.Position(), goal) <= kLandingArrival)
    EndLanding(heli);
}

void HudCanvasScript::EndLanding(engine::GameObject* heli) {
  CancelInvoke("Landing");
  auto* body = heli ? heli->GetComponent<engine::Rigidbody>() : nullptr;
  if (!body || !body->IsKinematic()) return;
  body->SetKinematic(false);
  body->SetVelocity({0, 0, 0});
  body->SetAngularVelocity({0, 0, 0});
}

void HudCanvasScript::ejectWater() {
  const float* ammo = FieldOf<float>(missionController.Get(), "ammo");
  if (ammo && *ammo > 0) {
    engine::GameObject* heli = Helicopter();
    if (heli && particleWater)
      engine::Instantiate(*particleWater,
                          heli->transform().Position() + engine::Vector3{0, kWaterDropHeight, 0},
                          particleWater->transform().Rotation());
    return;
  }
  StartCoroutine(OutofAmmo());
}

engine::Coroutine HudCanvasScript::OutofAmmo() {
  // The tank bar blinks twice: hidden, shown, hidden, shown.
  for (int i = 0; i < 2; ++i) {
    Show(waterCharge, false);
    co_await engine::WaitForSeconds(kBlink);
    Show(waterCharge, true);
    if (i == 0) co_await engine::WaitForSeconds(kBlink);
  }
}

void HudCanvasScript::ejectRope(bool state) {
  if (engine::GameObject* heli = Helicopter())
    if (engine::Transform* line = heli->transform().Find("RopeHelicopterDone"))
      line->gameObject().SetActive(state);
  Show(rope, state);
  if (!onetime) {
    haveropeinthismode = state;
    onetime = true;
  }
}

void HudCanvasScript::Fire(const engine::Ref<engine::GameObject>& projectile) {
  engine::GameObject* heli = Helicopter();
  if (!heli || !projectile) return;
  const char* pivotName = intShoot % 2 != 0 ? "MisselPivot02" : "MisselPivot01";
  engine::Transform* pivot = heli->transform().Find(pivotName);
  if (!pivot) {
    engine::Log::Warning("HudCanvasScript: " + heli->Name() + " has no " + pivotName);
    return;
  }
  engine::GameObject* shot = engine::Instantiate(*projectile, pivot->Position(), pivot->Rotation());
  if (shot) {
    const engine::Vector3 e = shot->transform().LocalEulerAngles();
    shot->transform().SetLocalRotation(engine::Quat::Euler(e.x, e.y, e.z + kProjectileRoll));
  }
  ++intShoot;
}

void HudCanvasScript::ejectMissil() {
  Fire(missilObject);
}

void HudCanvasScript::ejectLaser() {
  Fire(laserObject);
}

void HudCanvasScript::WaterPipe() {
  if (missionController && !missionController->CallMethod("EnablePipe"))
    engine::Log::Warning("HudCanvasScript: the mission controller has no water pipe (EnablePipe)");
}

}  // namespace game
