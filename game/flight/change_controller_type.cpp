#include "game/flight/change_controller_type.h"

#include "engine/prefs/prefs.h"
#include "game/flight/chopper_controller.h"
#include "game/flight/joystick.h"
#include "game/hud/hud_canvas_script.h"
#include "game/missions/mission_controller.h"
#include "game/state/pref_keys.h"

namespace game {

RC_REGISTER_COMPONENT(ChangeControllerType);

void ChangeControllerType::Describe(engine::Fields& f) {
  f.Field("missionController", missionController);
  f.Field("glowjoy", glowjoy);
  f.Field("glowphone", glowphone);
  f.Method("Clicked", &ChangeControllerType::Clicked);
}

void ChangeControllerType::Start() {
  missionController = engine::FindObjectOfType<MissionController>();
  ApplyStoredMode();
}

void ChangeControllerType::Clicked() {
  const int stored = engine::Prefs::GetInt(PrefKeys::kControl, 0);
  engine::Prefs::SetInt(PrefKeys::kControl, stored == 0 ? 1 : 0);
  engine::Prefs::Save();
  ApplyStoredMode();
}

void ChangeControllerType::ApplyStoredMode() {
  const bool stick = engine::Prefs::GetInt(PrefKeys::kControl, 0) != 0;
  engine::Prefs::SetInt(PrefKeys::kControl, stick ? 1 : 0);
  if (missionController) {
    missionController->joystickenabled = stick;
    // In flight the on-screen stick follows the mode, and the helicopter takes the stick again
    // when it comes back: switching to stick mode with the stick hidden would leave the player
    // with no roll or pitch at all.
    if (HudCanvasScript* hud = missionController->hudCanvasScript.Get(); hud && hud->Manche) {
      hud->Manche->SetActive(stick);
      if (stick && missionController->Chopper)
        missionController->Chopper->joystick = hud->Manche->GetComponentInChildren<Joystick>(true);
    }
  }
  if (glowjoy) glowjoy->SetActive(stick);
  if (glowphone) glowphone->SetActive(!stick);
  engine::Prefs::Save();
}

}  // namespace game
