#pragma once
// The chase view's orbit: the view stands `CameraZOffset` metres from the helicopter's camera
// point in the direction given by the yaw and pitch angles (yaw 180 is straight behind the
// helicopter's heading) and `CameraYOffset` metres above, looking just over the helicopter.
// Dragging on the world (a press that began outside the HUD's widgets) turns it at a rate set by
// how far the pointer is from where the drag began; the mouse wheel brings it nearer or
// farther. After 2.5 s without input it swings back behind the helicopter, 10.5 degrees a frame.
#include "engine/core/core.h"
#include "engine/math/math.h"

namespace game {

class CameraManager;

class QZMouseOrbit final : public engine::Component {
  RC_COMPONENT(QZMouseOrbit)
 public:
  float CameraYOffset = 8;
  bool FirstClick = true;
  float CameraAngleX = 180;  // yaw, degrees
  float CameraAngleY = 0;    // pitch, degrees
  float speedOfRotationX = 0.45f;
  float speedOfRotationY = 0.25f;
  int ctdReset = 0;  // frames with a target: 0 records the start, 1 resets the angles
  engine::Vector3 firstPosition{0, 0, 0};
  bool canCenterView = false;
  float timecenter = 0;  // s since the last input
  engine::Ref<CameraManager> cameraManager;
  engine::Ref<engine::Transform> ThisTransform;
  bool initied = false;
  engine::Vector3 MouseStart{0, 0, 0};

  static constexpr float kIdleBeforeCentring = 2.5f;  // s
  static constexpr float kCentringStep = 10.5f;       // degrees per frame
  static constexpr float kLookAbove = 3;              // m above the camera point
  static constexpr float kExtraPitch = 6;             // degrees further down
  static constexpr float kWheelStep = 0.1f;           // share of the distance per wheel notch
  static constexpr float kMinDistance = 4, kMaxDistance = 120;  // m, for the wheel

  void centerView() { canCenterView = true; }
  // One centring step: wraps both angles, then steps them toward yaw 180 and pitch 0.
  void CenterStep();
  // An angle brought to no more than 359 and no less than -359 by whole turns; `upper` is the
  // value above which it is wrapped down.
  static float Wrap(float angle, float upper);

  void Describe(engine::Fields& f) override;

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  bool pressed_ = false;
};

}  // namespace game
