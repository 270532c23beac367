/*
 * One-shot timer on a helicopter that switches the menu object off if a flight is running when it
 * fires.
 */
#include "game/aircraft/aircraft_info_helicopter.h"

#include "game/menu/menu_controller.h"
#include "game/missions/mission_controller.h"

namespace game {

RC_REGISTER_COMPONENT(AircraftInfoHelicopter);

void AircraftInfoHelicopter::Describe(engine::Fields& f) {
  f.Field("aircraftName", aircraftName);
  f.Field("aircraftCategory", aircraftCategory);
  f.Field("cameraDistance", cameraDistance);
  f.Method("HideMenuWhenInFlight", &AircraftInfoHelicopter::HideMenuWhenInFlight);
}

void AircraftInfoHelicopter::Start() {
  Invoke("HideMenuWhenInFlight", 1.0f);
}

void AircraftInfoHelicopter::HideMenuWhenInFlight() {
  engine::Log::Info("Entrou");
  // The flag is read when the delay ends, not at Start; if no flight runs then, the timer does not
  // try again.
  if (!MissionController::Ingame) return;
  if (auto* menu = engine::FindObjectOfType<MenuController>()) menu->gameObject().SetActive(false);
}

}  // namespace game
