// The camera fade drawn for real (offscreen GL): over the picture, under later overlay passes.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/tween/camera_fade.h"
#include "engine/tween/tween.h"

namespace {
using namespace engine;

TEST(CameraFadeGl, DrawsOverThePictureAndUnderTheUi) {
  Engine engine;
  RenderSystemOptions options;
  options.output = RenderOutput::Offscreen;
  options.size = {64, 32};
  auto* system = engine.AddSystem(std::make_unique<RenderSystem>(options));
  if (!system->HasGpu()) GTEST_SKIP() << "no OpenGL context could be made (offscreen EGL)";
  GameObject* cam = engine.Scene().CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  RenderSettings::SetSkyColor({0, 0, 1, 1});
  RenderSettings::SetHorizonColor({0, 0, 1, 1});
  // A UI-like pass over the left half, at an order above the fade's.
  system->AddOverlayPass(0, [](render::OverlayList& o, glm::ivec2 size) {
    o.quads.push_back(
        render::ScreenQuad::FromRect({0, 0, float(size.x) / 2, float(size.y)}, {0, 1, 0, 1}));
  });
  auto rgb = [](const render::Image& img, int x, int y) { return img.PixelRgba(x, y) >> 8; };

  Tween::FadeCamera(1.0f, 1.0f, Color::Red());
  engine.Frame(0.25);
  engine.Frame(0.25);  // half way
  render::Image img = system->Capture();
  std::uint32_t mid = rgb(img, 48, 16);
  EXPECT_NEAR(static_cast<int>(mid >> 16), 128, 3);   // red, half covering...
  EXPECT_NEAR(static_cast<int>(mid & 0xff), 127, 3);  // ...the blue sky
  EXPECT_EQ(rgb(img, 8, 16), 0x00ff00u);              // the UI stays on top
  engine.Frame(0.25);
  engine.Frame(0.25);
  img = system->Capture();
  EXPECT_EQ(rgb(img, 48, 16), 0xff0000u);
  CameraFade::Set(0);
  img = system->Capture();
  std::uint32_t clear = rgb(img, 48, 16);
  EXPECT_LT(static_cast<int>(clear >> 16), 3);
  EXPECT_GT(static_cast<int>(clear & 0xff), 245);
}

}  // namespace
