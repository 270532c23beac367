// A mission from its description to its end: the message panel, the stage-clear step and its
// landing marker, the win, the failure and the VIP countdown.
#include <cstdio>

#include "engine/tween/tween.h"
#include "game/cameras/camera_shake.h"
#include "game/flight/calibration_manager.h"
#include "game/hud/hud_canvas_script.h"
#include "game/hud/hud_widgets.h"
#include "game/menu/menu_controller.h"
#include "game/missions/mission_canvas_controller.h"
#include "game/missions/mission_controller.h"
#include "game/missions/objectives/helipad_follow_objective.h"
#include "game/missions/objectives/seta_point_to_mission.h"
#include "toolkit/qz_tools.h"

namespace game {

namespace {

constexpr const char* kStageClear = "Stage Clear! \nLand on the \ndesignated Helipad!";
constexpr const char* kCongratulations = "Congratulations\n mission completed.";
constexpr float kWinHold = 5;       // s the congratulation shows before the fade
constexpr float kFailureHold = 3;   // s from the crash to the fade
constexpr float kFade = 1;          // s of every full-screen fade
constexpr float kVipStep = 0.1f;    // s between countdown steps
constexpr float kVipNear = 2000;    // m; nearer destinations get d / 10 s
constexpr float kVipNearRate = 10;  // m per second of countdown
constexpr float kVipFarRate = 26;   // m per second beyond the near range
constexpr float kVipFarBonus = 30;  // s added beyond the near range

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// "Time left: 12:3": one decimal, its point written as a colon.
std::string TimeLeftText(float seconds) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.1f", seconds);
  std::string text = digits;
  for (char& c : text)
    if (c == '.') c = ':';
  return "Time left: " + text;
}

}  // namespace

bool IsMovingHelipad(const engine::GameObject* point) {
  return point && (point->Name() == "Helipad07" || point->Name() == "Helipad05");
}

void MissionController::ShowMissionText(const std::string& text) {
  if (!MissionCanvas) return;
  MissionCanvas->SetActive(true);
  auto* canvas = MissionCanvas->GetComponentInChildren<MissionCanvasController>(true);
  toolkit::UIBitmapFont* label = canvas ? canvas->MissionDescription.Get() : nullptr;
  if (!label) label = MissionCanvas->GetComponentInChildren<toolkit::UIBitmapFont>(true);
  if (label) label->SetText(text);
}

void MissionController::PlaySound(int index) {
  if (!thisaudio || index < 0 || index >= static_cast<int>(SoundEffects.size()) ||
      !SoundEffects[index])
    return;
  thisaudio->PlayOneShot(SoundEffects[index]);
}

engine::Coroutine MissionController::startCanvas(std::string txt, float delay) {
  co_await engine::WaitForSeconds(delay);
  ShowMissionText(txt);
  co_await engine::WaitForEndOfFrame{};
  co_await engine::WaitForEndOfFrame{};
  // Closed in the meantime (the back key, a new flight): nothing is left to read.
  if (MissionCanvas && MissionCanvas->ActiveSelf()) toolkit::QZTools::PauseGame(true);
}

void MissionController::sendMessageToUser(const std::string& text) {
  PlaySound(0);
  ShowMissionText(text);
  toolkit::QZTools::PauseGame(true);
}

void MissionController::OnlyDisableMisionCanvas() {
  toolkit::QZTools::PauseGame(false);
  if (HudCanvasScript* hudScript = hudCanvasScript.Get(); hudScript && hudScript->shouldCalibrate) {
    CalibrationManager::Calibrate();
    hudScript->shouldCalibrate = false;
  }
  Show(MissionCanvas, false);
  for (const char* name : {"PanelCameras", "PanelOptions"})
    if (engine::GameObject* panel = engine::GameObject::Find(name)) panel->SetActive(false);
}

void MissionController::GerateHelipad() {
  if (helipadIdFinal < 0 || helipadIdFinal >= static_cast<int>(Helipads.size()) ||
      !Helipads[helipadIdFinal]) {
    engine::Log::Error("MissionController: no destination helipad " +
                       std::to_string(helipadIdFinal) + " to land on");
    return;
  }
  engine::GameObject* pad = Helipads[helipadIdFinal].Get();
  if (setaPointToMission) setaPointToMission->helipad = pad;
  engine::GameObject* sign = nullptr;
  if (helipadSign) {
    sign = engine::Instantiate(*helipadSign, pad->transform().Position(), engine::Quat::Identity());
    if (sign) {
      sign->SetActive(true);
      if (IsMovingHelipad(pad)) {
        objetivoespecial = pad;
        sign->transform().SetParent(nullptr, true);
        sign->AddComponent<helipadFollowObjective>();
      }
    }
  } else {
    engine::Log::Error("MissionController: no landing marker template (helipadSign)");
  }
  objMissao0 = sign;
  placed_.emplace_back(sign);
  SetArrowMaterial(1);
  SetDistanceReference(sign ? sign->transform().Position() : pad->transform().Position());
  sendMessageToUser(kStageClear);
}

void MissionController::ParachuteComplete(engine::GameObject* obj) {
  if (parachute && obj)
    placed_.emplace_back(
        engine::Instantiate(*parachute, obj->transform().Position(), engine::Quat::Identity()));
  GerateHelipad();
}

void MissionController::FireMissionComplete() {
  // The water pipe goes back in: it is switched as if the player pressed its button.
  pipeison = true;
  SendMessage("EnablePipe");
  if (hud) {
    for (const char* name : {"BtnEject", "SliderFireToComplete"})
      if (engine::Transform* t = hud->transform().Find(name)) t->gameObject().SetActive(false);
  }
  GerateHelipad();
}

void MissionController::hardcoreComplete() {
  GerateHelipad();
}
void MissionController::TvNewsComplete() {
  GerateHelipad();
}
void MissionController::ArmyComplete() {
  GerateHelipad();
}
void MissionController::BuildComplete() {
  GerateHelipad();
}
void MissionController::FollowMissionComplete() {
  GerateHelipad();
}
void MissionController::containerComplete() {
  GerateHelipad();
}

void MissionController::CompleteMission() {
  if (isFailed) return;
  ShowMissionText(kCongratulations);
  Ingame = false;
  if (!checkCompleteMission) {
    if (menuController) menuController->UnlockMission();
    checkCompleteMission = true;
  }
  PlaySound(1);
  CancelInvoke("TempoIE");  // a won flight has no countdown left to lose
  StopCoroutine(sequence_);
  sequence_ = StartCoroutine(WinSequence());
}

engine::Coroutine MissionController::WinSequence() {
  co_await engine::WaitForSeconds(kWinHold);
  Show(MissionCanvas, false);
  if (auto* hudScript = engine::FindObjectOfType<HudCanvasScript>()) {
    engine::GameObject& hudObject = hudScript->gameObject();
    engine::Destroy(hudScript);
    hudObject.SetActive(false);
  }
  engine::Tween::FadeCamera(1, kFade);
  co_await engine::WaitForSeconds(kFade);
  sequence_ = {};
  onButtonGameOver();
}

void MissionController::MissionFailed() {
  // One failure at a time, and none once the mission is won and the flight is winding down.
  if (isFailed || (!Ingame && checkCompleteMission)) return;
  Show(setaFather, false);
  isFailed = true;
  if (hudCanvasScript) hudCanvasScript->ejectRope(false);
  if (cameraToShake) cameraToShake->AddComponent<CameraShake>();
  StopCoroutine(sequence_);
  sequence_ = StartCoroutine(FailureSequence());
}

engine::Coroutine MissionController::FailureSequence() {
  co_await engine::WaitForSeconds(kFailureHold);
  Show(MissionCanvas, false);
  Show(hud, false);
  engine::Tween::FadeCamera(1, kFade);
  co_await engine::WaitForSeconds(kFade);
  sequence_ = {};
  if (revived)
    onButtonGameOver();
  else
    Show(revivePanel, true);
}

void MissionController::VipEnableTimer() {
  const float d = HelicopterInGame && objMissao0
                      ? engine::Vec::Distance(HelicopterInGame->transform().Position(),
                                              objMissao0->transform().Position())
                      : 0;
  TempoVip = d < kVipNear ? d / kVipNearRate : d / kVipFarRate + kVipFarBonus;
  if (hudCanvasScript) Show(hudCanvasScript->textVip, true);
  // A repeat rather than one timed call per step: it keeps each step's overshoot, so the
  // countdown runs in real seconds of game time at any frame rate.
  CancelInvoke("TempoIE");
  InvokeRepeating("TempoIE", kVipStep, kVipStep);
}

void MissionController::TempoIE() {
  TempoVip -= kVipStep;
  HudCanvasScript* hudScript = hudCanvasScript.Get();
  if (!hudScript || !hudScript->textVip) {  // the HUD is gone: the countdown ends quietly
    CancelInvoke("TempoIE");
    return;
  }
  SetHudText(hudScript->textVip.Get(), TimeLeftText(TempoVip));
  if (TempoVip < 0) {
    MissionFailed();
    TempoVip = 0;
    SetHudText(hudScript->textVip.Get(), TimeLeftText(TempoVip));
  }
  if (TempoVip <= 0) CancelInvoke("TempoIE");
}

}  // namespace game
