/*
 * Sets the eye behind the helicopter's head anchor, fits an interior if there is none, shortens
 * the near plane and swaps two object lists. The manager resets the near plane at each selection
 * before it enables the view, so the short value has to be set in enable and the next selection
 * undoes it.
 */
#include "game/cameras/camera_cockpit.h"

#include "engine/render/camera.h"
#include "game/cameras/camera_anchors.h"
#include "game/cameras/camera_manager.h"

namespace game {

RC_REGISTER_COMPONENT(CameraCockpit);

void CameraCockpit::Describe(engine::Fields& f) {
  AircraftCamera::Describe(f);
  f.Field("listOnEnable", listOnEnable);
  f.Field("listOnDisable", listOnDisable);
  f.Field("pivotCamera", pivotCamera);
  f.Field("interiorTemplate", interiorTemplate);
}

void CameraCockpit::init() {
  // The lists may come filled from the template; init keeps them.
}

void CameraCockpit::enableDisableList(const std::vector<engine::Ref<engine::GameObject>>& list,
                                      bool status) {
  for (const auto& object : list)
    if (object) object->SetActive(status);
}

void CameraCockpit::FitInterior(engine::Transform& heli, const engine::Transform& head) {
  // The name marks the work as done: an interior that came with the helicopter or was fitted
  // earlier is found by it and not doubled.
  if (!interiorTemplate || CameraAnchors::Child(heli, "CockpitInterior")) return;
  engine::GameObject* interior = engine::Instantiate(*interiorTemplate);
  if (!interior) return;
  interior->SetName("CockpitInterior");
  interior->SetLayer(heli.gameObject().Layer());
  engine::Transform& t = interior->transform();
  t.SetParent(&heli, false);
  // Same point as the eye in enable, in local terms: a head at {0, 1, 2} puts the interior at {0,
  // 1, 1.5}.
  t.SetLocalPosition(head.LocalPosition() - engine::Vector3{0, 0, kEyeBack});
  t.SetLocalRotation(engine::Quat::Identity());
}

void CameraCockpit::enable() {
  CameraManager* rig = cameraManager.Get();
  engine::Transform* heli = rig ? rig->Helicopter() : nullptr;
  if (heli)
    if (engine::Transform* head = CameraAnchors::Child(*heli, "PivotHead")) {
      // Back along the helicopter's own axis, so the eye sits behind the head at any heading.
      Self().SetPosition(head->Position() - heli->Forward() * kEyeBack);
      Self().SetRotation(heli->Rotation());
      FitInterior(*heli, *head);
    }
  if (rig && rig->mainCamera) rig->mainCamera->nearClipPlane = kNearClip;
  enableDisableList(listOnEnable, true);
  enableDisableList(listOnDisable, false);
}

// The manager calls this on views that weren't showing too, so it must give the same result when
// repeated.
void CameraCockpit::disable() {
  enableDisableList(listOnEnable, false);
  enableDisableList(listOnDisable, true);
}

}  // namespace game
