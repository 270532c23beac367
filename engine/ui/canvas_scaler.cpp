/*
 * Works out a canvas's pixels per unit from its own settings and the screen size. Unusable
 * settings give scale 1 and share a single warning per component, whichever setting was at fault
 * first.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

RC_REGISTER_COMPONENT(CanvasScaler);

void CanvasScaler::Describe(Fields& f) {
  f.Field("uiScaleMode", uiScaleMode);
  f.Field("scaleFactor", scaleFactor);
  f.Field("referenceResolution", referenceResolution);
  f.Field("screenMatchMode", screenMatchMode);
  f.Field("matchWidthOrHeight", matchWidthOrHeight);
}

float CanvasScaler::ScaleFor(Vector2 screen) const {
  auto bad = [this](const std::string& what) {
    if (!warned_) Log::Warning("CanvasScaler on " + Name() + ": " + what + "; using scale 1");
    warned_ = true;
    return 1.0f;
  };
  if (uiScaleMode != ScaleMode::ScaleWithScreenSize) {
    // Written as a negated comparison so that NaN is turned down too.
    if (!(scaleFactor > 0.0f) || !std::isfinite(scaleFactor))
      return bad("scale factor must be above 0");
    return scaleFactor;
  }
  if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f))
    return bad("reference resolution must be positive");
  // A screen without area is no settings mistake, so it gives 1 without a warning.
  if (!(screen.x > 0.0f) || !(screen.y > 0.0f)) return 1.0f;
  const float wide = screen.x / referenceResolution.x;
  const float tall = screen.y / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::min(wide, tall);
    case ScreenMatchMode::Shrink:
      return std::max(wide, tall);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
      const float match = Math::Clamp01(matchWidthOrHeight);
      // Blending logarithms makes doubling and halving cancel out: wide 2 and tall 0.5 at match
      // 0.5 give 1, where a plain average would give 1.25.
      return std::exp2(Math::LerpUnclamped(std::log2(wide), std::log2(tall), match));
    }
  }
}

}  // namespace engine::ui
