/*
 * Hangs the view over the closest helipad and narrows the lens to suit the distance. enable saves
 * the lens before changing it and disable restores it, so a disable has to come between two
 * enables, or the zoomed value would be saved as the original.
 */
#include "game/cameras/camera_tower.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "game/cameras/camera_manager.h"
#include "game/missions/mission_controller.h"

namespace game {

RC_REGISTER_COMPONENT(CameraTower);

void CameraTower::Describe(engine::Fields& f) {
  AircraftCamera::Describe(f);
  f.Field("distance", distance);
  f.Field("firstFieldOfView", firstFieldOfView);
}

// At 500 m the result is 30 - 5 = 25 degrees; at 150 m with a current 60 it is 58.5; at 3000 m the
// floor of 1 applies.
float CameraTower::FieldOfViewFor(float distance, float current) {
  const float start = distance > kFarDistance ? 30.0f : current;
  return std::max(start - distance / 100.0f, 1.0f);
}

void CameraTower::enable() {
  CameraManager* rig = cameraManager.Get();
  engine::Transform* heli = rig ? rig->Helicopter() : nullptr;
  MissionController* missions = rig ? rig->missioncontroller.Get() : nullptr;
  if (!heli || !missions) return;
  engine::GameObject* nearest = nullptr;
  // Pads at this distance or beyond are ignored; if none is closer, view and lens stay untouched.
  float best = 99999;
  for (const auto& pad : missions->Helipads) {
    if (!pad) continue;
    const float d = engine::Vec::Distance(pad->transform().Position(), heli->Position());
    if (d < best) {
      best = d;
      nearest = pad.Get();
    }
  }
  if (!nearest) return;
  distance = best;
  if (engine::Camera* camera = rig->mainCamera.Get()) {
    firstFieldOfView = camera->fieldOfView;
    camera->fieldOfView = FieldOfViewFor(distance, firstFieldOfView);
    zoomed_ = true;
  }
  Self().SetParent(&nearest->transform(), false);
  Self().SetLocalPosition({0, kHeight, 0});
}

void CameraTower::disable() {
  // Every view is disabled at each selection; only the one that zoomed hands the lens back.
  if (!zoomed_) return;
  zoomed_ = false;
  if (CameraManager* rig = cameraManager.Get(); rig && rig->mainCamera)
    rig->mainCamera->fieldOfView = firstFieldOfView;
}

}  // namespace game
