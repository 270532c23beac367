/*
 * Maps pointer events and the interactable flags to one visual state and tints the target graphic
 * to match. The handlers record whether the pointer is inside and down, CurrentState derives the
 * state from that, and ApplyState shows it. A check each frame compares the derived state with the
 * one last shown.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

void Selectable::Describe(Fields& f) {
  f.Field("interactable", interactable);
  f.Field("transition", transition);
  f.Field("colors", colors);
  f.Field("targetGraphic", targetGraphic);
  f.Method("SetInteractable", &Selectable::SetInteractable);
}

bool Selectable::IsInteractable() const {
  return interactable && GroupStateOf(gameObject()).interactable;
}

SelectionState Selectable::CurrentState() const {
  // The order is the priority: a press still shows as pressed after the pointer has left, and
  // disabled wins over both.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::ApplyState(SelectionState state, bool instant) {
  // Recorded even when nothing gets tinted; otherwise LateUpdate would see a difference every
  // frame.
  shown_ = state;
  Graphic* g = targetGraphic.Get();
  if (transition != Transition::ColorTint || !g) return;
  Color c = colors.normalColor;
  switch (state) {
    case SelectionState::Highlighted:
      c = colors.highlightedColor;
      break;
    case SelectionState::Pressed:
      c = colors.pressedColor;
      break;
    case SelectionState::Disabled:
      c = colors.disabledColor;
      break;
    case SelectionState::Normal:
      break;
  }
  const float k = colors.colorMultiplier;
  g->CrossFadeColor({c.r * k, c.g * k, c.b * k, c.a * k}, instant ? 0.0f : colors.fadeDuration,
                    true, true);
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic.Reset(GetComponent<Graphic>());
}

void Selectable::OnEnable() {
  ApplyState(CurrentState(), true);
}

void Selectable::OnDisable() {
  // Flags left set would show the widget pressed or highlighted when it is enabled again.
  pointerInside_ = pointerDown_ = false;
  if (Graphic* g = targetGraphic.Get(); g && transition == Transition::ColorTint)
    g->SetTint(Color::White());
  shown_ = SelectionState::Normal;
}

void Selectable::LateUpdate() {
  // Catches changes no event announces: `interactable` or a canvas group switched by code.
  const SelectionState now = CurrentState();
  if (now != shown_) ApplyState(now, false);
}

void Selectable::OnPointerDown(const PointerEventData&) {
  // A press is ignored while disabled, but a release clears the flag in any state.
  if (!IsInteractable()) return;
  pointerDown_ = true;
  ApplyState(CurrentState(), false);
}

void Selectable::OnPointerUp(const PointerEventData&) {
  pointerDown_ = false;
  ApplyState(CurrentState(), false);
}

void Selectable::OnPointerEnter(const PointerEventData&) {
  pointerInside_ = true;
  ApplyState(CurrentState(), false);
}

void Selectable::OnPointerExit(const PointerEventData&) {
  pointerInside_ = false;
  ApplyState(CurrentState(), false);
}

}  // namespace engine::ui
