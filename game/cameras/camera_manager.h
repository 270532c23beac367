#pragma once
// The flight camera rig's switcher. The rig (made from MissionController.camerasTemplate for
// each flight) holds this, the main camera and the views: each view is a child object with an
// AircraftCamera that places itself relative to the flown helicopter. Selecting a view parents
// the main camera to it with a zero local pose; only the current view is active (after the
// rig's first 2 s, during which every view runs its init).
//
// The HUD's camera panel selects views (one button per entry of `order`, labelled with the
// view object's name); the "Camera" button (C, the gamepad's X) steps to the next view.
//
// On foot the current view is hidden and the main camera's ChaseCamera follows the pilot; at
// boarding the views are pointed at the helicopter and the current view is shown again.
//
// View anchors looked up on the flown helicopter (children of its root unless noted; a
// helicopter template that has them gets every view without any edit here):
//   "PivotHead"  the pilot's eye point (cockpit and clear views; look target of the close views)
//   "CameraPoint" the chase and look-at target (ChopperController.CameraPoint)
//   "CG"         anywhere below the root: the top view looks down on it
//   "Exhausts"   anywhere below the root: the exhaust view
//   LightBlinking lights named "...BOTTOM..." and "...RUDDER..." (any case): gear and rudder views
#include <vector>

#include "engine/core/core.h"

namespace engine {
class Camera;
}

namespace game {

class MissionController;
class ChopperController;

class CameraManager : public engine::Component {
  RC_COMPONENT(CameraManager)
 public:
  std::vector<engine::Ref<engine::GameObject>> order;  // views in button order
  engine::Ref<engine::Camera> mainCamera;
  int indexCamera = 0;
  engine::Ref<MissionController> missioncontroller;
  engine::Ref<engine::Transform> TargetAeroplane;     // chase target (the helicopter's CameraPoint)
  engine::Ref<engine::Transform> mainRotorTransform;  // look-at target (also its CameraPoint)
  float CameraZOffset = 30;                           // chase distance of the orbit view, m
  int Normal = -1;                                    // layers drawn by every view but view 0
  int WithoutPilot = -1;                              // layers drawn by view 0

  static constexpr float kNearClip = 2.0f;         // m, every view but the cockpit's
  static constexpr float kDisableUnusedDelay = 2;  // s after the first selection
  static constexpr float kGlassCockpit = 0.0f;     // clear glass from inside
  static constexpr float kGlassOutside = 0.709f;

  virtual void setMainCameraToCameraIndexFirstTime(int index);
  virtual void setMainCameraToCameraIndex(int index);
  void disableUsusedCams();
  // The next view in `order`, wrapping; the HUD panel shows the choice.
  void NextView();

  // The flown helicopter's root, or null before boarding.
  engine::Transform* Helicopter() const;
  // Points the views at a boarded helicopter: chase and look-at targets, chase distance.
  void AttachTo(ChopperController& chopper, float cameraDistance);
  // Shows or hides the current view (the main camera goes with it); hidden, the main camera is
  // left where it was, for its chase camera to take over.
  void ShowCurrentView(bool shown);
  bool CurrentViewShown() const;
  // The main camera's chase camera (on foot) follows this object.
  void Follow(engine::GameObject* target);

  void Describe(engine::Fields& f) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool Valid(int index) const;
  void PlaceMainCamera(int index);
  void ShowOnHud(int index);
};

}  // namespace game
