#pragma once
// Scales a canvas to the screen, so that one layout reads well on a phone-shaped and a
// desktop-shaped window:
// - ConstantPixelSize: `scaleFactor` pixels per canvas unit.
// - ScaleWithScreenSize: the canvas behaves as if the screen had `referenceResolution`;
//   MatchWidthOrHeight blends (on a log scale) between fitting the width (0) and the height
//   (1); Expand shows at least the reference area, Shrink at most.
// - ConstantPhysicalSize: no screen density is known here, so it acts as ConstantPixelSize.
#include "engine/core/core.h"

namespace engine::ui {

enum class ScaleMode {
  ConstantPixelSize,
  ScaleWithScreenSize,
  ConstantPhysicalSize
};
RC_ENUM_NAMES(ScaleMode, "ConstantPixelSize", "ScaleWithScreenSize", "ConstantPhysicalSize")
enum class ScreenMatchMode {
  MatchWidthOrHeight,
  Expand,
  Shrink
};
RC_ENUM_NAMES(ScreenMatchMode, "MatchWidthOrHeight", "Expand", "Shrink")

class CanvasScaler final : public Component {
  RC_COMPONENT(CanvasScaler)

 public:
  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1.0f;
  Vector2 referenceResolution{800, 600};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.0f;  // 0 width .. 1 height

  void Describe(Fields& f) override;

  // Pixels per canvas unit on a screen of this size; a bad reference size or factor logs once
  // and gives 1.
  float ScaleFor(Vector2 screenPixels) const;

 private:
  mutable bool warned_ = false;
};

}  // namespace engine::ui
