#pragma once
// Sizes that layout groups and content size fitters ask of the widgets they arrange: for each
// axis a minimum, a preferred and a flexible size (the share of any space left over). A value
// below 0 means "no opinion". Several providers on one object (an image, a layout group, a
// LayoutElement; those are the providers asked) are resolved as: the highest priority with an
// opinion wins, the largest value among equals.
#include "engine/core/core.h"

namespace engine::ui {

class LayoutCache;
class RectTransform;
class SpriteLibrary;
void InvalidateUiNode(GameObject& object);

struct LayoutSizes {
  float min = 0, preferred = 0, flexible = 0;
};

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  // axis 0: width, 1: height. The cache holds this pass's answers for children.
  virtual float MinSize(int axis, LayoutCache& cache) = 0;
  virtual float PreferredSize(int axis, LayoutCache& cache) = 0;
  virtual float FlexibleSize(int axis, LayoutCache& cache) = 0;
  virtual int LayoutPriority() const { return 0; }
  // All three answers at once (a provider whose three come from one computation, such as a
  // layout group summing its children, overrides this to do it once).
  virtual LayoutSizes Sizes(int axis, LayoutCache& cache) {
    return {MinSize(axis, cache), PreferredSize(axis, cache), FlexibleSize(axis, cache)};
  }
};

// Explicit sizes for one widget, and a way to keep it out of its parent's layout group.
class LayoutElement final : public Component, public ILayoutElement {
  RC_COMPONENT(LayoutElement)

 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
  int layoutPriority = 1;

  void Describe(Fields& f) override;
  float MinSize(int axis, LayoutCache&) override { return axis == 0 ? minWidth : minHeight; }
  float PreferredSize(int axis, LayoutCache&) override {
    return axis == 0 ? preferredWidth : preferredHeight;
  }
  float FlexibleSize(int axis, LayoutCache&) override {
    return axis == 0 ? flexibleWidth : flexibleHeight;
  }
  int LayoutPriority() const override { return layoutPriority; }

 protected:
  void Awake() override { InvalidateUiNode(gameObject()); }
  void OnDestroy() override { InvalidateUiNode(gameObject()); }
};

// One layout pass's answers per object and axis, so nested groups ask each child once. The
// answers are kept on the rectangles themselves, stamped with the pass that computed them, so
// starting a pass costs nothing and asking costs no search.
class LayoutCache {
 public:
  // Resolved sizes of an object along an axis (see the rule above); preferred >= min. An object
  // without a rectangle has no providers: all zero.
  LayoutSizes Sizes(GameObject& object, int axis);
  LayoutSizes Sizes(RectTransform& rect, int axis);
  // Forgets every answer: the next pass asks the providers again.
  void Clear();
  // The sprites and fonts the sizes of pictures and texts are measured by (null: the current
  // UI system's).
  SpriteLibrary* Sprites() const { return sprites_; }
  void SetSprites(SpriteLibrary* sprites) { sprites_ = sprites; }
  // The current pass's number (never 0 once asked), for answers kept elsewhere.
  unsigned Pass() {
    if (pass_ == 0) Clear();
    return pass_;
  }

 private:
  unsigned pass_ = 0;
  SpriteLibrary* sprites_ = nullptr;
};

// Whether the object takes part in its parent's layout group.
bool TakesPartInLayout(const GameObject& object);
bool TakesPartInLayout(const RectTransform& rect);

}  // namespace engine::ui
