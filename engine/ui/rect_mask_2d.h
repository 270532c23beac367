#pragma once
// Clips what is drawn below this object to its rectangle (the rectangle's screen bounding box,
// so a rotated mask clips to the box around it); pointer hits outside it pass through.
#include "engine/core/core.h"

namespace engine::ui {

void InvalidateUiNode(GameObject& object);

class RectMask2D final : public Component {
  RC_COMPONENT(RectMask2D)

 protected:
  void Awake() override { InvalidateUiNode(gameObject()); }
  void OnDestroy() override { InvalidateUiNode(gameObject()); }
};

}  // namespace engine::ui
