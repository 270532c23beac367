/*
 * Starts the in-flight HUD, seats the pilot and answers the buttons for boarding, pausing and
 * hiding panels. Start empties the water gauge and launches a repeating EnterOnStart, which looks
 * for the pilot, asks him to board and cancels itself once he is in the helicopter;
 * EnterAndExitVehicle handles boarding by button. The map and tool methods registered here share
 * the same fields, above all missionController, through which Helicopter finds the flown machine.
 * Show and Banner do nothing when their object is absent.
 */
#include "game/hud/hud_canvas_script.h"

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_library.h"
#include "game/hud/hud_control.h"
#include "game/hud/hud_engine.h"
#include "game/hud/hud_field_access.h"
#include "game/hud/hud_lights.h"
#include "game/hud/hud_throttle.h"
#include "game/hud/hud_widgets.h"
#include "game/missions/mission_controller.h"
#include "game/pilot/player_interaction.h"
#include "toolkit/qz_tools.h"

namespace game {

RC_REGISTER_COMPONENT(HudCanvasScript);

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// The advert layer exists only once the toolkit hub does; without it there is no banner to
// show or hide.
void Banner(bool shown) {
  toolkit::QZTools* hub = toolkit::QZTools::Existing();
  if (!hub) return;
  if (shown)
    hub->Ads().ShowBanner();
  else
    hub->Ads().HideBanner();
}

// The fallback is static so that the returned reference outlives the call when the index is past
// the end of the list.
const std::string& Picture(const std::vector<std::string>& pictures, std::size_t index) {
  static const std::string none;
  return index < pictures.size() ? pictures[index] : none;
}

}  // namespace

// Pausesc is the one member field left out, since PauseScript finds it on first use.
void HudCanvasScript::Describe(engine::Fields& f) {
  f.Field("missionController", missionController);
  f.Field("playerInteraction", playerInteraction);
  f.Field("cameraminimap", cameraminimap);
  f.Field("hudEngine", hudEngine);
  f.Field("hudThrottle", hudThrottle);
  f.Field("hudLights", hudLights);
  f.Field("hudControl", hudControl);
  f.Field("particleWater", particleWater);
  f.Field("missilObject", missilObject);
  f.Field("laserObject", laserObject);
  f.Field("SliderThrottle", SliderThrottle);
  f.Field("distanceSlider", distanceSlider);
  f.Field("objetivoSlider", objetivoSlider);
  f.Field("sliderFollow", sliderFollow);
  f.Field("sliderTimeToComplete", sliderTimeToComplete);
  f.Field("sliderFireToComplete", sliderFireToComplete);
  f.Field("sliderWaterCharge", sliderWaterCharge);
  f.Field("sliderParachute", sliderParachute);
  f.Field("sliderBoatsSaved", sliderBoatsSaved);
  f.Field("waterCharge", waterCharge);
  f.Field("btnEnableWaterPipe", btnEnableWaterPipe);
  f.Field("btnWaterpipe", btnWaterpipe);
  f.Field("btnEject", btnEject);
  f.Field("btnLaser", btnLaser);
  f.Field("autoLandingBtn", autoLandingBtn);
  f.Field("EnterExitButton", EnterExitButton);
  f.Field("btnHidePanel", btnHidePanel);
  f.Field("HideShowPanelsSprite", HideShowPanelsSprite);
  f.Field("instruments", instruments);
  f.Field("bottom", bottom);
  f.Field("altitudeText", altitudeText);
  f.Field("heliVelocityTextKMH", heliVelocityTextKMH);
  f.Field("heliVelocityTextMPH", heliVelocityTextMPH);
  f.Field("altitudeSpeedArrow", altitudeSpeedArrow);
  f.Field("altsmallArrow", altsmallArrow);
  f.Field("speedArrownew", speedArrownew);
  f.Field("verticalSpeedArrow", verticalSpeedArrow);
  f.Field("AngularInst", AngularInst);
  f.Field("map", map);
  f.Field("mapPoint", mapPoint);
  f.Field("mapwaypoint", mapwaypoint);
  f.Field("maphelicopter", maphelicopter);
  f.Field("lineAtoB", lineAtoB);
  f.Field("x", x);
  f.Field("y", y);
  f.Field("PauseMenu", PauseMenu);
  f.Field("textVip", textVip);
  f.Field("recScreen", recScreen);
  f.Field("Thunder", Thunder);
  f.Field("Manche", Manche);
  f.Field("rope", rope);
  f.Field("shouldCalibrate", shouldCalibrate);
  f.Field("intShoot", intShoot);
  f.Field("haveropeinthismode", haveropeinthismode);
  f.Field("onetime", onetime);
  f.Field("SavedInstrumentsState", SavedInstrumentsState);
  f.Field("SavedBottom", SavedBottom);

  // InvokeRepeating and CancelInvoke name EnterOnStart and Landing by string, so renaming either
  // method means changing those calls and its entry here together.
  f.Method("PauseEnable", &HudCanvasScript::PauseEnable);
  f.Method("HidePanels", &HudCanvasScript::HidePanels);
  f.Method("Atualizarscalemap", &HudCanvasScript::Atualizarscalemap);
  f.Method("EnterAndExitVehicle", &HudCanvasScript::EnterAndExitVehicle);
  f.Method("EnterOnStart", &HudCanvasScript::EnterOnStart);
  f.Method("AutoLanding", &HudCanvasScript::AutoLanding);
  f.Method("Landing", &HudCanvasScript::Landing);
  f.Method("ejectWater", &HudCanvasScript::ejectWater);
  f.Method("OutofAmmo", &HudCanvasScript::OutofAmmo);
  f.Method("ejectRope", &HudCanvasScript::ejectRope);
  f.Method("ejectMissil", &HudCanvasScript::ejectMissil);
  f.Method("ejectLaser", &HudCanvasScript::ejectLaser);
  f.Method("WaterPipe", &HudCanvasScript::WaterPipe);
}

// --- Start-up and seating -------------------------------------------------------------------

void HudCanvasScript::Start() {
  if (!missionController) missionController = engine::FindObjectOfType<MissionController>();
  SetHudSliderValue(waterCharge.Get(), 0);
  SetHudSliderValue(sliderFireToComplete.Get(), 0);
  // While ammo is 0, ejectWater drops nothing and blinks the tank bar instead.
  if (float* ammo = FieldOf<float>(missionController.Get(), "ammo")) *ammo = 0;
  engine::GameObject* pilot = missionController ? missionController->SpawnedChar.Get() : nullptr;
  playerInteraction = pilot ? pilot->GetComponent<PlayerInteraction>() : nullptr;
  InvokeRepeating("EnterOnStart", kSeatingPeriod, kSeatingPeriod);
}

void HudCanvasScript::OnEnable() {
  Banner(true);
}

void HudCanvasScript::OnDisable() {
  Banner(false);
}

// Null without a controller or a flown helicopter, so callers ask again on each use and test the
// result.
engine::GameObject* HudCanvasScript::Helicopter() const {
  return missionController ? missionController->HelicopterInGame.Get() : nullptr;
}

// Each slot is checked by itself, so a list with one button or none is accepted.
void HudCanvasScript::ShowEnterExit(bool seated) {
  if (EnterExitButton.size() > 0) Show(EnterExitButton[0], !seated);
  if (EnterExitButton.size() > 1) Show(EnterExitButton[1], seated);
}

void HudCanvasScript::EnterOnStart() {
  // The pilot may come a little after the HUD; the repeat keeps looking for him.
  if (!playerInteraction && missionController && missionController->SpawnedChar)
    playerInteraction = missionController->SpawnedChar->GetComponent<PlayerInteraction>();
  PlayerInteraction* pilot = playerInteraction.Get();
  if (!pilot) return;
  pilot->EnterVehicle();
  // No selected vehicle means the attempt failed: the buttons stay as they are and the repeat
  // tries again 0.1 s later.
  if (!pilot->SelectedVehicle) return;
  ShowEnterExit(true);
  // A selected vehicle alone does not end the repeat; it goes on until InHelicopter is set.
  if (pilot->InHelicopter) CancelInvoke("EnterOnStart");
}

void HudCanvasScript::EnterAndExitVehicle() {
  PlayerInteraction* pilot = playerInteraction.Get();
  if (!pilot) return;
  // Getting out has no ground check, so it also works in flight. Getting in, below, is refused to
  // a ragdoll or a pilot off the ground.
  if (pilot->InHelicopter) {
    pilot->ExitVehicleDuringAir();
    ShowEnterExit(false);
    return;
  }
  if (pilot->IsRagdoll() || !pilot->IsGrounded()) return;
  pilot->EnterVehicle();
  // The buttons swap only if EnterVehicle left a vehicle selected.
  if (pilot->SelectedVehicle) ShowEnterExit(true);
}

// --- Panels and pause -----------------------------------------------------------------------

void HudCanvasScript::PauseEnable() {
  // Opening the menu does not disable the HUD here, so OnDisable cannot be relied on to hide the
  // banner. Only OnEnable shows it again.
  Banner(false);
  Show(PauseMenu, true);
}

void HudCanvasScript::HidePanels() {
  if (!btnHidePanel) return;
  using engine::ui::SpriteLibrary;
  // The button's own picture is the state: a match with picture 0 means the panels show, anything
  // else that they are hidden. Both sides pass through Key, so library keys are compared rather
  // than the raw strings.
  const bool panelsShown = SpriteLibrary::Key(btnHidePanel->sprite) ==
                           SpriteLibrary::Key(Picture(HideShowPanelsSprite, 0));
  if (panelsShown) {
    // Read before the panels are switched off, as ActiveSelf would be false afterwards. With
    // bottom showing and instruments hidden, the flags become true and false, and the next press
    // brings back bottom alone.
    SavedBottom = bottom && bottom->ActiveSelf();
    SavedInstrumentsState = instruments && instruments->ActiveSelf();
    Show(bottom, false);
    Show(instruments, false);
    btnHidePanel->SetSprite(Picture(HideShowPanelsSprite, 1));
  } else {
    // Only what was showing comes back.
    if (SavedBottom) Show(bottom, true);
    if (SavedInstrumentsState) Show(instruments, true);
    btnHidePanel->SetSprite(Picture(HideShowPanelsSprite, 0));
  }
}

}  // namespace game
