/*
 * Draws the mini map by shifting the map image against the helicopter's position and turning map
 * and compass by its heading. Step looks up the objective and helicopter until it has them, then
 * reuses the stored transforms.
 */
#include "game/cameras/camera_mini_map.h"

#include "engine/ui/rect_transform.h"
#include "game/missions/mission_controller.h"

namespace game {

RC_REGISTER_COMPONENT(CameraMiniMap);

void CameraMiniMap::Describe(engine::Fields& f) {
  f.Field("m", m);
  f.Field("miniMap", miniMap);
  f.Field("point", point);
  f.Field("compass", compass);
  f.Field("objectiveTransform", objectiveTransform);
  f.Field("helicopterTransform", helicopterTransform);
  f.Field("Raw", Raw);
  f.Field("skipFrame", skipFrame);
}

void CameraMiniMap::Start() {
  m = engine::FindObjectOfType<MissionController>();
  if (!Raw) Raw = GetComponentInChildren<engine::ui::RectTransform>();
}

bool CameraMiniMap::Step() {
  // The counter runs 0, 1, 2: two calls do the work, the third resets it and returns false.
  if (skipFrame == 2) {
    skipFrame = 0;
    return false;
  }
  ++skipFrame;
  MissionController* missions = m.Get();
  // The marker is placed once, when the objective is first found.
  if (!objectiveTransform && missions) {
    if (engine::GameObject* objective = missions->objMissao0.Get()) {
      objectiveTransform = &objective->transform();
      const engine::Vector3 p = objectiveTransform->Position();
      if (point) point->SetAnchoredPosition(engine::Vector2{p.x, p.z} * kScale);
    }
  }
  if (engine::Transform* heli = helicopterTransform.Get()) {
    const engine::Vector3 h = heli->Position();
    // Negated, so a helicopter at x 100, z 50 moves the image by {-100, -50} times kScale.
    if (Raw) Raw->SetAnchoredPosition(-engine::Vector2{h.x, h.z} * kScale);
    const engine::Quaternion turn = engine::Quat::Euler(0, 0, heli->EulerAngles().y);
    if (compass) compass->transform().SetLocalRotation(turn);
    if (miniMap) miniMap->transform().SetLocalRotation(turn);
  } else if (missions && missions->HelicopterInGame) {
    // Found on this call but first used on the next working one.
    helicopterTransform = &missions->HelicopterInGame->transform();
  }
  return true;
}

}  // namespace game
