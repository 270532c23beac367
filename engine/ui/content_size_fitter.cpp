/*
 * Sizes a rectangle to its content's minimum or preferred size on each constrained axis, and
 * reports whether the result differs from its previous fit, the first fit counting as a change.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

RC_REGISTER_COMPONENT(ContentSizeFitter);

bool ContentSizeFitter::Fit(RectTransform& rect, const UiRect& parentRect, LayoutCache& cache) {
  bool changed = false;
  for (int axis = 0; axis < 2; ++axis) {
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) continue;
    const LayoutSizes s = cache.Sizes(rect, axis);
    const float size = mode == FitMode::MinSize ? s.min : s.preferred;
    const float parentSize = axis == 0 ? parentRect.width : parentRect.height;
    // Anchors already span part of the parent: content 100 wide, stretched across a parent of 400,
    // needs -300.
    rect.sizeDelta[axis] = size - parentSize * (rect.anchorMax[axis] - rect.anchorMin[axis]);
    if (!fitted_ || rect.sizeDelta[axis] != lastFit_[axis]) changed = true;
    lastFit_[axis] = rect.sizeDelta[axis];
  }
  fitted_ = true;
  return changed;
}

}  // namespace engine::ui
