#pragma once
// Sizes its own rectangle to its content: the minimum or preferred size of what is on the object
// (a layout group's total, a text's or an image's size), per axis. Applied by every layout pass
// before the object's children are placed.
#include "engine/core/core.h"

namespace engine::ui {

void InvalidateUiNode(GameObject& object);

class LayoutCache;
struct UiRect;
class RectTransform;

enum class FitMode {
  Unconstrained,
  MinSize,
  PreferredSize
};
RC_ENUM_NAMES(FitMode, "Unconstrained", "MinSize", "PreferredSize")

class ContentSizeFitter final : public Component {
  RC_COMPONENT(ContentSizeFitter)

 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void Describe(Fields& f) override {
    f.Field("horizontalFit", horizontalFit);
    f.Field("verticalFit", verticalFit);
  }

  // Sets the size delta of `rect` so its size along each fitted axis is the content's, given the
  // parent's rectangle. True when that differs from what the last fit wrote (or on the first).
  bool Fit(RectTransform& rect, const UiRect& parentRect, LayoutCache& cache);

 protected:
  void Awake() override { InvalidateUiNode(gameObject()); }
  void OnDestroy() override { InvalidateUiNode(gameObject()); }

 private:
  Vector2 lastFit_{0, 0};
  bool fitted_ = false;
};

}  // namespace engine::ui
