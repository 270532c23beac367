/*
 * Starts free flight straight from the menu scene. Update turns Enter into a call to Fly, which
 * finds the mission and menu controllers, picks the stored helicopter and passes both to
 * StartFlight. Nothing happens while a flight is running.
 */
#include "game/menu/quick_start.h"

#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "game/menu/menu_controller.h"
#include "game/missions/flight_start.h"
#include "game/missions/mission_controller.h"
#include "game/state/mission_styles.h"
#include "game/state/pref_keys.h"

namespace game {

RC_REGISTER_COMPONENT(QuickStart);

void QuickStart::Describe(engine::Fields& f) {
  f.Field("helipad", helipad);
  f.Method("Fly", &QuickStart::Fly);
}

void QuickStart::Update() {
  if (MissionController::Ingame) return;
  if (engine::Input::GetKeyDown(engine::KeyCode::Return) ||
      engine::Input::GetKeyDown(engine::KeyCode::KeypadEnter))
    Fly();
}

void QuickStart::Fly() {
  // Tested again because the Fly button gets here without passing through Update.
  if (MissionController::Ingame) return;
  auto* missions = engine::FindObjectOfType<MissionController>(true);
  auto* menu = engine::FindObjectOfType<MenuController>(true);
  if (!missions || !menu || menu->TrueFlyHeli.empty()) {
    engine::Log::Error(
        "QuickStart: the scene has no MissionController, MenuController or helicopters");
    return;
  }
  int last = engine::Prefs::GetInt(PrefKeys::kLastHelicopter, 0);
  // An index outside the list, or one pointing at an empty slot, falls back to the first
  // helicopter.
  if (last < 0 || last >= static_cast<int>(menu->TrueFlyHeli.size()) || !menu->TrueFlyHeli[last])
    last = 0;
  std::string heli = ToLowerAscii(menu->TrueFlyHeli[last]->Name());
  std::string error;
  if (!StartFlight(*missions, *menu, heli, "freefly", helipad, error))
    engine::Log::Error("QuickStart: " + error);
}

}  // namespace game
