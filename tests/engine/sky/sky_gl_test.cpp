// The sky drawn for real (offscreen GL): a bright blue sky at noon, a dark one at midnight.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/sky/sky.h"

namespace {
using namespace engine;

TEST(SkyGl, TheDrawnSkyFollowsTheHour) {
  Engine engine;
  RenderSystemOptions options;
  options.output = RenderOutput::Offscreen;
  options.size = {64, 48};
  auto* system = engine.AddSystem(std::make_unique<RenderSystem>(options));
  if (!system->HasGpu()) GTEST_SKIP() << "no OpenGL context could be made (offscreen EGL)";
  GameObject* cam = engine.Scene().CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  cam->transform().SetRotation(Quat::Euler(-30, 0, 0));  // looking up into the sky
  Sky* sky = engine.Scene().CreateObject("Sky")->AddComponent<Sky>();
  sky->Clouds = CloudType::None;

  auto top = [&] {
    render::Image img = system->Capture();
    std::uint32_t p = img.PixelRgba(32, 40);  // y counts from the top row
    return Vector3((p >> 24) & 0xff, (p >> 16) & 0xff, (p >> 8) & 0xff);
  };
  sky->Hour = 12;
  engine.Frame(1.0 / 60);
  Vector3 noon = top();
  sky->Hour = 0;
  engine.Frame(1.0 / 60);
  Vector3 night = top();
  EXPECT_GT(noon.z, 150);          // blue...
  EXPECT_GT(noon.z, noon.x + 60);  // ...and not grey
  EXPECT_LT(night.x + night.y + night.z, 0.3f * (noon.x + noon.y + noon.z));
}

}  // namespace
