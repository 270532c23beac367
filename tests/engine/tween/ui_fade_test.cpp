/*
 * Runs fades on an image's colour and a canvas group's alpha through whole engine frames, one on
 * game time and one on real time. Stopping the time scale shows which clock each follows, and
 * destroying the image mid-fade shows that its tween goes too.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"

namespace {
using namespace engine;

TEST(UiFades, ImageColourAndCanvasGroupAlphaFollowTheirFades) {
  Engine engine;
  ui::UiSystem::Ensure(engine);
  GameObject* canvas = engine.Scene().CreateObject("HUD");
  canvas->AddComponent<ui::Canvas>();
  auto* group = canvas->AddComponent<ui::CanvasGroup>();
  GameObject* picture = engine.Scene().CreateObject("Arrow", &canvas->transform());
  auto* image = picture->AddComponent<ui::Image>();
  image->color = {1, 0.5f, 0.25f, 0.2f};

  Tween::Fade(*image, 1.0f, 1.0f).SetEase(Ease::OutBack);  // overshoot stays inside 0..1
  Tween::Fade(*group, 0.0f, 0.5f).SetRealTime();
  Time::SetTimeScale(0);
  engine.Frame(0.25);
  EXPECT_FLOAT_EQ(image->color.a, 0.2f);  // game time stands still
  // A quarter second of a half-second fade from 1 to 0 leaves 0.5.
  EXPECT_FLOAT_EQ(group->alpha, 0.5f);    // real time does not
  Time::SetTimeScale(1);
  for (int i = 0; i < 4; ++i) {
    engine.Frame(0.25);
    EXPECT_LE(image->color.a, 1.0f);
  }
  EXPECT_FLOAT_EQ(image->color.a, 1.0f);
  EXPECT_EQ(image->color.r, 1.0f);  // only the alpha moves
  EXPECT_EQ(image->color.g, 0.5f);
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);

  // A faded image destroyed mid-fade ends its tween quietly.
  Tween::Fade(*image, 0.0f, 1.0f);
  engine.Frame(0.25);
  // Destroys the component but not its object, so picture can still be asked about below.
  DestroyImmediate(image);
  engine.Frame(0.25);
  EXPECT_FALSE(Tween::IsTweening(picture));
}

}  // namespace
