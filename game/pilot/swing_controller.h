#pragma once
// A pendulum grab for a physics object with a line renderer: pressing the primary button casts
// a ray from the object toward the pointer's point on the z = 0 plane (up to 1000 m, blind to
// the pilot's layer); where it hits, the anchor moves there and two hinge joints about -z tie
// the object and the anchor together, and the line shows the rope. Releasing the button cuts
// it. The line runs from the object to the anchor every frame.
#include "engine/core/core.h"
#include "engine/physics/joints.h"
#include "engine/render/line_renderer.h"

namespace game {

class SwingController : public engine::Component {
  RC_COMPONENT(SwingController)
 public:
  engine::Ref<engine::GameObject> anchor;       // carries a Rigidbody
  engine::Ref<engine::HingeJoint> joint;        // on this object
  engine::Ref<engine::HingeJoint> anchorJoint;  // on the anchor
  engine::Ref<engine::LineRenderer> lr;
  engine::Ref<engine::Transform> ThisTransform;
  int ignoredLayer = 9;  // the pilot's layer ("Player")

  static constexpr float kReach = 1000;

  // The grab from a pointer at the given world point (on the z = 0 plane): true on a hit.
  bool Grab(const engine::Vector3& pointerWorld);
  void Release();

  void Describe(engine::Fields& f) override;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
