/*
 * Runs the pause menu from the moment its object is enabled until the player resumes or leaves.
 * Enabling it looks up the mission controller and HUD once, redraws the objective map and pauses
 * the game; ResumeGame and Yestomenu are the two ways that lift the pause. The steering choice
 * lives in the kControl preference, and each of its two handlers writes that preference and then
 * brings the controller, the stick and the buttons into line with it.
 */
#include "game/state/pausescript.h"

#include "engine/prefs/prefs.h"
#include "game/flight/chopper_controller.h"
#include "game/flight/joystick.h"
#include "game/hud/hud_canvas_script.h"
#include "game/missions/mission_controller.h"
#include "game/state/pref_keys.h"
#include "toolkit/qz_tools.h"

namespace game {

RC_REGISTER_COMPONENT(pausescript);
RC_REGISTER_COMPONENT(pausebutton);

namespace {

const engine::Color kDimmed{0.5f, 0.5f, 0.5f, 0.5f};
const engine::Color kFull{1, 1, 1, 1};
const engine::Color kBlack{0, 0, 0, 1};

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void Tint(const engine::Ref<engine::ui::Image>& image, const engine::Color& colour) {
  if (image) image->color = colour;
}

// The mode button's picture and its outline (the child image "Outline").
void Paint(const engine::Ref<engine::ui::Image>& button, const engine::Color& image,
           const engine::Color& outline) {
  // A missing button is skipped, and a button without an "Outline" child still gets its own
  // colour.
  if (!button) return;
  button->color = image;
  if (engine::Transform* t = button->transform().Find("Outline"))
    if (auto* line = t->gameObject().GetComponent<engine::ui::Image>()) line->color = outline;
}

void Banner(bool shown) {
  // Existing() may give no hub, in which case there is no banner to switch.
  if (auto* hub = toolkit::QZTools::Existing()) {
    if (shown)
      hub->Ads().ShowBanner();
    else
      hub->Ads().HideBanner();
  }
}

}  // namespace

void pausescript::Describe(engine::Fields& f) {
  f.Field("missionController", missionController);
  f.Field("hudCanvasScript", hudCanvasScript);
  f.Field("Initialized", Initialized);
  f.Field("map", map);
  f.Field("startsize", startsize);
  f.Field("ampliCount", ampliCount);
  f.Field("minusbtn", minusbtn);
  f.Field("plusbtn", plusbtn);
  f.Field("leavepanel", leavepanel);
  f.Field("controlChangePanel", controlChangePanel);
  f.Field("controlEnabled", controlEnabled);
  f.Field("joysticktext", joysticktext);
  f.Field("accelerometertext", accelerometertext);
  f.Field("glowjoy", glowjoy);
  f.Field("glowphone", glowphone);
  f.Field("manche", manche);
  f.Method("Init", &pausescript::Init);
  f.Method("PlusMap", &pausescript::PlusMap);
  f.Method("MinusMap", &pausescript::MinusMap);
  f.Method("BackToMenu", &pausescript::BackToMenu);
  f.Method("Yestomenu", &pausescript::Yestomenu);
  f.Method("Notomenu", &pausescript::Notomenu);
  f.Method("ResumeGame", &pausescript::ResumeGame);
  f.Method("ControlsActivatePanel", &pausescript::ControlsActivatePanel);
  f.Method("JoystickEnabled", &pausescript::JoystickEnabled);
  f.Method("AcceleromterEnabled", &pausescript::AcceleromterEnabled);
}

void pausescript::Start() {
  ampliCount = 0;
  // The size at zoom step 0. Both zoom handlers work from it, so it has to be taken before the map
  // is first enlarged.
  if (map) startsize = map->sizeDelta;
}

void pausescript::OnEnable() {
  if (ampliCount == 0) Tint(minusbtn, kDimmed);
  // Initialized limits the lookup to the first showing. Yestomenu calls Init again by itself when
  // the controller reference is empty.
  if (!Initialized) Init();
  Redraw();
  toolkit::QZTools::PauseGame(true);
}

void pausescript::Init() {
  missionController = engine::FindObjectOfType<MissionController>(true);
  if (missionController) hudCanvasScript = missionController->hudCanvasScript;
  // The controller's HUD is preferred; the search through the parents serves when there is no
  // controller or it has no HUD set.
  if (!hudCanvasScript) hudCanvasScript = GetComponentInParent<HudCanvasScript>();
  Initialized = true;
}

void pausescript::Redraw() {
  if (hudCanvasScript) hudCanvasScript->Atualizarscalemap();
}

void pausescript::PlusMap() {
  if (ampliCount == 0) {
    ampliCount = 1;
    Tint(minusbtn, kFull);
    // Scaled from the start size and not from the current one, so zooming in and out repeatedly
    // cannot drift: 200 x 100 becomes 360 x 180 and returns to exactly 200 x 100.
    if (map) map->SetSizeDelta(startsize * kZoom);
  }
  // Also reached at step 1, where a further press leaves the size alone and just dims the button
  // and redraws.
  Tint(plusbtn, kDimmed);
  Redraw();
}

void pausescript::MinusMap() {
  if (ampliCount == 0) {
    Tint(minusbtn, kDimmed);
  } else {
    ampliCount = 0;
    Tint(plusbtn, kFull);
    Tint(minusbtn, kDimmed);
    if (map) map->SetSizeDelta(startsize);
  }
  Redraw();
}

// Only opens the confirmation; the game stays paused until Yestomenu or ResumeGame. The steering
// panel is closed so that the two do not show together.
void pausescript::BackToMenu() {
  engine::Log::Info("PauseScript BackToMenu() HideBanner");
  Banner(false);
  Show(leavepanel, true);
  Show(controlChangePanel, false);
}

void pausescript::Yestomenu() {
  // The pause is lifted first, so the controller's game-over handling starts with the game running
  // again.
  toolkit::QZTools::PauseGame(false);
  if (!missionController) Init();
  if (missionController) missionController->onButtonGameOver();
  Banner(false);
}

void pausescript::Notomenu() {
  Show(leavepanel, false);
}

void pausescript::ResumeGame() {
  engine::Log::Info("PauseScript ResumeGame() ShowBanner");
  Banner(true);
  toolkit::QZTools::PauseGame(false);
  gameObject().SetActive(false);
  // Both panels are closed along with the menu, so the next pause opens without a leftover
  // confirmation or steering panel.
  Show(leavepanel, false);
  Show(controlChangePanel, false);
}

void pausescript::ControlsActivatePanel() {
  if (controlChangePanel) {
    controlChangePanel->SetActive(!controlChangePanel->ActiveSelf());
    // Read back from the panel after the toggle, so the flag follows what is shown even if
    // something else had opened or closed it.
    controlEnabled = controlChangePanel->ActiveSelf();
  } else {
    controlEnabled = !controlEnabled;
  }
  // Applies the stored choice again, so the buttons and glows match it whenever the panel is
  // toggled. A preference never written reads 0, which selects tilt.
  if (engine::Prefs::GetInt(PrefKeys::kControl, 0) != 0)
    JoystickEnabled();
  else
    AcceleromterEnabled();
}

void pausescript::JoystickEnabled() {
  engine::Prefs::SetInt(PrefKeys::kControl, 1);
  Show(manche, true);
  MissionController* missions = missionController.Get();
  HudCanvasScript* hud = hudCanvasScript.Get();
  // The helicopter gets its stick only when the controller, the helicopter, the HUD and the stick
  // group are all present. The preference and the buttons change regardless.
  if (missions && missions->Chopper && hud && hud->Manche)
    missions->Chopper->joystick = hud->Manche->GetComponentInChildren<Joystick>(true);
  if (missions) missions->joystickenabled = true;
  // The chosen mode has a white picture with a black outline, the other one the reverse;
  // AcceleromterEnabled swaps the two.
  Paint(joysticktext, kFull, kBlack);
  Paint(accelerometertext, kBlack, kFull);
  Show(glowjoy, true);
  Show(glowphone, false);
}

void pausescript::AcceleromterEnabled() {
  engine::Prefs::SetInt(PrefKeys::kControl, 0);
  // Only the flag is cleared here; the helicopter keeps its joystick reference.
  if (missionController) missionController->joystickenabled = false;
  Show(manche, false);
  Paint(joysticktext, kBlack, kFull);
  Paint(accelerometertext, kFull, kBlack);
  Show(glowjoy, false);
  Show(glowphone, true);
}

void pausebutton::OnPointerDown(const engine::ui::PointerEventData&) {
  Show(PauseMenu, true);
}

}  // namespace game
