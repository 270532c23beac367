#pragma once
// Lays the active children of an object out in a row (HorizontalLayoutGroup) or a column
// (VerticalLayoutGroup), top to bottom and left to right, inside `padding`, `spacing` apart.
//
// With childControlWidth/Height the group sets the children's sizes from their minimum,
// preferred and flexible sizes (see LayoutElement); otherwise it keeps their sizes and only
// places them. childForceExpandWidth/Height gives every child a share of the space left over.
// `childAlignment` places the children when they need less space than there is. The group
// drives the children's anchors (to its top-left), positions and controlled sizes every layout
// pass; a child with a LayoutElement that ignores layout is left alone.
#include "engine/core/core.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/ui_types.h"

namespace engine::ui {

class RectTransform;

class HorizontalOrVerticalLayoutGroup : public Component, public ILayoutElement {
 public:
  RectOffset padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool reverseArrangement = false;

  void Describe(Fields& f) override;
  void SetSpacing(float value) { spacing = value; }

  virtual bool IsVertical() const = 0;

  // Sets the children's rectangles inside `rect` (this object's rectangle).
  void ArrangeChildren(const UiRect& rect, LayoutCache& cache);

  float MinSize(int axis, LayoutCache& cache) override { return Sizes(axis, cache).min; }
  float PreferredSize(int axis, LayoutCache& cache) override {
    return Sizes(axis, cache).preferred;
  }
  float FlexibleSize(int axis, LayoutCache& cache) override { return Sizes(axis, cache).flexible; }
  LayoutSizes Sizes(int axis, LayoutCache& cache) override;

 protected:
  void Awake() override { InvalidateUiNode(gameObject()); }
  void OnDestroy() override { InvalidateUiNode(gameObject()); }

 private:
  // The children that take part, in arrangement order, listed once per layout pass.
  const std::vector<RectTransform*>& Children(LayoutCache& cache);
  LayoutSizes ChildSizes(RectTransform& child, int axis, LayoutCache& cache) const;
  LayoutSizes Totals(int axis, LayoutCache& cache,
                     const std::vector<RectTransform*>& children) const;
  void ArrangeAlong(int axis, const UiRect& rect, const std::vector<RectTransform*>& children,
                    LayoutCache& cache);
  float StartOffset(int axis, float requiredWithoutPadding, const UiRect& rect) const;
  float AlignmentOn(int axis) const;

  // Kept between passes so listing the children allocates nothing once it has grown.
  std::vector<RectTransform*> children_;
  unsigned childrenPass_ = 0;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
  RC_COMPONENT(HorizontalLayoutGroup)

 public:
  bool IsVertical() const override { return false; }
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
  RC_COMPONENT(VerticalLayoutGroup)

 public:
  bool IsVertical() const override { return true; }
};

}  // namespace engine::ui
