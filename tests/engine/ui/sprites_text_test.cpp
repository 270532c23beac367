#include "engine/render/texture.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

class SpritesTextTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    assets.Write("pictures.json", R"({"pivotFrom": "bottom-left", "pictures": {
        "ui/button.png": {"width": 32, "height": 16, "pivot": [0.5, 0.25], "border": 4},
        "ui/bad.png": {"width": 0, "height": 5}}})");
    assets.WritePicture("ui/button.png", 32, 16, 0xff0000ffu);
    assets.WritePicture("ui/plain.png", 20, 30, 0x00ff00ffu);
    assets.WriteFont("sans", {{'A', 6}, {'B', 4}, {' ', 3}}, true);
    canvas = MakeCanvas();
  }
  AssetFolder assets;
  GameObject* canvas = nullptr;
};

TEST_F(SpritesTextTest, SpritesAreKnownWithoutReadingTheirPixels) {
  SpriteLibrary& sprites = ui->Sprites();
  const Sprite* button = sprites.Find("UI/Button.png");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->width, 32);
  EXPECT_EQ(button->height, 16);
  EXPECT_THAT(button->pivot, Near2(Vector2(0.5f, 0.25f), 1e-6f));
  EXPECT_EQ(button->border, Vector4(4, 4, 4, 4));
  // Not in the list: the size comes from the file's header.
  const Sprite* plain = sprites.Find("ui/plain");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->width, 20);
  EXPECT_EQ(plain->height, 30);
  // Glyphs are described by their font.
  const Sprite* glyph = sprites.Find("fonts/sans/65");
  ASSERT_NE(glyph, nullptr);
  EXPECT_EQ(glyph->width, 6);
  EXPECT_EQ(glyph->height, 10);
  // Unknown names: null, and one line however often they are asked for.
  EXPECT_EQ(sprites.Find("ui/none"), nullptr);
  EXPECT_EQ(sprites.Find("ui/none"), nullptr);
  EXPECT_EQ(Log::Count("no picture named ui/none"), 1u);
  EXPECT_TRUE(Log::Contains("pictures.json gives ui/bad.png no size"));
}

TEST_F(SpritesTextTest, NativeSizeAndLayoutSizesOfImages) {
  GameObject* go = MakeRect("Icon", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Image* image = go->AddComponent<Image>();
  image->sprite = "ui/plain";
  image->SetNativeSize();
  EXPECT_THAT(RectOf(go).Rect().Size(), Near2(Vector2(20, 30), 1e-4f));
  image->sprite = "ui/missing";
  image->SetNativeSize();  // nothing to size by: unchanged
  EXPECT_THAT(RectOf(go).Rect().Size(), Near2(Vector2(20, 30), 1e-4f));
  image->sprite = "ui/button";
  image->type = ImageType::Sliced;
  LayoutCache cache;
  EXPECT_FLOAT_EQ(cache.Sizes(*go, 0).preferred, 8);  // a sliced picture's smallest size
}

TEST_F(SpritesTextTest, TextSizeFollowsItsLinesAndFontSize) {
  GameObject* go = MakeRect("Label", canvas, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0});
  Text* text = go->AddComponent<Text>();
  text->fontSize = 20;  // twice the font's 10 pixels
  auto* fit = go->AddComponent<ContentSizeFitter>();
  fit->horizontalFit = fit->verticalFit = FitMode::PreferredSize;
  struct Case {
    const char* text;
    Vector2 size;
  };
  const Case cases[] = {
      {"AB", {20, 20}},  {"AB\nA", {20, 40}},
      {"A?A", {24, 20}},                     // a character the font lacks is skipped
      {"", {0, 20}},     {"\xC3", {0, 20}},  // a broken UTF-8 byte is not a crash
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    text->text = c.text;
    ui->LayoutNow();
    EXPECT_THAT(RectOf(go).Rect().Size(), Near2(c.size, 1e-4f));
  }
}

TEST_F(SpritesTextTest, OverlayBatchesPicturesAndTextFromOneAtlas) {
  GameObject* panel = MakeBox("Panel", canvas, {0, 0}, {200, 100});
  panel->GetComponent<Image>()->sprite = "ui/button";
  panel->GetComponent<Image>()->type = ImageType::Sliced;
  GameObject* label = MakeRect("Label", panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Text* text = label->AddComponent<Text>();
  text->text = "AB A";
  text->fontSize = 10;
  text->alignment = TextAnchor::MiddleCenter;
  text->color = {0, 0, 1, 1};
  GameObject* faded = MakeBox("Faded", canvas, {300, 0}, {10, 10});
  faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
  GameObject* hidden = MakeBox("Hidden", canvas, {-300, 0}, {10, 10});
  hidden->GetComponent<Image>()->color.a = 0;

  ui->SetDrawing(true);
  Frame();
  const render::Overlay2D& overlay = ui->OverlayBatch();
  // 9 slices + 4 glyphs (the space too: the font has a picture for it) + the faded box.
  ASSERT_EQ(overlay.QuadCount(), 14u);
  EXPECT_EQ(overlay.BatchCount(), 1u);
  const auto& quads = overlay.List().quads;
  EXPECT_EQ(quads[9].color, Color(0, 0, 1, 1));
  // The text block is centred: 4 glyphs of 6 + 4 + 3 + 6 = 19 pixels.
  EXPECT_NEAR(quads[9].corners[0].x, 640 - 9.5f, 1e-3f);
  EXPECT_NEAR(quads[13].color.a, 0.5f, 1e-6f);
  // The atlas holds the button's red pixels where its quads point.
  const render::Texture* atlas = quads[0].texture;
  ASSERT_NE(atlas, nullptr);
  const glm::vec2 uv = (quads[4].uvs[0] + quads[4].uvs[2]) * 0.5f;
  const auto pixel =
      atlas->Pixels().PixelRgba(int(uv.x * atlas->Width()), int((1 - uv.y) * atlas->Height()));
  EXPECT_EQ(pixel, 0xff0000ffu);

  // Headless by default: laid out, not drawn.
  ui->SetDrawing(std::nullopt);
  Frame();
  EXPECT_EQ(ui->OverlayBatch().QuadCount(), 0u);
}

TEST_F(SpritesTextTest, ABrokenFontDrawsNothing) {
  assets.Write("fonts/broken/font.json", "{\"lineHeight\": -3}");
  GameObject* go = MakeRect("Label", canvas, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 20});
  Text* text = go->AddComponent<Text>();
  text->font = "broken";
  text->text = "AB";
  ui->SetDrawing(true);
  Frame();
  EXPECT_EQ(ui->OverlayBatch().QuadCount(), 0u);
  EXPECT_TRUE(Log::Contains("lineHeight must be a whole number of pixels from 1 to 4096"));
  text->font = "nothing";
  Frame();
  EXPECT_TRUE(Log::Contains("no font named nothing"));
}

// Figures no font has are refused with the reason, never converted into nonsense or worse.
TEST(BitmapFontText, FiguresOutOfRangeAreRefused) {
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {R"({"lineHeight": 0, "advances": {}})", "lineHeight must be"},
      {R"({"lineHeight": 4294967360, "advances": {}})", "lineHeight must be"},
      {R"({"lineHeight": 64, "advances": {"88": 4.7e64}})", "bad advance entry \"88\""},
      {R"({"lineHeight": 64, "advances": {"1114112": 10}})", "bad advance entry \"1114112\""},
      {R"({"lineHeight": 64, "advances": {"65": 1e999}})", "not valid JSON"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(engine::ui::ParseBitmapFont("f", c.text, error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << ": " << error;
  }
  std::string error;
  const auto font = engine::ui::ParseBitmapFont(
      "f", R"({"lineHeight": 64, "baseline": 99999, "advances": {"65": 40}})", error);
  ASSERT_TRUE(font) << error;
  EXPECT_EQ(font->baseline, 64);  // out of range: the line height, as when absent
  EXPECT_EQ(font->advances.at(65), 40);
}

}  // namespace
}  // namespace uitest
