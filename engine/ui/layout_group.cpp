/*
 * Measures the active children of an object and places them in a row or a column, one axis at a
 * time. Sizes and ArrangeAlong both build on Children, ChildSizes and Totals, so the space a group
 * asks for and the space it hands out come from the same sums. Arranging then writes anchors,
 * positions and sizes straight into the children, axis 0 before axis 1.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace engine::ui {

RC_REGISTER_COMPONENT(HorizontalLayoutGroup);
RC_REGISTER_COMPONENT(VerticalLayoutGroup);

void HorizontalOrVerticalLayoutGroup::Describe(Fields& f) {
  f.Field("padding", padding);
  f.Field("spacing", spacing);
  f.Field("childAlignment", childAlignment);
  f.Field("childControlWidth", childControlWidth);
  f.Field("childControlHeight", childControlHeight);
  f.Field("childForceExpandWidth", childForceExpandWidth);
  f.Field("childForceExpandHeight", childForceExpandHeight);
  f.Field("reverseArrangement", reverseArrangement);
  f.Method("SetSpacing", &HorizontalOrVerticalLayoutGroup::SetSpacing);
}

// The reference is to a member that is refilled once a pass with another number asks, so use it
// only within the current pass.
const std::vector<RectTransform*>& HorizontalOrVerticalLayoutGroup::Children(LayoutCache& cache) {
  // A pass changes no object's activity, so one listing serves both axes and the arrangement.
  if (childrenPass_ == cache.Pass()) return children_;
  childrenPass_ = cache.Pass();
  std::vector<RectTransform*>& out = children_;
  out.clear();
  for (Transform* child : transform().Children()) {
    GameObject& go = child->gameObject();
    if (!go.ActiveSelf()) continue;
    if (auto* rt = go.GetComponent<RectTransform>(); rt && TakesPartInLayout(*rt))
      out.push_back(rt);
  }
  // Reversed once for measuring and placing alike: A, B, C becomes C, B, A, still laid from the
  // left or top edge.
  if (reverseArrangement) std::reverse(out.begin(), out.end());
  return out;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::Sizes(int axis, LayoutCache& cache) {
  return Totals(axis, cache, Children(cache));
}

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis,
                                                        LayoutCache& cache) const {
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  LayoutSizes s;
  if (control) {
    s = cache.Sizes(child, axis);
  } else {
    s.min = s.preferred = child.sizeDelta[axis];
    s.flexible = 0;
  }
  // Raises the weight to at least 1 rather than adding to it: a child with weight 3 keeps 3, one
  // with 0 gets 1.
  if (expand) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

// Padding is included. Along the line, minimums 20 and 30 with spacing 5 and padding 10 give 10 +
// 25 + 35 - 5 = 65; across it the larger child decides, 30 + 10 = 40.
LayoutSizes HorizontalOrVerticalLayoutGroup::Totals(
    int axis, LayoutCache& cache, const std::vector<RectTransform*>& children) const {
  const float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
  const bool across = IsVertical() != (axis == 1);  // the axis the children do not line up on
  LayoutSizes total{pad, pad, 0};
  for (RectTransform* child : children) {
    const LayoutSizes s = ChildSizes(*child, axis, cache);
    if (across) {
      total.min = std::max(total.min, s.min + pad);
      total.preferred = std::max(total.preferred, s.preferred + pad);
      total.flexible = std::max(total.flexible, s.flexible);
    } else {
      total.min += s.min + spacing;
      total.preferred += s.preferred + spacing;
      total.flexible += s.flexible;
    }
  }
  if (!across && !children.empty()) {
    total.min -= spacing;
    total.preferred -= spacing;
  }
  // Keeps the preferred total from falling below the minimum, as ArrangeAlong interpolates over
  // the range between them.
  total.preferred = std::max(total.min, total.preferred);
  return total;
}

float HorizontalOrVerticalLayoutGroup::AlignmentOn(int axis) const {
  return axis == 0 ? AnchorFractionX(childAlignment) : AnchorFractionFromTop(childAlignment);
}

// With padding 10 on both sides, 100 required, 200 available and an alignment of 0.5, the start is
// 10 + (200 - 120) * 0.5 = 50.
float HorizontalOrVerticalLayoutGroup::StartOffset(int axis, float requiredWithoutPadding,
                                                   const UiRect& rect) const {
  const float required =
      requiredWithoutPadding + (axis == 0 ? padding.Horizontal() : padding.Vertical());
  const float available = axis == 0 ? rect.width : rect.height;
  return (axis == 0 ? padding.left : padding.top) + (available - required) * AlignmentOn(axis);
}

namespace {
// Places a child `inset` from the parent's left (axis 0) or top (axis 1) edge.
void PlaceChild(RectTransform& child, int axis, float inset, float size) {
  child.anchorMin[axis] = child.anchorMax[axis] = axis == 0 ? 0.0f : 1.0f;
  child.sizeDelta[axis] = size;
  // Positions count upwards from the top anchor on axis 1, hence the minus signs: inset 10, size
  // 40 and pivot 0.5 give 30 on axis 0 and -30 on axis 1.
  child.anchoredPosition[axis] =
      axis == 0 ? inset + size * child.pivot[axis] : -inset - size * (1.0f - child.pivot[axis]);
}
}  // namespace

void HorizontalOrVerticalLayoutGroup::ArrangeAlong(int axis, const UiRect& rect,
                                                   const std::vector<RectTransform*>& children,
                                                   LayoutCache& cache) {
  const float size = axis == 0 ? rect.width : rect.height;
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
  const float alignment = AlignmentOn(axis);
  const bool across = IsVertical() != (axis == 1);
  if (across) {
    const float inner = size - pad;
    for (RectTransform* child : children) {
      const LayoutSizes s = ChildSizes(*child, axis, cache);
      // Across the line each child is fitted on its own. With size 200 and padding 20, a child
      // with minimum 50 and preferred 100 gets 100, or the whole 180 if it is flexible.
      const float required =
          std::clamp(inner, s.min, s.flexible > 0 ? std::max(s.min, size) : s.preferred);
      const float start = StartOffset(axis, required, rect);
      if (control)
        PlaceChild(*child, axis, start, required);
      else
        PlaceChild(*child, axis, start + (required - child->sizeDelta[axis]) * alignment,
                   child->sizeDelta[axis]);
    }
    return;
  }
  const LayoutSizes total = Totals(axis, cache, children);
  float pos = axis == 0 ? padding.left : padding.top;
  float flexibleShare = 0;
  const float surplus = size - total.preferred;
  // Space beyond the preferred total shifts the whole block by the alignment when no child is
  // flexible; otherwise it is split by weight: 100 left over with weights 1 and 3 makes a share of
  // 25, so 25 and 75. StartOffset adds the padding itself, so it is taken off first.
  if (surplus > 0) {
    if (total.flexible == 0)
      pos = StartOffset(axis, total.preferred - pad, rect);
    else
      flexibleShare = surplus / total.flexible;
  }
  // Size 150 between totals of 100 and 200 gives 0.5, putting each child halfway between its own
  // minimum and preferred size. Below the minimum total it stays 0 and the children run past the
  // edge. Equal totals skip the division by zero.
  const float minToPreferred =
      total.min != total.preferred
          ? Math::Clamp01((size - total.min) / (total.preferred - total.min))
          : 0.0f;
  for (RectTransform* child : children) {
    const LayoutSizes s = ChildSizes(*child, axis, cache);
    const float childSize =
        Math::LerpUnclamped(s.min, s.preferred, minToPreferred) + s.flexible * flexibleShare;
    if (control)
      PlaceChild(*child, axis, pos, childSize);
    else
      PlaceChild(*child, axis, pos + (childSize - child->sizeDelta[axis]) * alignment,
                 child->sizeDelta[axis]);
    // Steps by the slot, not by the child's own size, so an uncontrolled child does not shift the
    // ones after it.
    pos += childSize + spacing;
  }
}

void HorizontalOrVerticalLayoutGroup::ArrangeChildren(const UiRect& rect, LayoutCache& cache) {
  const std::vector<RectTransform*>& children = Children(cache);
  for (RectTransform* child : children)
    child->AdoptTransformMove();
  ArrangeAlong(0, rect, children, cache);
  ArrangeAlong(1, rect, children, cache);
}

}  // namespace engine::ui
