/*
 * Steps the engine frame by frame and checks the overlay alpha, the status and the notifications
 * of a screen fade, then the blinking of a timed fade. The fixture puts one fade and one listener
 * in the scene. The static calls work on the fade that instance() returns, and the listener is
 * reached by method name. Alpha changes by a fixed amount per pass, so the number of frames run,
 * not their length, decides where a fade stands.
 */
#include "engine/render/camera.h"
#include "toolkit/fade_in_out_timed.h"
#include "toolkit/screen_fade.h"
#include "toolkit_fixture.h"

namespace toolkittest {

// Counts the notifications a screen fade sends it.
class FadeListener : public Component {
  RC_COMPONENT(FadeListener)
 public:
  int peaks = 0;
  float alphaAtPeak = -1;
  // Fade and FadeOut are given the method name as a string, so the name here must match the one
  // the tests pass.
  void Describe(Fields& f) override { f.Method("OnFadePeak", &FadeListener::OnFadePeak); }
  void OnFadePeak() {
    ++peaks;
    // With no fade in the scene alphaAtPeak keeps its earlier value; the initial -1 can't be
    // mistaken for a real alpha.
    if (auto* fade = toolkit::ScreenFade::instance()) alphaAtPeak = fade->color.a;
  }
};
RC_REGISTER_COMPONENT(FadeListener);

namespace {

using toolkit::ScreenFade;
using Status = toolkit::ScreenFadeStatus;

class ScreenFadeTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    fade = engine.Scene().CreateObject("ScreenFade")->AddComponent<ScreenFade>();
    listener = engine.Scene().CreateObject("Director")->AddComponent<FadeListener>();
    Frame();
  }
  float OverlayAlpha() const { return fade->overlay->color.a; }

  ScreenFade* fade = nullptr;
  FadeListener* listener = nullptr;
};

TEST_F(ScreenFadeTest, FadeWithATargetPeaksOnceThenClears) {
  EXPECT_FLOAT_EQ(OverlayAlpha(), 1.0f) << "a new fade starts dark";
  ScreenFade::Fade(&listener->gameObject(), "OnFadePeak", 0.1f);  // 0.3 alpha per pass at speed 3
  Frame();
  EXPECT_EQ(fade->status, Status::fade_in);
  EXPECT_NEAR(OverlayAlpha(), 0.3f, 1e-5f);
  // Three more passes take alpha to 0.6, 0.9 and then 1.2, which is held at 1. The status turns to
  // fade_max in that last pass, but the listener is told one frame later.
  Frame(3);
  EXPECT_EQ(fade->status, Status::fade_max);
  EXPECT_FLOAT_EQ(OverlayAlpha(), 1.0f);
  EXPECT_EQ(listener->peaks, 0);
  Frame();
  EXPECT_EQ(listener->peaks, 1);
  EXPECT_FLOAT_EQ(listener->alphaAtPeak, 1.0f);
  EXPECT_EQ(fade->status, Status::fade_out);
  // Four passes of 0.3 are enough to clear the overlay; the spare frames show that the peak isn't
  // announced a second time.
  Frame(10);
  EXPECT_EQ(fade->status, Status::idle);
  EXPECT_FLOAT_EQ(OverlayAlpha(), 0.0f);
  EXPECT_EQ(listener->peaks, 1);
}

TEST_F(ScreenFadeTest, FadeWithoutATargetStaysDarkUntilFadeOut) {
  // A step of 0.5 at speed 3 is 1.5, so the first pass already reaches full dark and the other
  // frames only test that it holds.
  ScreenFade::Fade(nullptr, "", 0.5f);
  Frame(30);
  EXPECT_EQ(fade->status, Status::fade_max);
  EXPECT_FLOAT_EQ(OverlayAlpha(), 1.0f);

  // FadeOut tells its target at once, while still dark, and does not keep it.
  ScreenFade::FadeOut(&listener->gameObject(), "OnFadePeak", 0.1f);
  EXPECT_EQ(listener->peaks, 1);
  EXPECT_FALSE(fade->eventTarget);
  Frame();
  EXPECT_NEAR(OverlayAlpha(), 0.7f, 1e-5f);
  // From 0.7 the passes give 0.4, 0.1 and 0, so five frames are more than enough.
  Frame(5);
  EXPECT_EQ(fade->status, Status::idle);
  EXPECT_EQ(listener->peaks, 1);
}

TEST_F(ScreenFadeTest, OverlayOverhangsTheScreenByFivePixels) {
  // The origin is minus half the size minus 5, with the half rounded down: 1281 / 2 = 640 gives
  // -645, and 721 / 2 = 360 gives -365. Each size grows by 10, 5 for each side.
  const struct {
    int w, h;
    toolkit::OverlayRect rect;
  } cases[] = {
      {1080, 1920, {-545, -965, 1090, 1930}},
      {1281, 721, {-645, -365, 1291, 731}},
  };
  for (const auto& c : cases) {
    const toolkit::OverlayRect r = toolkit::ScreenFadeRect(c.w, c.h);
    EXPECT_EQ(r.x, c.rect.x);
    EXPECT_EQ(r.y, c.rect.y);
    EXPECT_EQ(r.width, c.rect.width);
    EXPECT_EQ(r.height, c.rect.height);
  }
  ui->SetScreenSize(Vector2(1080, 1920));
  fade->SetSize();
  Frame();
  const auto corners = fade->overlay->rectTransform()->WorldCorners();
  EXPECT_FLOAT_EQ(corners[0].x, -5);
  EXPECT_FLOAT_EQ(corners[0].y, -5);
  EXPECT_FLOAT_EQ(corners[2].x, 1085);
  EXPECT_FLOAT_EQ(corners[2].y, 1925);
}

TEST_F(ScreenFadeTest, SetDepthReachesTheCameraAndNothingBreaksWithoutAFade) {
  auto* camera = engine.Scene().CreateObject("Camera")->AddComponent<Camera>();
  fade->currentCamera = camera;
  ScreenFade::SetDepth(4);
  EXPECT_FLOAT_EQ(camera->depth, 4);

  // The fade is destroyed at once, so the static calls below run with a null instance and must do
  // nothing, not even notify the listener.
  DestroyImmediate(&fade->gameObject());
  EXPECT_EQ(ScreenFade::instance(), nullptr);
  ScreenFade::Fade(&listener->gameObject(), "OnFadePeak", 0.1f);
  ScreenFade::FadeOut(&listener->gameObject(), "OnFadePeak", 0.1f);
  ScreenFade::FullDark();
  ScreenFade::SetDepth(1);
  Frame();
  EXPECT_EQ(listener->peaks, 0);
}

TEST_F(ToolkitTest, TimedFadeBlinksOncePerSecond) {
  GameObject* go = MakeCanvas();
  auto* image = go->AddComponent<ui::Image>();
  go->AddComponent<toolkit::fadeinouttimed>();
  // The readings fall at 0.5, 1.5, 2.5 and 3.5 s, midway between two flips, so small rounding
  // errors in the summed frame times can't change a result.
  const std::pair<double, float> checks[] = {{0.5, 0}, {1.0, 1}, {1.0, 0}, {1.0, 1}};
  Frame(1, 0.0);
  for (const auto& [seconds, alpha] : checks) {
    Frame(static_cast<int>(seconds * 50), 0.02);
    EXPECT_FLOAT_EQ(image->color.a, alpha) << "at " << Time::Now() << " s";
  }
}

}  // namespace
}  // namespace toolkittest
