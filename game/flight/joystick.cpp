/*
 * Turns pointer drags on a knob into an offset and up to two virtual axis values. OnDrag limits
 * the pointer's distance from rest with OffsetFor, and Place then moves the knob and publishes
 * through UpdateVirtualAxes. OnEnable claims the axis names and OnDisable gives them back.
 * Everything is measured from m_StartPos, so Start must have recorded it first.
 */
#include "game/flight/joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/input/virtual_input.h"
#include "engine/ui/rect_transform.h"

namespace game {

RC_REGISTER_COMPONENT(Joystick);

namespace {
// A released knob's offset shrinks by this factor of the frame time each frame.
constexpr float kReturnRate = 5;
}  // namespace

void Joystick::Describe(engine::Fields& f) {
  f.Field("MovementRange", MovementRange);
  f.Field("axesToUse", axesToUse);
  f.Field("horizontalAxisName", horizontalAxisName);
  f.Field("verticalAxisName", verticalAxisName);
  f.Field("invertHorizontal", invertHorizontal);
  f.Field("m_StartPos", m_StartPos);
  f.Field("m_UseX", m_UseX);
  f.Field("m_UseY", m_UseY);
  f.Field("m_HorizontalVirtualAxis", m_HorizontalVirtualAxis);
  f.Field("m_VerticalVirtualAxis", m_VerticalVirtualAxis);
  f.Field("newPos", newPos);
  f.Field("delta", delta);
  f.Field("ThisTransform", ThisTransform);
  f.Field("MyRect", MyRect);
  f.Method("MoveToTouchPoint", &Joystick::MoveToTouchPoint);
}

void Joystick::OnEnable() {
  m_UseX = axesToUse == AxisOption::Both || axesToUse == AxisOption::OnlyHorizontal;
  m_UseY = axesToUse == AxisOption::Both || axesToUse == AxisOption::OnlyVertical;
  m_HorizontalVirtualAxis.clear();
  m_VerticalVirtualAxis.clear();
  // A name is remembered only when its registration succeeds, so OnDisable does not release an
  // axis that belongs to another control.
  if (m_UseX && engine::VirtualInput::RegisterAxis(horizontalAxisName))
    m_HorizontalVirtualAxis = horizontalAxisName;
  if (m_UseY && engine::VirtualInput::RegisterAxis(verticalAxisName))
    m_VerticalVirtualAxis = verticalAxisName;
}

void Joystick::OnDisable() {
  if (!m_HorizontalVirtualAxis.empty())
    engine::VirtualInput::UnregisterAxis(m_HorizontalVirtualAxis);
  if (!m_VerticalVirtualAxis.empty()) engine::VirtualInput::UnregisterAxis(m_VerticalVirtualAxis);
  m_HorizontalVirtualAxis.clear();
  m_VerticalVirtualAxis.clear();
}

void Joystick::Start() {
  ThisTransform = &transform();
  engine::Transform* parent = transform().Parent();
  // Without a parent MyRect is empty, and MoveToTouchPoint then does nothing.
  MyRect = parent ? parent->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
  m_StartPos = transform().Position();
  started_ = true;
}

engine::Vector3 Joystick::OffsetFor(engine::Vector2 pointer) const {
  engine::Vector3 offset{0, 0, 0};
  // The clamp below needs its low bound under its high one, so a negative MovementRange is made
  // positive here.
  const int range = std::abs(MovementRange);
  // With a range of 100, a drag of 37.8 px gives 37 and one of -140.2 px gives -100.
  auto whole = [range](float d) { return float(std::clamp(int(std::trunc(d)), -range, range)); };
  if (m_UseX) offset.x = whole(pointer.x - m_StartPos.x);
  if (m_UseY) offset.y = whole(pointer.y - m_StartPos.y);
  return offset;
}

void Joystick::OnDrag(const engine::ui::PointerEventData& e) {
  // A drag that arrives before Start has run would otherwise be measured from a rest position not
  // yet recorded.
  if (!started_) Start();
  newPos = OffsetFor(e.position);
  // A stick using both axes records the vertical part: an offset of (30, -45) gives -45.
  delta = int(m_UseY ? newPos.y : newPos.x);
  Place(newPos);
}

void Joystick::OnPointerUp(const engine::ui::PointerEventData&) {
  if (!started_) Start();
  transform().SetPosition(m_StartPos);
  UpdateVirtualAxes(m_StartPos);
}

void Joystick::Update() {
  if (engine::Input::TouchCount() > 0 || engine::Input::GetMouseButton(0)) return;
  // At 0.02 s per frame the factor is 0.1, so an offset of 100 becomes 90, then 81.
  newPos = engine::Vec::Lerp(newPos, {0, 0, 0}, engine::Time::DeltaTime() * kReturnRate);
  Place(newPos);
}

void Joystick::Place(const engine::Vector3& offset) {
  const engine::Vector3 position = m_StartPos + offset;
  transform().SetPosition(position);
  UpdateVirtualAxes(position);
}

void Joystick::UpdateVirtualAxes(const engine::Vector3& position) {
  // A MovementRange of zero would divide by zero, so 1 is used instead; with 100, an offset of 50
  // publishes 0.5.
  const float range = MovementRange != 0 ? float(MovementRange) : 1.0f;
  if (m_UseX && !m_HorizontalVirtualAxis.empty()) {
    const float x = (position.x - m_StartPos.x) / range;
    engine::VirtualInput::SetAxis(m_HorizontalVirtualAxis, invertHorizontal ? -x : x);
  }
  if (m_UseY && !m_VerticalVirtualAxis.empty())
    engine::VirtualInput::SetAxis(m_VerticalVirtualAxis, (position.y - m_StartPos.y) / range);
}

void Joystick::MoveToTouchPoint() {
  engine::ui::RectTransform* area = MyRect.Get();
  if (!area) return;
  // The first finger takes precedence over the mouse.
  const engine::Vector2 pointer = engine::Input::TouchCount() > 0
                                      ? engine::Input::GetTouch(0).position
                                      : engine::Vector2(engine::Input::MousePosition());
  area->SetAnchoredPosition(pointer);
}

}  // namespace game
