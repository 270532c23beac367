/*
 * Runs the menu's start-up, its per-frame motion and part of its widget callbacks. Start finds the
 * turntable, records where the two strips rest and restores the last choices; Update polls the
 * play keys, slides the strips and scales the held panel. The callbacks for strips and holding
 * only set targets and flags, which Slide and PressAndHold then act on frame by frame. The mission
 * methods at the end pass the chosen style and a helicopter's identifier to the shared
 * mission-state functions.
 */
#include "game/menu/menu_controller.h"

#include "engine/audio/audio_listener.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render_settings.h"
#include "game/menu/config_panel.h"
#include "game/menu/helicopter_menu_script.h"
#include "game/missions/mission_controller.h"
#include "game/missions/mission_reader.h"
#include "game/state/helicopter_id.h"
#include "game/state/mission_state.h"
#include "game/state/mission_styles.h"
#include "game/state/pref_keys.h"
#include "toolkit/qz_tools.h"

namespace game {

RC_REGISTER_COMPONENT(MenuController);

void MenuController::Describe(engine::Fields& f) {
  f.Field("missionController", missionController);
  f.Field("shadowObject", shadowObject);
  f.Field("helicopterMenu", helicopterMenu);
  f.Field("helicopterPivot", helicopterPivot);
  f.Field("TrueFlyHeli", TrueFlyHeli);
  f.Field("LastSpawnedHelicopterInMenu", LastSpawnedHelicopterInMenu);
  f.Field("sender", sender);
  f.Field("missionStyleId", missionStyleId);
  f.Field("idMission", idMission);
  f.Field("idMissionAux", idMissionAux);
  f.Field("helipadId", helipadId);
  f.Field("indiceHelicotper", indiceHelicotper);
  f.Field("scrollMissions", scrollMissions);
  f.Field("sliderMission", sliderMission);
  f.Field("sliderMissionStyle", sliderMissionStyle);
  f.Field("rectMission", rectMission);
  f.Field("rectMissionStyle", rectMissionStyle);
  f.Field("firstPositionMission", firstPositionMission);
  f.Field("firstPositionMissionStyle", firstPositionMissionStyle);
  f.Field("posXFinalMission", posXFinalMission);
  f.Field("posXFinalMissionStyle", posXFinalMissionStyle);
  f.Field("speedMission", speedMission);
  f.Field("speedMissionStyle", speedMissionStyle);
  f.Field("deslocMission", deslocMission);
  f.Field("deslocMissionStyle", deslocMissionStyle);
  f.Field("moverMission", moverMission);
  f.Field("moverMissionStyle", moverMissionStyle);
  f.Field("scrollMissionSelected", scrollMissionSelected);
  f.Field("btnStyleMission", btnStyleMission);
  f.Field("MissionBtnImg", MissionBtnImg);
  f.Field("missionShapeImgs", missionShapeImgs);
  f.Field("FreeFlightImgs", FreeFlightImgs);
  f.Field("missionShapeBtns", missionShapeBtns);
  f.Field("missionsImage", missionsImage);
  f.Field("checkMissionsImg", checkMissionsImg);
  f.Field("styleMissionsBtn", styleMissionsBtn);
  f.Field("styleMissionsImg", styleMissionsImg);
  f.Field("styleMissionsNumbers", styleMissionsNumbers);
  f.Field("textMissions", textMissions);
  f.Field("padNames", padNames);
  f.Field("auxMissionText", auxMissionText);
  f.Field("fadeBtns", fadeBtns);
  f.Field("fadeBtnsImg", fadeBtnsImg);
  f.Field("checkMarks", checkMarks);
  f.Field("imgFade", imgFade);
  f.Field("imgTransparent", imgTransparent);
  f.Field("btnPlay", btnPlay);
  f.Field("btnPlayText", btnPlayText);
  f.Field("imgBtnPlay", imgBtnPlay);
  f.Field("ControlsSprites", ControlsSprites);
  f.Field("BtnControlImage", BtnControlImage);
  f.Field("controlLabel", controlLabel);
  f.Field("helicopterTitle", helicopterTitle);
  f.Field("CubehelToGetaudio", CubehelToGetaudio);
  f.Field("cubeaudioHelicopter", cubeaudioHelicopter);
  f.Field("helisound", helisound);
  f.Field("configPanel", configPanel);
  f.Field("menuCamera", menuCamera);
  f.Field("PanelToScale", PanelToScale);
  f.Field("MaxScale", MaxScale);
  f.Field("scaleMultiplier", scaleMultiplier);
  f.Field("timeDelay", timeDelay);
  f.Field("DoScale", DoScale);
  f.Field("DoOutScale", DoOutScale);
  f.Field("CropScale", CropScale);
  f.Field("LockClick", LockClick);
  f.Method("SelectMissionStyleMenu", &MenuController::SelectMissionStyleMenu);
  f.Method("SelectMissionsMenu", &MenuController::SelectMissionsMenu);
  f.Method("OnMissionToggle", &MenuController::OnMissionToggle);
  f.Method("btnChooseMissionStyle", &MenuController::btnChooseMissionStyle);
  f.Method("Gamestart", &MenuController::Gamestart);
  f.Method("ChangeControl", &MenuController::ChangeControl);
  f.Method("HideClick", &MenuController::HideClick);
  f.Method("SelectHelicopter", &MenuController::SelectHelicopter);
  f.Method("ScrollMissionStrip", &MenuController::ScrollMissionStrip);
  f.Method("ToggleShowcase", &MenuController::ToggleShowcase);
  f.Method("criar", &MenuController::criar);
  f.Method("GetLastHelicopter", &MenuController::GetLastHelicopter);
  f.Method("killHelicopters", &MenuController::killHelicopters);
  f.Method("SetHelicopter", &MenuController::SetHelicopter);
  f.Method("ChangeMenuAudio", &MenuController::ChangeMenuAudio);
  f.Method("CheckHelicopterMissions", &MenuController::CheckHelicopterMissions);
  f.Method("changeMission", &MenuController::changeMission);
  f.Method("checkIconPlay", &MenuController::checkIconPlay);
  f.Method("InitialiseMissions", &MenuController::InitialiseMissions);
  f.Method("UnlockMission", &MenuController::UnlockMission);
  f.Method("HideBanner", &MenuController::HideBanner);
}

void MenuController::Start() {
  toolkit::QZTools::PauseGame(false);
  if (auto* script = engine::FindObjectOfType<HelicopterMenuScript>(true)) {
    helicopterMenu = &script->gameObject();
    if (script->cubeHelicopter) helicopterPivot = script->cubeHelicopter.Get();
  }
  if (!missionController) missionController = engine::FindObjectOfType<MissionController>(true);
  InitialiseMissions();
  GetLastHelicopter();

  // The strips slide by a step per frame that covers the same share of any screen.
  const auto* scaler = GetComponent<engine::ui::CanvasScaler>();
  const float referenceWidth = scaler ? scaler->referenceResolution.x : 1920.0f;
  // A width of 0 is raised to 1, so the division below can't be by zero.
  const float screenWidth = static_cast<float>(std::max(1, engine::Screen::Width()));
  // With a reference width of 1920, a screen 1920 wide gives 150 canvas units per frame and one
  // 3840 wide gives 75.
  const float step = referenceWidth / screenWidth * 150.0f;
  if (sliderMission) {
    rectMission = sliderMission->GetComponent<engine::ui::RectTransform>();
    // This resting position is also where btnChooseMissionStyle sends the strip back to, so it has
    // to be read before the strip is first moved.
    firstPositionMission = sliderMission->transform().LocalPosition();
    posXFinalMission = firstPositionMission.x;
  }
  if (sliderMissionStyle) {
    rectMissionStyle = sliderMissionStyle->GetComponent<engine::ui::RectTransform>();
    firstPositionMissionStyle = sliderMissionStyle->transform().LocalPosition();
    posXFinalMissionStyle = firstPositionMissionStyle.x;
  }
  speedMission = speedMissionStyle = step;

  SelectMissionToggleByName(PrefKeys::LastMissionToggle());

  if (CubehelToGetaudio)
    cubeaudioHelicopter = CubehelToGetaudio->GetComponent<engine::AudioSource>();
  if (missionController && menuCamera) missionController->InstantiatedCam = menuCamera.Get();
  // The picture index runs opposite to the stored value: a stored 1 is stick, picture 0, while 0
  // or nothing stored is tilt, picture 1.
  if (BtnControlImage && ControlsSprites.size() >= 2)
    BtnControlImage->SetSprite(
        ControlsSprites[engine::Prefs::GetInt(PrefKeys::kControl, 0) == 1 ? 0 : 1]);
  if (controlLabel)
    controlLabel->SetText(engine::Prefs::GetInt(PrefKeys::kControl, 0) == 1 ? "STICK" : "TILT");
  StartCoroutine(FinishStart());
}

// The last style is selected only after two frame ends, so after Start has returned and after the
// last mission toggle was selected there.
engine::Coroutine MenuController::FinishStart() {
  co_await engine::WaitForEndOfFrame{};
  co_await engine::WaitForEndOfFrame{};
  checkIconPlay();
  SelectStyleByName(PrefKeys::LastStyleButton());
}

void MenuController::OnEnable() {
  toolkit::Ads().ShowFullScreen();
  // First runs after 0.1 s, then once a second for as long as the menu is enabled; OnDisable
  // cancels it by the same name.
  InvokeRepeating("HideBanner", 0.1f, 1.0f);
  if (missionController && missionController->GlassMat)
    missionController->GlassMat->SetFloat("_GlassTransparency", 0.709f);
}

void MenuController::OnDisable() {
  CancelInvoke("HideBanner");
}

void MenuController::HideBanner() {
  toolkit::Ads().HideBanner();
}

void MenuController::Update() {
  // Enter (or the pad's confirm) is Play, unless the settings panel has the keyboard.
  if (!(configPanel && configPanel->IsOpen()) &&
      (engine::Input::GetKeyDown(engine::KeyCode::Return) ||
       engine::Input::GetKeyDown(engine::KeyCode::KeypadEnter)))
    Gamestart();
  Slide(rectMission.Get(), moverMission, posXFinalMission, speedMission);
  Slide(rectMissionStyle.Get(), moverMissionStyle, posXFinalMissionStyle, speedMissionStyle);
  PressAndHold(engine::Time::DeltaTime());
}

// Moves x one step towards the target and snaps onto it once within two steps, so the exact float
// comparisons succeed and the strip can't swing back and forth around the target. With step 150,
// going from 0 to 500, the first frame reaches 150; the second reaches 300, where the remaining
// 200 is within 300, and so lands on 500. Arrival clears the caller's flag through the reference.
void MenuController::Slide(engine::ui::RectTransform* rect, bool& mover, float target, float step) {
  if (!mover || !rect) return;
  engine::Transform& t = rect->transform();
  engine::Vector3 p = t.LocalPosition();
  if (p.x != target) {
    p.x += p.x < target ? step : -step;
    if (std::abs(p.x - target) <= 2 * step) p.x = target;
    t.SetLocalPosition(p);
  }
  if (p.x == target) mover = false;
}

// Swaps the two strips: the one shown is sent 20 button widths to the left and the other returns
// to its resting x. With the fallback width of 300 the hidden strip's target is -6000. Only
// targets are set here; Slide does the moving.
void MenuController::btnChooseMissionStyle() {
  const float w = btnStyleMission
                      ? btnStyleMission->GetComponent<engine::ui::RectTransform>()->Rect().width
                      : 300.0f;
  if (scrollMissionSelected) {
    posXFinalMissionStyle = -20 * w;
    posXFinalMission = firstPositionMission.x;
    scrollMissionSelected = false;
  } else {
    posXFinalMission = -20 * w;
    posXFinalMissionStyle = firstPositionMissionStyle.x;
    scrollMissionSelected = true;
  }
  moverMission = moverMissionStyle = true;
}

void MenuController::HideClick(bool down) {
  if (down) {
    // A press is refused while the settings panel is open, but a release is handled regardless, so
    // a panel enlarged earlier still shrinks back.
    if (!(configPanel && configPanel->IsOpen())) DoScale = true;
    return;
  }
  DoScale = CropScale = LockClick = false;
  DoOutScale = true;
  // Without this the next press would start with the old hold time and enlarge the panel at once.
  timeDelay = 0;
}

// Enlarges the panel while a press lasts and shrinks it after release. DoScale means pressed,
// LockClick that the press has lasted 0.15 s and counts as a hold, CropScale that full size is
// reached, DoOutScale that the panel is shrinking. A shorter tap never grows it. Once LockClick is
// set the timer stands still above the threshold until HideClick clears it. At a multiplier of 5,
// growing from 1 to 3 takes 0.4 s.
void MenuController::PressAndHold(float dt) {
  if (!PanelToScale) return;
  engine::Transform& t = PanelToScale->transform();
  if (DoScale && !LockClick) timeDelay += dt;
  if (timeDelay >= 0.15f) {
    LockClick = true;
    if (DoScale && !CropScale) {
      engine::Vector3 s = t.LocalScale();
      if (s.x < MaxScale.x) {
        const float grow = dt * scaleMultiplier;
        t.SetLocalScale({s.x + grow, s.y + grow, s.z + grow});
      }
      // Tested on the scale just written, so a long frame that overshoots is brought back to
      // exactly MaxScale. Only x is compared; y and z follow with the assignment.
      if (t.LocalScale().x >= MaxScale.x) {
        CropScale = true;
        t.SetLocalScale(MaxScale);
      }
    }
  }
  if (DoOutScale) {
    engine::Vector3 s = t.LocalScale();
    if (s.x > 1) {
      const float shrink = dt * scaleMultiplier;
      t.SetLocalScale({s.x - shrink, s.y - shrink, s.z - shrink});
    }
    // Also ends the shrinking at once after a short tap, when the panel is still at size 1.
    if (t.LocalScale().x <= 1) {
      t.SetLocalScale({1, 1, 1});
      DoOutScale = false;
    }
  }
}

// Takes the current mode from the picture on the button, not from the stored setting, and switches
// to the other one. With a picture that is neither of the two, nothing changes. The new mode goes
// to the picture, the label, the stored setting and the mission controller together, so they
// agree.
void MenuController::ChangeControl() {
  if (!BtnControlImage || ControlsSprites.size() < 2) return;
  // This refers to the image's own sprite, which SetSprite replaces, so the mode is worked out
  // before that call.
  const std::string& shown = BtnControlImage->sprite;
  bool stick;
  if (shown == ControlsSprites[0])
    stick = false;
  else if (shown == ControlsSprites[1])
    stick = true;
  else
    return;
  BtnControlImage->SetSprite(ControlsSprites[stick ? 0 : 1]);
  if (controlLabel) controlLabel->SetText(stick ? "STICK" : "TILT");
  engine::Prefs::SetInt(PrefKeys::kControl, stick ? 1 : 0);
  if (missionController) missionController->joystickenabled = stick;
  engine::Prefs::Save();
}

void MenuController::checkIconPlay() {
  if (btnPlay && !imgBtnPlay.empty()) btnPlay->SetSprite(imgBtnPlay[0]);
  if (btnPlayText) btnPlayText->SetText("");
}

// A chosen button name split into "mission" and "Free" gives "free". Lower case keeps the id the
// same however the button's name is capitalised.
std::string MenuController::StyleId() const {
  return missionStyleId.size() > 1 ? ToLowerAscii(missionStyleId[1]) : std::string("free");
}

// Empty entries are skipped, so a position in this list need not match the one in TrueFlyHeli.
std::vector<std::string> MenuController::FlyableIdentifiers() const {
  std::vector<std::string> ids;
  for (const auto& heli : TrueFlyHeli)
    if (heli) ids.push_back(HelicopterIdentifier(heli->Name()));
  return ids;
}

void MenuController::InitialiseMissions() {
  InitialiseMissionStates(FlyableIdentifiers());
}

bool MenuController::IsMissionStartable(const std::string& helicopter, int index) const {
  // The game:: prefix is needed: inside the class the bare name finds this member, which hides the
  // free function.
  return game::IsMissionStartable(helicopter, StyleId(), index);
}

int MenuController::CountCompletedMissions(const std::string& helicopter) const {
  return game::CountCompletedMissions(helicopter, StyleId());
}

// Must run while HelicopterInGame still refers to the flown helicopter, because its name gives the
// identifier. Without one, nothing is completed and idMissionAux keeps its value.
void MenuController::UnlockMission() {
  engine::GameObject* flown =
      missionController ? missionController->HelicopterInGame.Get() : nullptr;
  if (!flown) {
    engine::Log::Warning("MenuController: no flown helicopter, no mission to complete");
    return;
  }
  // The index goes in as the mission just won and is replaced by the one CompleteMission returns,
  // so a second call for the same win would act on that new index.
  idMissionAux = CompleteMission(HelicopterIdentifier(flown->Name()), StyleId(), idMissionAux);
}

std::optional<Mission> MenuController::loadMission(const std::string& nameHel,
                                                   const std::string& missionStyle, int index) {
  return LoadMissionFile(nameHel, missionStyle, index);
}

}  // namespace game
