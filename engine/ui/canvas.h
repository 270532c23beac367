#pragma once
// A canvas: the root of a tree of widgets drawn over the 3D picture in screen space. Its
// rectangle covers the screen; its scale (from a CanvasScaler beside it, else `scaleFactor`)
// turns canvas units into pixels. Canvases draw in `sortingOrder` (higher on top, ties in the
// order they were enabled); inside one, objects draw parent first and children in sibling
// order, so later siblings cover earlier ones. Disabling the component hides the tree and
// takes it out of pointer hits. A canvas inside another is part of its parent's tree.
#include "engine/core/core.h"
#include "engine/ui/ui_types.h"

namespace engine::ui {

class RectTransform;
void InvalidateUiNode(GameObject& object);

enum class RenderMode {
  ScreenSpaceOverlay,
  ScreenSpaceCamera,
  WorldSpace
};
RC_ENUM_NAMES(RenderMode, "ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace")

class Canvas final : public Component {
  RC_COMPONENT(Canvas)

 public:
  // Only screen-space overlay is drawn; the other modes are drawn as overlays too (logged once).
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  // Canvas units to pixels when there is no CanvasScaler.
  float scaleFactor = 1.0f;

  void Describe(Fields& f) override;

  // The scale used by the last layout (pixels per canvas unit).
  float ScaleFactor() const { return appliedScale_; }
  bool IsRootCanvas() const;
  // The outermost enabled canvas above this one (itself when it is a root).
  Canvas* RootCanvas();
  RectTransform* rectTransform() const;

  // Lays every canvas out now (positions of widgets read right after).
  static void ForceUpdateCanvases();

  // Set by the layout pass.
  void SetAppliedScale(float scale) { appliedScale_ = scale; }
  // Order among canvases with the same sorting order.
  unsigned long long EnableSerial() const { return enableSerial_; }

 protected:
  void Awake() override;
  void OnDestroy() override { InvalidateUiNode(gameObject()); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  float appliedScale_ = 1.0f;
  unsigned long long enableSerial_ = 0;
};

}  // namespace engine::ui
