#pragma once
// The full-screen camera fade: a flat colour laid over the 3D picture with an alpha, drawn
// under the UI (so a panel shown while the screen is dark stays readable). Tween::FadeCamera
// animates it; the tween system draws it through the render system's overlay passes when the
// engine has one, and anything else that draws the screen can read it here.
#include "engine/math/math.h"

namespace engine {

class CameraFade {
 public:
  // Order of the fade among the render system's overlay passes: the lowest, so every UI pass
  // (which should use orders above it) draws on top.
  static constexpr int kOverlayOrder = -1000;

  // 0 = clear, 1 = the colour covers the picture.
  static float Alpha();
  // The fade's colour (its own alpha is ignored; Alpha() is what counts).
  static engine::Color Color();
  // Sets the fade at once and ends any camera fade tween.
  static void Set(float alpha, const engine::Color& color = engine::Color::Black());
};

}  // namespace engine
