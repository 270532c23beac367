// The render system with a real GL context (offscreen): pictures of a small scene, overlay
// passes and flare occlusion.
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/lens_flare.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"

namespace engine {
namespace {

// Renders small pictures offscreen and reads single pixels back. Flat, unlit colours on a plain
// sky let the tests ask for exact values.
class RenderSystemGl : public ::testing::Test {
 protected:
  void SetUp() override {
    RenderSystemOptions options;
    options.output = RenderOutput::Offscreen;
    options.size = {96, 64};
    system = engine.AddSystem(std::make_unique<RenderSystem>(options));
    // Skipping in SetUp also keeps the test body from running, so the camera pointer left null
    // here is not used.
    if (!system->HasGpu()) GTEST_SKIP() << "no OpenGL context could be made (offscreen EGL)";
    GameObject* cam = engine.Scene().CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<Camera>();
    // Sky and horizon get the same blue, so a pixel that no object covers is 0x0000ff wherever it
    // lies.
    RenderSettings::SetSkyColor({0, 0, 1, 1});
    RenderSettings::SetHorizonColor({0, 0, 1, 1});
  }
  GameObject* Block(Vector3 at, Vector3 scale, Color color) {
    GameObject* go = engine.Scene().CreateObject("block");
    go->transform().SetPosition(at);
    go->transform().SetLocalScale(scale);
    go->AddComponent<MeshFilter>()->SetMesh("Cube");
    // Unlit, so the pixel shows the material's colour unchanged by lights.
    auto material = std::make_shared<render::Material>("block", "Unlit");
    material->SetMainColor(color);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    return go;
  }
  // The packed value has red in the top byte and alpha in the lowest; the shift drops alpha, so
  // 0xff0000ff becomes 0xff0000.
  static std::uint32_t Rgb(const render::Image& img, int x, int y) {
    return img.PixelRgba(x, y) >> 8;
  }

  Engine engine;
  RenderSystem* system = nullptr;
  Camera* camera = nullptr;
};

TEST_F(RenderSystemGl, ShotWritesThePictureOfTheSceneAtTheAskedSize) {
  Block({0, 0, 6}, {1, 1, 1}, Color::Red());
  engine.Frame(1.0 / 60);
  const std::string path = (std::filesystem::temp_directory_path() / "rc_render_shot.png").string();
  ASSERT_TRUE(system->Shot(path, {200, 100}));
  render::Image img = render::LoadPng(path);
  std::filesystem::remove(path);
  ASSERT_EQ(img.width, 200);
  ASSERT_EQ(img.height, 100);
  EXPECT_EQ(Rgb(img, 100, 50), 0xff0000u);
  EXPECT_EQ(Rgb(img, 2, 2), 0x0000ffu);
  // The cube keeps its shape in the wider picture: as tall as in the 96x64 frame's proportion.
  int redRows = 0;
  for (int y = 0; y < 100; ++y)
    redRows += Rgb(img, 100, y) == 0xff0000u;
  // The cube's near face is 5.5 m away. With 30 degrees to either side the view is 2 * 5.5 *
  // tan(30), about 6.35 m high there, so a 1 m face covers about 15.7 of the 100 rows.
  EXPECT_NEAR(redRows, 100 * 1.0 / (2 * 5.5 * std::tan(glm::radians(30.0))), 3);
  EXPECT_FALSE(system->Shot("/nonexistent/dir/x.png"));
}

TEST_F(RenderSystemGl, OverlayPassesDrawOverTheSceneInTheirOrder) {
  Block({0, 0, 6}, {3, 3, 3}, Color::Red());
  // The pass with the higher number is added first, so the picture shows whether the number or the
  // order of adding decides.
  system->AddOverlayPass(2, [](render::OverlayList& o, glm::ivec2 size) {
    o.quads.push_back(
        render::ScreenQuad::FromRect({0, 0, float(size.x) / 2, float(size.y)}, {0, 1, 0, 1}));
  });
  const int white = system->AddOverlayPass(1, [](render::OverlayList& o, glm::ivec2 size) {
    o.quads.push_back(
        render::ScreenQuad::FromRect({0, 0, float(size.x), float(size.y)}, {1, 1, 1, 1}));
  });
  render::Image img = system->Capture();
  EXPECT_EQ(Rgb(img, 10, 32), 0x00ff00u) << "the later pass is on top";
  EXPECT_EQ(Rgb(img, 80, 32), 0xffffffu);
  system->RemoveOverlayPass(white);
  img = system->Capture();
  // Column 60 lies right of the green half, which ends at 48, and still within the block, so
  // removing the white pass uncovers red.
  EXPECT_EQ(Rgb(img, 60, 32), 0xff0000u);
}

TEST_F(RenderSystemGl, FlareHidesBehindAnOpaqueObject) {
  GameObject* light = engine.Scene().CreateObject("beacon");
  light->transform().SetPosition({0, 0, 20});
  auto* flare = light->AddComponent<LensFlare>();
  flare->color = {1, 1, 0, 1};
  flare->size = 0.3f;
  // Occlusion is read back a frame or two late, so the picture settles within a few frames.
  auto settle = [&](auto done) {
    render::Image img;
    for (int i = 0; i < 20 && !done(img = system->Capture()); ++i)
      engine.Frame(1.0 / 60);
    return img;
  };
  render::Image open =
      settle([](const render::Image& img) { return (img.PixelRgba(48, 32) >> 24) > 200; });
  EXPECT_GT((open.PixelRgba(48, 32) >> 24) & 255, 200u) << "the glow shows";
  // Stands at z = 10, between the camera and the flare at 20. Being black, it would show any glow
  // left over as a colour other than 0.
  Block({0, 0, 10}, {2, 2, 1}, Color::Black());
  render::Image hidden = settle([](const render::Image& img) { return Rgb(img, 48, 32) == 0; });
  EXPECT_EQ(Rgb(hidden, 48, 32), 0x000000u) << "occluded by the block";
  flare->flare.clear();  // no flare asset: nothing drawn
  DestroyImmediate(engine.Scene().FindActive("block"));
  for (int i = 0; i < 3; ++i)
    engine.Frame(1.0 / 60);
  // Below 0x000100 means red and green are both 0, so nothing of the yellow glow remains.
  EXPECT_LT(Rgb(system->Capture(), 48, 32), 0x000100u) << "the sky again";
}

}  // namespace
}  // namespace engine
