/*
 * Films the helicopter from stations drawn at random. While the view is enabled, a repeating timer
 * picks the station, a second timer that renews itself steps the sway index, and Update circles
 * and sways the view from both. Each jump writes a whole local pose, which wipes the turn and sway
 * that Update has added since the last one.
 */
#include "game/cameras/camera_fly_by.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "game/cameras/camera_manager.h"
#include "game/cameras/camera_sway.h"

namespace game {

RC_REGISTER_COMPONENT(CameraFlyBy);

void CameraFlyBy::Describe(engine::Fields& f) {
  AircraftCamera::Describe(f);
  f.Field("lstPositions", lstPositions);
  f.Field("lstRotations", lstRotations);
  f.Field("lstSpeeds", lstSpeeds);
  f.Field("indice", indice);
  f.Field("oldFieldOfView", oldFieldOfView);
  f.Field("isEnable", isEnable);
  f.Field("speed", speed);
  f.Field("sp", sp);
  f.Field("lstMovimentos", lstMovimentos);
  f.Field("indiceMovimento", indiceMovimento);
  f.Field("initied", initied);
  f.Field("subindoIndice", subindoIndice);
  f.Method("updatePosition", &CameraFlyBy::updatePosition);
  f.Method("reRandom", &CameraFlyBy::reRandom);
}

void CameraFlyBy::init() {
  // The three lists are read with the same index, so a new station needs a row in each.
  lstPositions = {{2, 4, 30}, {-42, 26, -32}, {-50, 22, -14}, {-60, 12, 4}, {-20, 8, 44}};
  lstRotations = {{5, 194, 0}, {23, 49, 0}, {20, 68, 1}, {10, 88, 0}, {7, 150, 0}};
  lstSpeeds = {0, 1, -5, 1, -2};
  indice = 0;
  lstMovimentos = CameraSway::BuildList(200);
  initied = true;
}

void CameraFlyBy::enable() {
  if (CameraManager* rig = cameraManager.Get(); rig && rig->mainCamera) {
    // Saved before it is narrowed, so a disable must come between two enables or the narrow lens
    // would be saved as the old one.
    oldFieldOfView = rig->mainCamera->fieldOfView;
    rig->mainCamera->fieldOfView = kFieldOfView;
  }
  isEnable = true;
  Invoke("reRandom", CameraSway::NextDelay());
  InvokeRepeating("updatePosition", 0.1f, kStationPeriod);
}

void CameraFlyBy::disable() {
  // Every view is disabled at each selection; only one that was showing hands back its lens.
  if (isEnable)
    if (CameraManager* rig = cameraManager.Get(); rig && rig->mainCamera)
      rig->mainCamera->fieldOfView = oldFieldOfView;
  isEnable = false;
  // No station has index -1, so the first draw after coming back is accepted whatever it is.
  indice = -1;
  CancelInvoke("reRandom");
  CancelInvoke("updatePosition");
}

void CameraFlyBy::updatePosition() {
  const int count = static_cast<int>(std::min(lstPositions.size(), lstRotations.size()));
  if (count == 0) return;
  // With five stations, ten repeats in a row are about a one in ten million chance; the current
  // station then stays.
  for (int i = 0; i < kDraws; ++i) {
    const int draw = engine::Random::Range(0, count);
    if (draw != indice) {
      indice = draw;
      break;
    }
  }
  if (indice < 0) return;
  Self().SetLocalPosition(lstPositions[indice]);
  Self().SetLocalEulerAngles(lstRotations[indice]);
}

void CameraFlyBy::reRandom() {
  CameraSway::Step(indiceMovimento, subindoIndice, static_cast<int>(lstMovimentos.size()));
  // Schedules itself again instead of repeating, so each wait is asked for anew.
  Invoke("reRandom", CameraSway::NextDelay());
}

void CameraFlyBy::Update() {
  if (!isEnable || !initied || lstSpeeds.empty()) return;
  // Before the first jump indice may be -1; the clamp makes that row 0, whose speed is 0, so the
  // view doesn't circle yet.
  const int row = std::clamp(indice, 0, static_cast<int>(lstSpeeds.size()) - 1);
  speed = static_cast<float>(lstSpeeds[row]);
  if (CameraManager* rig = cameraManager.Get())
    if (engine::Transform* heli = rig->Helicopter())
      Self().RotateAround(heli->Position(), engine::Vec::kUp, -speed * engine::Time::DeltaTime());
  // Added to the current angles each frame, so the sway builds up: an entry of 1 degree moves the
  // view 0.01 degrees per frame.
  if (indiceMovimento >= 0 && indiceMovimento < static_cast<int>(lstMovimentos.size()))
    Self().SetLocalEulerAngles(Self().LocalEulerAngles() + lstMovimentos[indiceMovimento] * sp);
}

}  // namespace game
