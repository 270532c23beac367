/*
 * Checks how a canvas picks its scale from the screen size, then what that scale does to placed
 * rectangles. The scaler tests call ScaleFor directly with a screen size and need no layout. The
 * layout tests set sizes on the canvas, run a frame or LayoutNow, and only then read positions,
 * since those are results of the layout pass.
 */
#include "ui_fixture.h"

namespace uitest {
namespace {

// One row of the table: a match mode and weight, a screen, and the scale expected against a 1280 x
// 720 reference.
struct ScaleCase {
  const char* name;
  ScreenMatchMode mode;
  float match;
  Vector2 screen;
  float scale;
};

using CanvasScalerTest = UiTest;

TEST_F(CanvasScalerTest, ScaleForDesktopAndPhoneShapedScreens) {
  // The phone's two fits differ: 2340 / 1280 = 1.828 across and 1080 / 720 = 1.5 up. Expand takes
  // the smaller and Shrink the larger, while a half match gives sqrt(1.828 * 1.5), about 1.656.
  const Vector2 desktop{1280, 720}, phone{2340, 1080};
  const ScaleCase cases[] = {
      {"desktop at its reference", ScreenMatchMode::MatchWidthOrHeight, 0.5f, desktop, 1.0f},
      {"phone, match width", ScreenMatchMode::MatchWidthOrHeight, 0.0f, phone, 2340.0f / 1280.0f},
      {"phone, match height", ScreenMatchMode::MatchWidthOrHeight, 1.0f, phone, 1.5f},
      // Halfway on a log scale: the geometric mean of the two fits.
      {"phone, match half", ScreenMatchMode::MatchWidthOrHeight, 0.5f, phone,
       std::sqrt(2340.0f / 1280.0f * 1.5f)},
      {"phone, expand", ScreenMatchMode::Expand, 0.0f, phone, 1.5f},
      {"phone, shrink", ScreenMatchMode::Shrink, 0.0f, phone, 2340.0f / 1280.0f},
      {"match clamped above 1", ScreenMatchMode::MatchWidthOrHeight, 3.0f, phone, 1.5f},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new object for each row, so no setting carries over from the row before.
    CanvasScaler& scaler = *engine.Scene().CreateObject(c.name)->AddComponent<CanvasScaler>();
    scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1280, 720};
    scaler.screenMatchMode = c.mode;
    scaler.matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler.ScaleFor(c.screen), c.scale, 1e-4f);
  }
}

TEST_F(CanvasScalerTest, BadSettingsScaleByOne) {
  CanvasScaler& scaler = *engine.Scene().CreateObject("Scaler")->AddComponent<CanvasScaler>();
  scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
  // A zero width gives no usable ratio, so the scale falls back to 1 and the log says why.
  scaler.referenceResolution = {0, 720};
  EXPECT_EQ(scaler.ScaleFor({1280, 720}), 1.0f);
  EXPECT_TRUE(Log::Contains("reference resolution must be positive"));
  scaler.uiScaleMode = ScaleMode::ConstantPixelSize;
  scaler.scaleFactor = -2;
  EXPECT_EQ(scaler.ScaleFor({1280, 720}), 1.0f);
  scaler.scaleFactor = 2;
  EXPECT_EQ(scaler.ScaleFor({1280, 720}), 2.0f);
}

using CanvasLayoutTest = UiTest;

// One layout, two screens: corners stay in the corners, sizes scale, the centre stays centred.
TEST_F(CanvasLayoutTest, OneLayoutOnBothScreens) {
  GameObject* canvas = MakeCanvas("Hud", 0, {1280, 720}, 0.5f);
  // Anchors and pivot all sit in the top-right corner, so the offset of -20 is a margin that grows
  // with the scale: about 33 pixels on the phone.
  GameObject* pause = MakeRect("Pause", canvas, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 100});
  GameObject* stick =
      MakeRect("Stick", canvas, {0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 200}, {256, 256});
  // The anchors span the canvas from left to right, so a width of 0 means no difference from that
  // span, not an empty bar.
  GameObject* bar = MakeRect("Bar", canvas, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60});

  struct Screen {
    Vector2 size;
    float scale;
  };
  for (const Screen& s :
       {Screen{{1280, 720}, 1.0f}, Screen{{2340, 1080}, std::sqrt(2340.0f / 1280.0f * 1.5f)}}) {
    SCOPED_TRACE(s.size.x);
    ui->SetScreenSize(s.size);
    // The new screen size reaches the rectangles through this frame's layout, so it must run
    // before the checks.
    Frame();
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->ScaleFactor(), s.scale, 1e-4f);
    EXPECT_THAT(ScreenPos(pause), Near2(s.size - Vector2(20, 20) * s.scale, 1e-2f));
    EXPECT_THAT(ScreenPos(stick), Near2(Vector2(200, 200) * s.scale, 1e-2f));
    const auto corners = RectOf(stick).WorldCorners();
    EXPECT_NEAR(corners[2].x - corners[0].x, 256 * s.scale, 1e-2f);
    // The bar spans the whole width whatever the shape of the screen.
    const auto barCorners = RectOf(bar).WorldCorners();
    EXPECT_NEAR(barCorners[0].x, 0, 1e-2f);
    EXPECT_NEAR(barCorners[2].x, s.size.x, 1e-2f);
    EXPECT_NEAR(barCorners[2].y, s.size.y, 1e-2f);
  }
}

TEST_F(CanvasLayoutTest, CanvasFieldScaleWithoutAScaler) {
  GameObject* canvas = MakeCanvas();
  canvas->GetComponent<Canvas>()->scaleFactor = 2;
  GameObject* box = MakeRect("Box", canvas, {0, 0}, {0, 0}, {0, 0}, {10, 10}, {10, 10});
  ui->LayoutNow();
  EXPECT_THAT(ScreenPos(box), Near2(Vector2(20, 20), 1e-3f));
  // The canvas is measured in its own units: 1280 pixels at scale 2 are 640 units.
  EXPECT_NEAR(RectOf(canvas).Rect().width, 640, 1e-3f);
}

}  // namespace
}  // namespace uitest
