#pragma once
// The rectangle of a UI object, kept beside its Transform. The rectangle is placed inside the
// parent's rectangle by two anchors (fractions of the parent's size, 0..1 each axis), a pivot
// (the fraction of this rectangle that sits on the anchor point and that rotation and scale
// turn about), the anchored position (offset of the pivot from the anchor point, canvas units)
// and the size delta (this size minus the distance between the anchors).
//
// The Transform's local position is written from these values by the layout pass, so under a
// screen-space canvas a widget's world position is its pivot in screen pixels (y up, origin at
// the bottom-left). Code may also move the Transform (position or local position): the next
// layout turns that move into the anchored position. Rotation and scale of the Transform apply
// to drawing and to pointer hits.
//
// Fields written directly are applied by the next layout pass (each frame); the Set... methods
// apply at once, so the Transform's position reads right straight after.
#include <array>

#include "engine/core/core.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/ui_types.h"

namespace engine::ui {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class HorizontalOrVerticalLayoutGroup;
class LayoutElement;
class RectMask2D;

// The UI components beside a rectangle, looked up once and kept until one of them is added or
// destroyed (they tell the rectangle), so a layout pass does not search every object's
// components for each kind.
struct UiNode {
  Ref<Canvas> canvas;
  Ref<ContentSizeFitter> fitter;
  Ref<CanvasGroup> group;
  Ref<RectMask2D> mask;
  Ref<Graphic> graphic;
  Ref<HorizontalOrVerticalLayoutGroup> layout;
  Ref<LayoutElement> element;
  // The graphic as a layout size provider (texts, images), or null; valid while `graphic` is.
  ILayoutElement* graphicSizes = nullptr;
};

// A live, enabled component of a node, or null.
template <class T>
T* Enabled(const Ref<T>& r) {
  T* c = r.Get();
  return c && c->IsEnabled() && !c->IsBeingDestroyed() ? c : nullptr;
}

class RectTransform final : public Component {
  RC_COMPONENT(RectTransform)

 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};

  void Describe(Fields& f) override;

  // The rectangle in this object's own space, relative to the pivot, in canvas units (computed
  // from the parents' rectangles now).
  UiRect Rect() const;
  // The parent's rectangle in the parent's space; zero-sized when the parent has none.
  UiRect ParentRect() const;
  // Corners in world space (screen pixels under a screen-space canvas): bottom-left, top-left,
  // top-right, bottom-right.
  std::array<Vector3, 4> WorldCorners() const;
  std::array<Vector3, 4> LocalCorners() const;

  Vector2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  Vector2 OffsetMax() const { return anchoredPosition + sizeDelta * (Vector2(1, 1) - pivot); }
  void SetOffsetMin(Vector2 value);
  void SetOffsetMax(Vector2 value);

  void SetAnchoredPosition(Vector2 value);
  void SetSizeDelta(Vector2 value);
  void SetAnchorMin(Vector2 value);
  void SetAnchorMax(Vector2 value);
  void SetPivot(Vector2 value);
  // Makes the size along the axis `size` whatever the anchors are.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors the rectangle to one edge of the parent, `inset` from it, with the given size.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // The point of this rectangle's plane under a screen point, in this object's space; false
  // when the rectangle is seen edge-on.
  bool ScreenPointToLocal(Vector2 screen, Vector2& local) const;
  bool ContainsScreenPoint(Vector2 screen) const;

  // --- For the layout pass --------------------------------------------------------------------
  // Turns a move of the Transform made since the last layout into the anchored position.
  void AdoptTransformMove();
  // Computes the rectangle inside `parentRect`, writes the Transform's local position, and
  // returns the rectangle (in this object's space).
  UiRect ApplyLayout(const UiRect& parentRect);
  // A root canvas: centred on the screen at the given scale, covering it.
  UiRect ApplyAsRoot(Vector2 screenPixels, float scale);
  // Recomputes this rectangle and its descendants' positions now.
  void Refresh();

  const UiNode& Node() const;
  void InvalidateNode() { nodeValid_ = false; }

  // This rectangle's resolved layout sizes along an axis, if computed in layout pass `pass`.
  const LayoutSizes* CachedSizes(unsigned pass, int axis) const {
    return sizesPass_[axis] == pass ? &sizes_[axis] : nullptr;
  }
  void StoreSizes(unsigned pass, int axis, const LayoutSizes& sizes) {
    sizesPass_[axis] = pass;
    sizes_[axis] = sizes;
  }

 protected:
  void OnEnable() override { Refresh(); }

 private:
  // The pivot's position in the parent's space and this rectangle, from a parent rectangle.
  void Compute(const UiRect& parentRect, Vector2& pivotPosition, UiRect& rect) const;
  void WriteLocalPosition(Vector2 position);

  Vector2 written_{0, 0};  // local x, y last written by layout
  bool hasWritten_ = false;
  mutable UiNode node_;
  mutable bool nodeValid_ = false;
  unsigned sizesPass_[2] = {0, 0};
  LayoutSizes sizes_[2];
};

// Called by the UI components when they come to life or are destroyed.
void InvalidateUiNode(GameObject& object);

// The pure placement rule, shared by layout and tests: size and pivot position of a rectangle
// inside a parent rectangle.
struct Placement {
  Vector2 pivotPosition;  // in the parent's space
  UiRect rect;            // relative to the pivot
};
Placement PlaceRect(const UiRect& parentRect, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                    Vector2 anchoredPosition, Vector2 sizeDelta);

// Solves screen = matrix * (x, y, 0, 1) for (x, y), looking along z; false when degenerate.
bool ScreenToPlane(const Matrix4& localToWorld, Vector2 screen, Vector2& local);

}  // namespace engine::ui
