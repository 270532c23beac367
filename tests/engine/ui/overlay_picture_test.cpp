#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

// The UI drawn for real: offscreen GL through the render system's overlay pass.
class OverlayPictureTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RenderSystemOptions options;
    options.output = RenderOutput::Offscreen;
    options.size = {320, 240};
    render = engine.AddSystem(std::make_unique<RenderSystem>(options));
    if (!render->HasGpu()) GTEST_SKIP() << "no OpenGL context could be made (offscreen EGL)";
    assets.WritePicture("ui/box.png", 8, 8, 0xffffffffu);
    assets.WriteFont("sans", {{'I', 4}}, true);
  }
  // Red, green, blue of a pixel, y from the bottom as the UI counts.
  glm::ivec3 At(const render::Image& image, int x, int yFromBottom) {
    const std::uint32_t p = image.PixelRgba(x, image.height - 1 - yFromBottom);
    return {int(p >> 24), int((p >> 16) & 0xff), int((p >> 8) & 0xff)};
  }
  Image* Box(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
             Color color) {
    GameObject* go = MakeRect(name, parent, anchor, anchor, {0.5f, 0.5f}, pos, size);
    Image* image = go->AddComponent<Image>();
    image->sprite = "ui/box";
    image->color = color;
    return image;
  }
  AssetFolder assets;
  RenderSystem* render = nullptr;
};

TEST_F(OverlayPictureTest, WidgetsAppearWhereTheyAreLaidOut) {
  GameObject* canvas = MakeCanvas();
  GameObject* back = MakeRect("Back", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  back->AddComponent<Image>()->color = {0, 0, 0.5f, 1};
  Box(canvas, "Red", {0, 0}, {50, 50}, {60, 40}, {1, 0, 0, 1});
  Box(canvas, "Corner", {1, 1}, {-20, -20}, {20, 20}, {1, 1, 1, 1});
  Image* dial = Box(canvas, "Dial", {0.5f, 0.5f}, {40, 0}, {60, 60}, {0, 1, 0, 1});
  dial->type = ImageType::Filled;
  dial->fillMethod = FillMethod::Radial360;
  dial->fillOrigin = 0;
  dial->fillAmount = 0.25f;  // from the bottom, clockwise: the lower-left quarter
  Image* needle = Box(canvas, "Needle", {0, 1}, {60, -60}, {6, 80}, {1, 1, 1, 1});
  needle->transform().SetLocalEulerAngles({0, 0, -90});  // lying flat, pointing right
  Box(canvas, "Faded", {1, 0}, {-40, 40}, {40, 40}, {1, 1, 0, 1})
      ->gameObject()
      .AddComponent<CanvasGroup>()
      ->alpha = 0.5f;
  GameObject* label =
      MakeRect("Label", canvas, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -4}, {100, 20});
  Text* text = label->AddComponent<Text>();
  text->text = "IIIII";
  text->fontSize = 20;  // glyphs of 8 x 20 pixels
  text->alignment = TextAnchor::UpperCenter;

  Frame();
  const render::Image shot = render->Capture();
  ASSERT_EQ(shot.width, 320);

  EXPECT_EQ(At(shot, 5, 120), glm::ivec3(0, 0, 128));                   // background
  EXPECT_EQ(At(shot, 50, 50), glm::ivec3(255, 0, 0));                   // red box
  EXPECT_EQ(At(shot, 85, 50), glm::ivec3(0, 0, 128));                   // just right of it
  EXPECT_EQ(At(shot, 305, 225), glm::ivec3(255, 255, 255));             // top-right corner box
  EXPECT_EQ(At(shot, 160 + 40 - 15, 120 - 15), glm::ivec3(0, 255, 0));  // dial: filled quarter
  EXPECT_EQ(At(shot, 160 + 40 + 15, 120 + 15), glm::ivec3(0, 0, 128));  // the rest is empty
  EXPECT_EQ(At(shot, 60 + 30, 240 - 60), glm::ivec3(255, 255, 255));    // needle lies along x
  EXPECT_EQ(At(shot, 60, 240 - 60 + 20), glm::ivec3(0, 0, 128));
  const glm::ivec3 faded = At(shot, 320 - 40, 40);  // half yellow over the blue
  EXPECT_NEAR(faded.r, 128, 3);
  EXPECT_NEAR(faded.b, 64, 3);
  EXPECT_EQ(At(shot, 160 - 20 + 4, 240 - 4 - 10), glm::ivec3(255, 255, 255));  // a glyph
  EXPECT_EQ(At(shot, 160 - 20 + 10, 240 - 4 - 10), glm::ivec3(255, 255, 255));
  EXPECT_EQ(At(shot, 160 - 30, 240 - 4 - 10), glm::ivec3(0, 0, 128));  // left of the text

  // A picture of another size is laid out for that size: the corner box is still in the corner.
  const render::Image big = render->Capture({640, 480});
  ASSERT_EQ(big.width, 640);
  EXPECT_EQ(At(big, 625, 465), glm::ivec3(255, 255, 255));
  EXPECT_EQ(At(big, 50, 50), glm::ivec3(255, 0, 0));
  // And the screen's layout is back afterwards.
  EXPECT_NEAR(ScreenCenterOf(RectOf(GameObject::Find("Canvas/Corner"))).x, 300, 1e-3f);
}

}  // namespace
}  // namespace uitest
