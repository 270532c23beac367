#pragma once
// The on-screen stick knob, a child of the HUD's "Manche" object whose parent rectangle is the
// stick's area. Dragging moves the knob by whole pixels up to `MovementRange` from its rest
// position on each used axis; the offset (`newPos`) is what the flight model reads in stick
// mode, and the offset over the range (-1..1) is published as named axes into the virtual-axes
// layer, where the walking pilot and any other reader of Input see it.
//
// On release the knob jumps home and the axes read 0, but `newPos` is kept: it eases back to
// zero (by frame time x 5 each frame) only while no finger touches the screen and the primary
// mouse button is up, so a thumb resting on the throttle leaves the helicopter banked.
//
// The published axes exist while the stick is enabled. An axis name already taken by another
// control stays with it (the layer logs that) and this stick publishes nothing on it.
// `invertHorizontal` publishes -x, for an axis whose positive side is the left ("Roll").
#include <string>

#include "engine/core/core.h"
#include "engine/ui/pointer_events.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

enum class AxisOption {
  Both = 0,
  OnlyHorizontal = 1,
  OnlyVertical = 2
};
RC_ENUM_NAMES(AxisOption, "Both", "OnlyHorizontal", "OnlyVertical")

class Joystick : public engine::Component,
                 public engine::ui::IPointerDownHandler,
                 public engine::ui::IDragHandler,
                 public engine::ui::IPointerUpHandler {
  RC_COMPONENT(Joystick)
 public:
  int MovementRange = 100;  // largest knob offset from rest, screen pixels per axis
  AxisOption axesToUse = AxisOption::Both;
  std::string horizontalAxisName = "Horizontal";
  std::string verticalAxisName = "Vertical";
  bool invertHorizontal = false;
  engine::Vector3 m_StartPos{0, 0, 0};  // rest position of the knob, screen pixels
  bool m_UseX = false;
  bool m_UseY = false;
  // The axes this stick registered and publishes into; empty when not registered.
  std::string m_HorizontalVirtualAxis;
  std::string m_VerticalVirtualAxis;
  engine::Vector3 newPos{0, 0, 0};  // knob offset from rest, whole pixels while dragging
  int delta = 0;                    // the last clamped offset of a drag
  engine::Ref<engine::Transform> ThisTransform;
  engine::Ref<engine::ui::RectTransform> MyRect;  // the stick's area, moved by MoveToTouchPoint

  // Moves the stick's area so that its anchored position is the pointer's position.
  void MoveToTouchPoint();

  // The knob's offset for a pointer at `pointer` (screen pixels): truncated toward zero, then
  // clamped to +-MovementRange, on the used axes only.
  engine::Vector3 OffsetFor(engine::Vector2 pointer) const;

  void OnPointerDown(const engine::ui::PointerEventData&) override {}
  void OnDrag(const engine::ui::PointerEventData& e) override;
  void OnPointerUp(const engine::ui::PointerEventData& e) override;

  void Describe(engine::Fields& f) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  void Place(const engine::Vector3& offset);
  void UpdateVirtualAxes(const engine::Vector3& position);
  bool started_ = false;
};

}  // namespace game
