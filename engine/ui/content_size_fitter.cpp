#include "engine/ui/content_size_fitter.h"

#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

RC_REGISTER_COMPONENT(ContentSizeFitter);

void ContentSizeFitter::Fit(RectTransform& rect, const UiRect& parentRect, LayoutCache& cache) {
  for (int axis = 0; axis < 2; ++axis) {
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) continue;
    const LayoutSizes s = cache.Sizes(gameObject(), axis);
    const float size = mode == FitMode::MinSize ? s.min : s.preferred;
    const float parentSize = axis == 0 ? parentRect.width : parentRect.height;
    rect.sizeDelta[axis] = size - parentSize * (rect.anchorMax[axis] - rect.anchorMin[axis]);
  }
}

}  // namespace engine::ui
