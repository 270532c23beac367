/*
 * Pointer clicks and direct calls share one path, so the active and interactable checks hold for
 * both before the event runs.
 */
#include "engine/ui/button.h"

namespace engine::ui {

RC_REGISTER_COMPONENT(Button);

void Button::Describe(Fields& f) {
  Selectable::Describe(f);
  f.Field("onClick", onClick);
  f.Method("Press", &Button::Press);
}

void Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke(static_cast<Object*>(this));
}

void Button::OnPointerClick(const PointerEventData&) {
  Press();
}

}  // namespace engine::ui
