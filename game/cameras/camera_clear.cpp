/*
 * Puts the eye at the helicopter's head anchor and hides the airframe's meshes, then shows them
 * again on leaving. The list is gathered once, and hiding and showing both go through it.
 */
#include "game/cameras/camera_clear.h"

#include "engine/render/mesh_renderer.h"
#include "game/cameras/camera_anchors.h"
#include "game/cameras/camera_manager.h"
#include "game/cameras/mouse_look.h"

namespace game {

RC_REGISTER_COMPONENT(CameraClear);

void CameraClear::Describe(engine::Fields& f) {
  AircraftCamera::Describe(f);
  f.Field("listToDisable", listToDisable);
  f.Field("pivotCamera", pivotCamera);
  f.Field("mouselook", mouselook);
}

void CameraClear::ShowRenderers(bool shown) {
  for (const auto& renderer : listToDisable)
    if (renderer) renderer->SetEnabled(shown);
}

void CameraClear::enable() {
  if (!mouselook) mouselook = GetComponent<MouseLook>();
  CameraManager* rig = cameraManager.Get();
  engine::Transform* heli = rig ? rig->Helicopter() : nullptr;
  if (!heli) return;
  if (engine::Transform* head = CameraAnchors::Child(*heli, "PivotHead"))
    Self().SetPosition(head->Position());
  // The flag is set after the helicopter check, so an enable before boarding leaves the gathering
  // to a later one. Renderers that are off at this moment stay out of the list, so leaving the
  // view doesn't switch them on.
  if (!collected_) {
    collected_ = true;
    for (engine::MeshRenderer* r :
         heli->gameObject().GetComponentsInChildren<engine::MeshRenderer>())
      if (r->IsEnabled()) listToDisable.emplace_back(r);
  }
  if (mouselook) mouselook->centerView();
  ShowRenderers(false);
}

void CameraClear::disable() {
  ShowRenderers(true);
}

}  // namespace game
