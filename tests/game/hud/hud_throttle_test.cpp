// The throttle lever's picture and the first-flight hints.
#include "game/hud/hud_throttle.h"

#include "engine/tween/tween.h"
#include "game/state/pref_keys.h"
#include "hud_fixture.h"

namespace hudtest {
namespace {

using game::HUDThrottle;

class ThrottleTest : public HudTest {
 protected:
  // This is a separate step and not the constructor, so a test can store preferences first and
  // have the throttle start with them.
  void Build() {
    GameObject* area = Child(nullptr, "SliderThrottle");
    area->AddComponent<ui::RectTransform>();
    slider = area->AddComponent<ui::Slider>();
    lever = Widget(area, "Handle")->GetComponent<ui::Image>();
    bar = Widget(area, "Bar")->GetComponent<ui::Image>();
    // The bar's resting place has to be set before the throttle's first frame, which keeps it as
    // leverFirstPosition.
    bar->GetComponent<ui::RectTransform>()->SetAnchoredPosition({0, -220});
    bar->transform().SetLocalScale({1, 1, 1});
    hand = Widget(area, "PhantonTutorial");
    gyro = Widget(nullptr, "GyroTuto");
    gyro->SetActive(false);
    throttle = area->AddComponent<HUDThrottle>();
    throttle->slider = slider;
    throttle->lever = lever;
    throttle->barLever1 = bar;
    throttle->PhantonTutorial = hand;
    throttle->GyroTuto = gyro;
    chopper->SetEnabled(false);  // the inputs the tilt hint reads are set by hand
    Frames(1);
  }

  ui::Slider* slider = nullptr;
  ui::Image *lever = nullptr, *bar = nullptr;
  GameObject *hand = nullptr, *gyro = nullptr;
  HUDThrottle* throttle = nullptr;
};

TEST_F(ThrottleTest, TheLeverAndBarFollowTheSliderEveryTenthOfASecond) {
  Build();
  EXPECT_EQ(throttle->leverFirstPosition, (Vector3{0, -220, 0}));
  struct Case {
    float v;
    Vector3 knob, bar;
  };
  // The rows fit straight lines in the slider value v: the knob's scale is 1 - 0.3v, the bar's
  // width 1.3 - 0.3v and its height v. At v = 0.5 that gives 0.85, 1.15 and 0.5.
  for (const Case& c :
       {Case{1, {0.7f, 0.7f, 1}, {1, 1, 1}}, Case{0.5f, {0.85f, 0.85f, 1}, {1.15f, 0.5f, 1}},
        Case{0, {1, 1, 1}, {1.3f, 0, 1}}}) {
    SCOPED_TRACE(c.v);
    slider->SetValue(c.v);
    Frames(6);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(lever->transform().LocalScale()[i], c.knob[i], 1e-5f);
      EXPECT_NEAR(bar->transform().LocalScale()[i], c.bar[i], 1e-5f);
    }
  }
}

TEST_F(ThrottleTest, NothingIsDrawnUntilTheBarsStartIsKnown) {
  Build();
  // A start position of zero stands for not yet known. The slider is at 1, so if the picture were
  // updated the knob would shrink to 0.7.
  throttle->leverFirstPosition = {0, 0, 0};
  slider->SetValue(1);
  Frames(10);
  EXPECT_EQ(lever->transform().LocalScale(), (Vector3{1, 1, 1}));
}

TEST_F(ThrottleTest, TheHandSweepsUntilTheFirstPushThenTheTiltHintWaitsForATilt) {
  Build();
  EXPECT_TRUE(hand->ActiveSelf());
  const float rest = hand->transform().LocalPosition().y;
  // The first sweep ends at 2.5 s and the next begins at 3 s; the wait has to end between the two,
  // where the hand rests 360 above its start.
  Frames(130);  // the first sweep starts at 0.5 s and takes 2 s
  EXPECT_NEAR(hand->transform().LocalPosition().y, rest + 360, 1e-3f);
  Frames(30);  // the second, at 3 s, starts again from the bottom
  EXPECT_LT(hand->transform().LocalPosition().y, rest + 360);

  slider->SetValue(0.2f);
  Frames(5);
  EXPECT_FALSE(hand->ActiveSelf());
  EXPECT_TRUE(throttle->onetime);
  EXPECT_TRUE(gyro->ActiveSelf()) << "tilt control (the stored mode 0) shows the tilt hint";
  Frames(100);
  EXPECT_TRUE(gyro->ActiveSelf());
  // Time alone must not finish the hint: after 100 frames without a tilt it still shows and
  // nothing has been stored.
  EXPECT_EQ(Prefs::GetInt(game::PrefKeys::kTutorialOk, 0), 0);

  aircraft->inputAileron = -0.25f;  // handed on to the flight model's roll input
  Frames(100);
  EXPECT_FALSE(gyro->ActiveSelf());
  EXPECT_EQ(Prefs::GetInt(game::PrefKeys::kTutorialOk, 0), 1);
}

TEST_F(ThrottleTest, UnderStickControlThereIsNoTiltHint) {
  // Stored before Build, so the throttle sees mode 1, the stick, from its first frame.
  Prefs::SetInt(game::PrefKeys::kControl, 1);
  Build();
  slider->SetValue(0.5f);
  Frames(50);
  EXPECT_FALSE(hand->ActiveSelf());
  EXPECT_FALSE(gyro->ActiveSelf());
}

TEST_F(ThrottleTest, OnceTheHintsAreDoneTheyAreNotShownAgain) {
  Prefs::SetInt(game::PrefKeys::kTutorialOk, 1);
  Build();
  EXPECT_FALSE(hand->ActiveSelf());
  EXPECT_FALSE(gyro->ActiveSelf());
  // Pushing the lever is what brings up the tilt hint on a first flight; with the stored flag set
  // it must not.
  slider->SetValue(1);
  Frames(50);
  EXPECT_FALSE(gyro->ActiveSelf());
}

}  // namespace
}  // namespace hudtest
