// After a failure: the revive that puts the same helicopter back in the air, the spare revive
// with a fresh helicopter, and the return to the menu that ends every flight.
#include <algorithm>

#include "engine/tween/tween.h"
#include "engine/ui/slider.h"
#include "game/flight/chopper_controller.h"
#include "game/flight/chopper_health.h"
#include "game/flight/exhaust_gasses.h"
#include "game/hud/hud_canvas_script.h"
#include "game/hud/hud_throttle.h"
#include "game/menu/menu_controller.h"
#include "game/missions/mission_controller.h"
#include "game/pilot/player_interaction.h"
#include "game/state/helicopter_id.h"
#include "game/state/mission_styles.h"
#include "toolkit/qz_tools.h"

namespace game {

namespace {

constexpr float kReviveRise = 5;         // m above the last sampled position
constexpr float kFade = 1;               // s
constexpr float kRpmDelay = 0.5f;        // s after a revive until the rotor is at speed
constexpr float kReviveMargin = 100;     // m kept inside the flying area's edge at a revive
constexpr float kSpareReviveLift = 100;  // m/s upward at the spare revive

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// A revive inside the crash limits: a helicopter sampled just before it left the flying area
// would otherwise crash again on its first frame, and again after every revive.
engine::Vector3 InsideFlyingArea(engine::Vector3 p) {
  const float edge = ChopperHealth::kAreaHalfSize - kReviveMargin;
  p.x = std::clamp(p.x, -edge, edge);
  p.z = std::clamp(p.z, -edge, edge);
  p.y = std::min(p.y, ChopperHealth::kCeiling - kReviveMargin);
  return p;
}

void DestroyObject(const engine::Ref<engine::GameObject>& object) {
  if (object) engine::Destroy(object.Get());
}

}  // namespace

void MissionController::onButtonWatchVideo() {
  ReviveMode2();
  Show(setaFather, true);
}

void MissionController::Ads_onRewardedCompleted(const std::string& currency, int) {
  if (currency == toolkit::kReviveReward) ReviveMode2();
}

void MissionController::ReviveMode2() {
  HudCanvasScript* hudScript = hudCanvasScript.Get();
  ChopperHealth* health = chopperHealth.Get();
  if (!HelicopterInGame) return;
  if (hudScript) {
    if (hudScript->EnterExitButton.size() > 0) Show(hudScript->EnterExitButton[0], false);
    if (hudScript->EnterExitButton.size() > 1) Show(hudScript->EnterExitButton[1], true);
  }
  HelicopterInGame->SetActive(true);
  Show(hud, true);
  if (Chopper) Chopper->SetEnabled(true);
  if (health) Show(health->model, true);

  engine::Transform& heli = HelicopterInGame->transform();
  heli.SetRotation(engine::Quat::Identity());
  heli.SetPosition(InsideFlyingArea(lastPos));
  heli.Translate({0, kReviveRise, 0}, engine::Space::Self);

  revived = true;
  Show(revivePanel, false);
  if (hudScript && hudScript->hudThrottle && hudScript->hudThrottle->slider)
    hudScript->hudThrottle->slider->SetValue(1);
  if (Chopper) Chopper->isLanded = false;
  if (health) {
    Show(health->EffectMainRotor, true);
    Show(health->EffectTailRotor, true);
    if (health->exhaustGasses) health->exhaustGasses->SetEnabled(true);
  }

  Invoke("rpmset", kRpmDelay);
  if (Chopper) {
    Chopper->engineStatus(true);
    Chopper->StartEngine();
  }
  if (engine::Rigidbody* body = FlownBody()) {
    body->SetVelocity({0, 0, 0});
    body->SetAngularVelocity({0, 0, 0});
  }
  if (hudScript) hudScript->ejectRope(hudScript->haveropeinthismode);
  isFailed = false;
  engine::Tween::FadeCamera(0, kFade);

  if (health) {
    if (health->audioisplaying && health->thisaudio && health->aux) {
      health->thisaudio->loop = false;
      health->thisaudio->clip = health->aux;
      health->thisaudio->Play();
    }
    Show(health->shadowObject, true);
    health->isDestroying = false;
    health->chopperDestroied = false;
    health->restartingNow = false;
  }
  if (SpawnedChar)
    if (auto* pilot = SpawnedChar->GetComponent<PlayerInteraction>()) pilot->ReviveAtHelicopter();
  revived = false;
}

void MissionController::revive() {
  engine::GameObject* original = nullptr;
  if (menuController)
    for (const auto& heli : menuController->TrueFlyHeli)
      if (heli && ToLowerAscii(heli->Name()) == menuController->indiceHelicotper)
        original = heli.Get();
  if (!original) {
    engine::Log::Error("MissionController: no template for " +
                       (menuController ? menuController->indiceHelicotper : std::string("?")) +
                       " to revive");
    return;
  }
  DestroyObject(HelicopterInGame);
  HelicopterInGame =
      engine::Instantiate(*original, InsideFlyingArea(lastPos), engine::Quat::Identity());
  if (!HelicopterInGame) return;
  Chopper = HelicopterInGame->GetComponent<ChopperController>();
  heliRigid = HelicopterInGame->GetComponent<engine::Rigidbody>();
  chopperHealth = HelicopterInGame->GetComponent<ChopperHealth>();
  DestroyObject(hud);
  SpawnHud();
  DestroyObject(InstantiatedCam);
  if (camerasTemplate) {
    InstantiatedCam = engine::Instantiate(*camerasTemplate, &HelicopterInGame->transform());
    if (InstantiatedCam) {
      InstantiatedCam->transform().SetLocalPosition({0, 0, 0});
      InstantiatedCam->transform().SetLocalRotation(engine::Quat::Identity());
    }
  }
  cameraToShake = InstantiatedCam;
  if (hudCanvasScript && hudCanvasScript->hudThrottle && hudCanvasScript->hudThrottle->slider)
    hudCanvasScript->hudThrottle->slider->SetValue(1);
  Invoke("rpmset", kRpmDelay);
  if (Chopper) Chopper->engineStatus(true);
  if (heliRigid) heliRigid->SetVelocity({0, kSpareReviveLift, 0});
  revived = true;
  isFailed = false;
  engine::Tween::FadeCamera(0, kFade);
}

void MissionController::DestroyFlightObjects() {
  DestroyObject(objMissao0);
  DestroyObject(objMissao1);
  for (const auto& placed : placed_)
    DestroyObject(placed);
  placed_.clear();
  // The shadows of the helicopters go with them (each is a child of its helicopter).
  DestroyObject(currentHelicopter);
  DestroyObject(HelicopterInGame);
  DestroyObject(SecretChopperSpawned);
  DestroyObject(cameraToShake);
  DestroyObject(InstantiatedCam);
  // The chase camera that followed the pilot is part of the rig and goes with it.
  DestroyObject(SpawnedChar);
}

void MissionController::onButtonGameOver() {
  Show(setaFather, false);
  checkCompleteMission = false;
  engine::Tween::FadeCamera(0, kFade);
  Show(revivePanel, false);
  // Whatever paused the game (the mission panel, the pause menu) ends with the flight.
  Show(MissionCanvas, false);
  toolkit::QZTools::PauseGame(false);
  StopCoroutine(sequence_);
  sequence_ = {};

  DestroyFlightObjects();
  if (menuController) {
    menuController->gameObject().SetActive(true);
    Show(menuController->helicopterMenu, true);
  }
  DestroyObject(hud);
  if (auto* hudScript = engine::FindObjectOfType<HudCanvasScript>(true))
    engine::Destroy(&hudScript->gameObject());
  // The menu's weather manager is rebuilt here once the weather presets exist.

  Ingame = false;
  isFailed = false;
  revived = false;
  heliRigid = nullptr;
  if (chopperHealth) engine::Destroy(chopperHealth.Get());
  chopperHealth = nullptr;
  Chopper = nullptr;
  hud = nullptr;
  hudCanvasScript = nullptr;
  HelicopterInGame = nullptr;
  objMissao0 = objMissao1 = objetivoespecial = nullptr;
  CancelInvoke("SliderCalculateDistance");
  CancelInvoke("lastPosition");
  CancelInvoke("TempoIE");
  CancelInvoke("rpmset");
  if (auto* hub = toolkit::QZTools::Existing()) hub->Ads().ShowFullScreen();

  if (menuController) {
    menuController->GetLastHelicopter();
    menuController->CheckHelicopterMissions();
    menuController->changeMission();
    menuController->checkIconPlay();
  }
}

}  // namespace game
