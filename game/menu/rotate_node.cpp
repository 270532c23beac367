/*
 * Turns the object by axisSpeed times the frame's duration, so the speed does not depend on the
 * frame rate.
 */
#include "game/menu/rotate_node.h"

namespace game {

RC_REGISTER_COMPONENT(RotateNode);

void RotateNode::Describe(engine::Fields& f) {
  f.Field("axisSpeed", axisSpeed);
  f.Field("ThisTransform", ThisTransform);
}

void RotateNode::Awake() {
  ThisTransform = &transform();
}

void RotateNode::Update() {
  if (ThisTransform) ThisTransform->Rotate(axisSpeed * engine::Time::DeltaTime());
}

}  // namespace game
