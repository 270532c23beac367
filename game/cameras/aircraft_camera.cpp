/*
 * Binds a view to its rig and runs its set-up once, whichever caller comes first.
 */
#include "game/cameras/aircraft_camera.h"

#include "game/cameras/camera_manager.h"

namespace game {

void AircraftCamera::Describe(engine::Fields& f) {
  f.Field("index", index);
  f.Field("cameraManager", cameraManager);
  f.Method("init", &AircraftCamera::EnsureInit);
  f.Method("enable", &AircraftCamera::enable);
  f.Method("disable", &AircraftCamera::disable);
}

void AircraftCamera::EnsureInit() {
  if (initRun_) return;
  // Set before init runs, so a nested call returns at once; the manager is looked up first so that
  // init can use it.
  initRun_ = true;
  if (!cameraManager) cameraManager = GetComponentInParent<CameraManager>();
  init();
}

engine::Transform& AircraftCamera::Self() {
  if (!ThisTransform) ThisTransform = &transform();
  return *ThisTransform;
}

}  // namespace game
