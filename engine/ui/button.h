#pragma once
// A button: a click (press and release over it) runs `onClick` while it is interactable. The
// calls receive the button itself as their argument, so an operation taking a Button* learns
// which button was pressed.
#include "engine/ui/selectable.h"

namespace engine::ui {

class Button final : public Selectable, public IPointerClickHandler {
  RC_COMPONENT(Button)

 public:
  Event onClick;

  void Describe(Fields& f) override;
  // Runs onClick as a click would (nothing when not interactable or not active).
  void Press();
  void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace engine::ui
