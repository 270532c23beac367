#include "engine/ui/canvas_walk.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

namespace {
// parentWorld * TRS(position, rotation, scale). Widgets are rarely rotated or scaled: for those
// the product is the parent's matrix moved by the position, a tenth of the arithmetic.
Matrix4 ChildWorld(const Matrix4& parentWorld, const Transform& t) {
  const Vector3& p = t.LocalPosition();
  const Quaternion& r = t.LocalRotation();
  const Vector3& s = t.LocalScale();
  if (r.w == 1.0f && r.x == 0.0f && r.y == 0.0f && r.z == 0.0f && s.x == 1.0f && s.y == 1.0f &&
      s.z == 1.0f) {
    Matrix4 m = parentWorld;
    m[3] = parentWorld[0] * p.x + parentWorld[1] * p.y + parentWorld[2] * p.z + parentWorld[3];
    return m;
  }
  return parentWorld * TRS(p, r, s);
}
}  // namespace

void CanvasWalk::Begin() {
  used_ = 0;
  fitted_ = false;
  clips_.clear();
}

void CanvasWalk::Finish() {
  // Entries past the last used one stay allocated for later passes, their handles dropped.
  for (std::size_t i = used_; i < entries_.size(); ++i)
    entries_[i].graphic.Reset();
}

void CanvasWalk::Walk(Canvas& root, Vector2 screen, bool advanceFades) {
  cache_.Clear();
  advanceFades_ = advanceFades;
  deltaTime_ = Time::DeltaTime();
  unscaledDeltaTime_ = Time::UnscaledDeltaTime();
  GameObject& go = root.gameObject();
  RectTransform* rt = root.rectTransform();
  if (!rt || !go.ActiveInHierarchy()) return;
  float scale = root.scaleFactor > 0 && std::isfinite(root.scaleFactor) ? root.scaleFactor : 1.0f;
  if (const CanvasScaler* scaler = go.GetComponent<CanvasScaler>(); scaler && scaler->IsEnabled())
    scale = scaler->ScaleFor(screen);
  root.SetAppliedScale(scale);
  const UiRect rect = rt->ApplyAsRoot(screen, scale);
  Process(go, rt, rect, root.transform().LocalToWorldMatrix(), GroupStateOf(go), -1);
}

void CanvasWalk::Visit(Transform& t, const Matrix4& parentWorld, const UiRect& parentRect,
                       GroupState group, int clip) {
  GameObject& go = t.gameObject();
  if (!go.ActiveSelf()) return;
  UiRect rect;
  RectTransform* rt = go.GetComponent<RectTransform>();
  if (!rt) {
    // A plain object in the tree: a zero-sized rectangle at its position.
    Process(go, nullptr, rect, ChildWorld(parentWorld, t), group, clip);
    return;
  }
  const UiNode& node = rt->Node();
  if (const Canvas* nested = node.canvas.Get(); nested && !nested->IsEnabled()) return;
  rt->AdoptTransformMove();
  if (ContentSizeFitter* fit = Enabled(node.fitter)) {
    // The parent's layout group has placed this rectangle by the size fitted last time: when
    // the content asks for another, the group must place it again. (A group that drives the
    // size itself writes its own size back each pass; that is no change of content.)
    if (fit->Fit(*rt, parentRect, cache_)) fitted_ = true;
  }
  rect = rt->ApplyLayout(parentRect);
  // The fitter and layout may have moved it: the world matrix uses the position just written.
  Process(go, rt, rect, ChildWorld(parentWorld, t), group, clip);
}

void CanvasWalk::Process(GameObject& go, RectTransform* rt, const UiRect& rect,
                         const Matrix4& world, GroupState group, int clip) {
  UiNode plain;
  if (!rt) {
    plain.group.Reset(go.GetComponent<CanvasGroup>());
    plain.graphic.Reset(go.GetComponent<Graphic>());
  }
  const UiNode& node = rt ? rt->Node() : plain;
  if (const CanvasGroup* g = Enabled(node.group)) group = Combine(group, *g);
  if (Enabled(node.mask)) {
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    const Vector2 corners[4] = {
        rect.Min(), {rect.x + rect.width, rect.y}, rect.Max(), {rect.x, rect.y + rect.height}};
    for (const Vector2& c : corners) {
      const Vector2 p{world * Vector4(c, 0.0f, 1.0f)};
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    if (clip >= 0) {
      const render::Rect& outer = clips_[static_cast<std::size_t>(clip)];
      lo = glm::max(lo, Vector2(outer.x, outer.y));
      hi = glm::min(hi, Vector2(outer.x + outer.width, outer.y + outer.height));
    }
    clips_.push_back({lo.x, lo.y, std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)});
    clip = static_cast<int>(clips_.size()) - 1;
  }
  if (Graphic* graphic = Enabled(node.graphic)) {
    if (advanceFades_) graphic->TickFade(deltaTime_, unscaledDeltaTime_);
    // The list is rewritten in place: a graphic drawn where it was last pass keeps its handle,
    // which spares taking and dropping a reference to it every frame.
    if (used_ == entries_.size()) entries_.emplace_back();
    DrawEntry& e = entries_[used_++];
    if (e.graphic.Get() != graphic) e.graphic.Reset(graphic);
    e.world = world;
    e.rect = rect;
    e.alpha = group.alpha;
    e.hittable = graphic->raycastTarget && group.blocksRaycasts;
    e.clip = clip;
  }
  if (auto* layout = Enabled(node.layout)) layout->ArrangeChildren(rect, cache_);
  Transform& t = go.transform();
  for (Transform* child : t.Children())
    Visit(*child, world, rect, group, clip);
}

bool CanvasWalk::Hits(const DrawEntry& e, Vector2 screen) const {
  if (!e.hittable) return false;
  const Graphic* g = e.graphic.Get();
  if (!g || !g->IsActiveAndEnabled()) return false;
  if (e.clip >= 0) {
    const render::Rect& c = clips_[static_cast<std::size_t>(e.clip)];
    if (!c.Contains({screen.x, screen.y})) return false;
  }
  Vector2 local;
  return ScreenToPlane(e.world, screen, local) && e.rect.Contains(local);
}

GameObject* CanvasWalk::Raycast(Vector2 screen) const {
  for (std::size_t i = used_; i-- > 0;)
    if (Hits(entries_[i], screen)) return &entries_[i].graphic->gameObject();
  return nullptr;
}

std::vector<GameObject*> CanvasWalk::RaycastAll(Vector2 screen) const {
  std::vector<GameObject*> out;
  for (std::size_t i = used_; i-- > 0;)
    if (Hits(entries_[i], screen)) out.push_back(&entries_[i].graphic->gameObject());
  return out;
}

}  // namespace engine::ui
