#pragma once
// One layout pass over a canvas tree, top down: each rectangle is computed from its parent's
// (after the content size fitter and the parent's layout group have set it), the Transform's
// local position is written, and every visible graphic is listed in drawing order with its
// world matrix, rectangle, group alpha and clip. Pointer hits and drawing both read that list,
// so what the player sees is what the pointer hits.
#include <optional>
#include <span>
#include <vector>

#include "engine/render/render_types.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/ui_types.h"

namespace engine::ui {

class Canvas;
class Graphic;
class RectTransform;
class SpriteLibrary;

struct DrawEntry {
  Ref<Graphic> graphic;
  Matrix4 world{1.0f};    // graphic space to screen pixels
  UiRect rect;            // the object's rectangle, graphic space
  float alpha = 1.0f;     // of the canvas groups above
  bool hittable = false;  // a raycast target not let through by a group
  int clip = -1;          // index into CanvasWalk::clips, -1 none
};

class CanvasWalk {
 public:
  // Starts a pass (entries from an earlier pass are dropped).
  void Begin();
  // Ends a pass begun with Begin, after the last Walk.
  void Finish();
  // Whether a content size fitter changed a size in this pass: the groups above it arranged
  // their children by the old size, and another pass settles them.
  bool SizesChanged() const { return fitted_; }
  // The sprites that pictures and texts are measured by.
  void SetSprites(SpriteLibrary* sprites) { cache_.SetSprites(sprites); }
  // Lays out one root canvas and lists its graphics. With `advanceFades` the graphics' colour
  // fades move on by the frame's time.
  void Walk(Canvas& root, Vector2 screen, bool advanceFades);

  // The topmost hittable graphic's object under a screen point, or null.
  GameObject* Raycast(Vector2 screen) const;
  // Every hittable graphic's object under the point, topmost first.
  std::vector<GameObject*> RaycastAll(Vector2 screen) const;

  std::span<const DrawEntry> Entries() const { return {entries_.data(), used_}; }
  const std::vector<render::Rect>& Clips() const { return clips_; }

 private:
  void Visit(Transform& t, const Matrix4& parentWorld, const UiRect& parentRect, GroupState group,
             int clip);
  void Process(GameObject& go, RectTransform* rt, const UiRect& rect, const Matrix4& world,
               GroupState group, int clip);
  bool Hits(const DrawEntry& e, Vector2 screen) const;

  std::vector<DrawEntry> entries_;  // [0, used_) belong to the current pass
  std::size_t used_ = 0;
  bool fitted_ = false;
  std::vector<render::Rect> clips_;
  LayoutCache cache_;
  bool advanceFades_ = false;
  float deltaTime_ = 0, unscaledDeltaTime_ = 0;
};

}  // namespace engine::ui
