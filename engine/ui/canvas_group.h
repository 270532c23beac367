#pragma once
// Settings for a whole subtree of widgets: `alpha` multiplies the opacity of everything below;
// `interactable` false makes the buttons, toggles and sliders below ignore the pointer (and
// show their disabled colour); `blocksRaycasts` false lets the pointer pass through everything
// below to what lies behind. Groups nest (alphas multiply, the flags combine with "and") until a
// group with `ignoreParentGroups`, which stops the groups above it from counting.
#include "engine/core/core.h"

namespace engine::ui {

void InvalidateUiNode(GameObject& object);

class CanvasGroup final : public Component {
  RC_COMPONENT(CanvasGroup)

 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  void Describe(Fields& f) override {
    f.Field("alpha", alpha);
    f.Field("interactable", interactable);
    f.Field("blocksRaycasts", blocksRaycasts);
    f.Field("ignoreParentGroups", ignoreParentGroups);
  }

 protected:
  void Awake() override { InvalidateUiNode(gameObject()); }
  void OnDestroy() override { InvalidateUiNode(gameObject()); }
};

// What the enabled groups above an object (the object included) allow.
struct GroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};
GroupState GroupStateOf(const GameObject& object);
// Folds one more group (closer to the object than `outer`) in.
GroupState Combine(const GroupState& outer, const CanvasGroup& group);

}  // namespace engine::ui
