/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle and a Transform
 * position. The arithmetic sits in one pure function; Rect() works up the parent chain on demand,
 * while Refresh pushes positions down through the descendants. The position last written to the
 * Transform is remembered, so a move made by other code shows up as a difference and can be folded
 * into the anchored position. That folding has to come before a new position is written, or the
 * move is lost.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask_2d.h"

namespace engine::ui {

RC_REGISTER_COMPONENT(RectTransform);

Placement PlaceRect(const UiRect& parentRect, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                    Vector2 anchoredPosition, Vector2 sizeDelta) {
  // Parent at (-100, -50) sized 200 x 100, anchors (0, 0) and (1, 0), pivot (0.5, 0), position (0,
  // 10), size delta (-20, 30): lo is (-100, -50), hi is (100, -50), the size is 180 x 30 and the
  // pivot lands at (0, -40).
  const Vector2 parentMin = parentRect.Min();
  const Vector2 parentSize = parentRect.Size();
  const Vector2 lo = parentMin + anchorMin * parentSize;
  const Vector2 hi = parentMin + anchorMax * parentSize;
  const Vector2 size = (hi - lo) + sizeDelta;
  Placement p;
  p.pivotPosition = lo + (hi - lo) * pivot + anchoredPosition;
  p.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  return p;
}

bool ScreenToPlane(const Matrix4& m, Vector2 screen, Vector2& local) {
  // screen = c0 * x + c1 * y + c3 (x and y of the columns; z is dropped: an orthographic view).
  const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
  // The determinant nears zero when the plane is edge-on or scaled flat; `local` is then left
  // untouched.
  const float det = a * d - b * c;
  if (std::abs(det) < 1e-12f) return false;
  const float rx = screen.x - m[3][0], ry = screen.y - m[3][1];
  local = {(d * rx - b * ry) / det, (-c * rx + a * ry) / det};
  return true;
}

const UiNode& RectTransform::Node() const {
  // Absent components are cached as well, so one added later goes unnoticed until InvalidateUiNode
  // is called for its object.
  if (!nodeValid_) {
    const GameObject& go = gameObject();
    node_.canvas.Reset(go.GetComponent<Canvas>());
    node_.fitter.Reset(go.GetComponent<ContentSizeFitter>());
    node_.group.Reset(go.GetComponent<CanvasGroup>());
    node_.mask.Reset(go.GetComponent<RectMask2D>());
    Graphic* graphic = go.GetComponent<Graphic>();
    node_.graphic.Reset(graphic);
    node_.graphicSizes = dynamic_cast<ILayoutElement*>(graphic);
    node_.layout.Reset(go.GetComponent<HorizontalOrVerticalLayoutGroup>());
    node_.element.Reset(go.GetComponent<LayoutElement>());
    nodeValid_ = true;
  }
  return node_;
}

void InvalidateUiNode(GameObject& object) {
  if (RectTransform* rt = object.GetComponent<RectTransform>()) rt->InvalidateNode();
}

void RectTransform::Describe(Fields& f) {
  f.Field("anchorMin", anchorMin);
  f.Field("anchorMax", anchorMax);
  f.Field("pivot", pivot);
  f.Field("anchoredPosition", anchoredPosition);
  f.Field("sizeDelta", sizeDelta);
  f.Property<Vector2>(
      "offsetMin", [this] { return OffsetMin(); }, [this](Vector2 v) { SetOffsetMin(v); });
  f.Property<Vector2>(
      "offsetMax", [this] { return OffsetMax(); }, [this](Vector2 v) { SetOffsetMax(v); });
  f.Property<Vector2>(
      "size", [this] { return Rect().Size(); },
      [this](Vector2 v) {
        SetSizeWithCurrentAnchors(Axis::Horizontal, v.x);
        SetSizeWithCurrentAnchors(Axis::Vertical, v.y);
      });
}

// With an empty parent rectangle the anchors have no effect, and the size delta alone gives the
// size.
UiRect RectTransform::ParentRect() const {
  const Transform* parent = transform().Parent();
  if (!parent) return {};
  const RectTransform* p = parent->gameObject().GetComponent<RectTransform>();
  return p ? p->Rect() : UiRect{};
}

void RectTransform::Compute(const UiRect& parentRect, Vector2& pivotPosition, UiRect& rect) const {
  Placement p = PlaceRect(parentRect, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta);
  pivotPosition = p.pivotPosition;
  rect = p.rect;
}

// Recurses through ParentRect until a parent has no RectTransform, so the cost grows with depth
// and field changes not yet laid out are already included.
UiRect RectTransform::Rect() const {
  Vector2 position;
  UiRect rect;
  Compute(ParentRect(), position, rect);
  return rect;
}

std::array<Vector3, 4> RectTransform::LocalCorners() const {
  const UiRect r = Rect();
  return {Vector3{r.x, r.y, 0}, Vector3{r.x, r.y + r.height, 0},
          Vector3{r.x + r.width, r.y + r.height, 0}, Vector3{r.x + r.width, r.y, 0}};
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
  std::array<Vector3, 4> corners = LocalCorners();
  const Matrix4 m = transform().LocalToWorldMatrix();
  for (Vector3& c : corners)
    c = Vector3(m * Vector4(c, 1.0f));
  return corners;
}

// The upper-right corner must stay put, so the size shrinks by the offset and the pivot takes its
// share of the move. With pivot 0.5, size delta 100 and position 0, offset min is -50; setting -30
// gives size delta 80 and position 10, and offset max is still 50.
void RectTransform::SetOffsetMin(Vector2 value) {
  AdoptTransformMove();
  const Vector2 offset = value - OffsetMin();
  sizeDelta -= offset;
  anchoredPosition += offset * (Vector2(1, 1) - pivot);
  Refresh();
}

// Mirror of SetOffsetMin: the lower-left corner stays, and the pivot moves by its own fraction of
// the growth.
void RectTransform::SetOffsetMax(Vector2 value) {
  AdoptTransformMove();
  const Vector2 offset = value - OffsetMax();
  sizeDelta += offset;
  anchoredPosition += offset * pivot;
  Refresh();
}

// An absolute position replaces any pending Transform move, so unlike in the other setters nothing
// is adopted first.
void RectTransform::SetAnchoredPosition(Vector2 value) {
  anchoredPosition = value;
  Refresh();
}

// Adopting first keeps a pending move, which the write in Refresh would otherwise erase.
void RectTransform::SetSizeDelta(Vector2 value) {
  AdoptTransformMove();
  sizeDelta = value;
  Refresh();
}

void RectTransform::SetAnchorMin(Vector2 value) {
  AdoptTransformMove();
  anchorMin = value;
  Refresh();
}

void RectTransform::SetAnchorMax(Vector2 value) {
  AdoptTransformMove();
  anchorMax = value;
  Refresh();
}

// The anchored position is kept, so the rectangle shifts: with point anchors, going from pivot x
// 0.5 to 0 puts the left edge where the centre was.
void RectTransform::SetPivot(Vector2 value) {
  AdoptTransformMove();
  pivot = value;
  Refresh();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  AdoptTransformMove();
  const int i = axis == Axis::Horizontal ? 0 : 1;
  const UiRect parent = ParentRect();
  const float parentSize = i == 0 ? parent.width : parent.height;
  // Solves the size rule of PlaceRect for the delta: a parent 400 wide, anchors 0.25 and 0.75 and
  // a wanted size of 150 give 150 - 200 = -50.
  sizeDelta[i] = size - parentSize * (anchorMax[i] - anchorMin[i]);
  Refresh();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  AdoptTransformMove();
  const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
  const float anchor = fromEnd ? 1.0f : 0.0f;
  anchorMin[i] = anchor;
  anchorMax[i] = anchor;
  sizeDelta[i] = size;
  // Right edge, inset 10, size 100, pivot 0.5: the position is -10 - 50 = -60, so the rectangle
  // spans -110 to -10 from that edge. The other axis is left as it was.
  anchoredPosition[i] = fromEnd ? -inset - size * (1.0f - pivot[i]) : inset + size * pivot[i];
  Refresh();
}

bool RectTransform::ScreenPointToLocal(Vector2 screen, Vector2& local) const {
  return ScreenToPlane(transform().LocalToWorldMatrix(), screen, local);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  Vector2 local;
  return ScreenPointToLocal(screen, local) && Rect().Contains(local);
}

// Before the first write there is no baseline to compare with, so nothing happens. If layout wrote
// x = 10 and other code set 25, the anchored x grows by 15; the baseline moves along, so a second
// call adds nothing.
void RectTransform::AdoptTransformMove() {
  if (!hasWritten_) return;
  const Vector3 lp = transform().LocalPosition();
  if (lp.x != written_.x || lp.y != written_.y) {
    anchoredPosition += Vector2(lp.x - written_.x, lp.y - written_.y);
    written_ = {lp.x, lp.y};
  }
}

void RectTransform::WriteLocalPosition(Vector2 position) {
  const Vector3 lp = transform().LocalPosition();
  // Only real changes are written: every write bumps the Transform's version, which physics
  // and rendering watch.
  if (lp.x != position.x || lp.y != position.y)
    transform().SetLocalPosition({position.x, position.y, lp.z});
  written_ = position;
  hasWritten_ = true;
}

// Writes over the Transform without looking for a pending move; a caller that wants to keep one
// runs AdoptTransformMove first.
UiRect RectTransform::ApplyLayout(const UiRect& parentRect) {
  Vector2 position;
  UiRect rect;
  Compute(parentRect, position, rect);
  WriteLocalPosition(position);
  return rect;
}

// The screen overrides whatever the placement fields held. 1920 x 1080 pixels at scale 1.5 give a
// rectangle of 1280 x 720 units centred on pixel (960, 540). `scale` must not be zero.
UiRect RectTransform::ApplyAsRoot(Vector2 screen, float scale) {
  anchorMin = {0, 0};
  anchorMax = {0, 0};
  pivot = {0.5f, 0.5f};
  sizeDelta = screen / scale;
  anchoredPosition = screen * 0.5f;
  Transform& t = transform();
  const Vector3 centre{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
  if (t.Position() != centre) t.SetPosition(centre);
  if (t.Rotation() != Quat::Identity()) t.SetRotation(Quat::Identity());
  Vector3 parentScale{1, 1, 1};
  if (const Transform* parent = t.Parent()) parentScale = parent->LossyScale();
  // Dividing by the parent's scale cancels it, so the canvas ends up at `scale` in x and y, and at
  // 1 in z.
  const Vector3 local{scale / parentScale.x, scale / parentScale.y, 1.0f / parentScale.z};
  if (t.LocalScale() != local) t.SetLocalScale(local);
  // Read back because the local position depends on the parent; as the new baseline it keeps this
  // placement from being taken for a move.
  const Vector3 lp = t.LocalPosition();
  written_ = {lp.x, lp.y};
  hasWritten_ = true;
  return {-sizeDelta.x * 0.5f, -sizeDelta.y * 0.5f, sizeDelta.x, sizeDelta.y};
}

namespace {
// Works top-down, since each child is placed inside its parent's finished rectangle.
void RefreshChildren(const Transform& t, const UiRect& rect) {
  for (Transform* child : t.Children()) {
    if (auto* rt = child->gameObject().GetComponent<RectTransform>()) {
      rt->AdoptTransformMove();
      RefreshChildren(*child, rt->ApplyLayout(rect));
    } else {
      // An object without a rectangle is still walked through; rectangles below it get an empty
      // parent, as in ParentRect.
      RefreshChildren(*child, {});
    }
  }
}
}  // namespace

void RectTransform::Refresh() {
  const Transform* parent = transform().Parent();
  const bool parentHasRect = parent && parent->gameObject().GetComponent<RectTransform>();
  // A root canvas is placed by its canvas, not by anchors.
  if (!parentHasRect && Node().canvas) {
    RefreshChildren(transform(), Rect());
    return;
  }
  RefreshChildren(transform(), ApplyLayout(ParentRect()));
}

}  // namespace engine::ui
