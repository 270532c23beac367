// The rudder buttons: a step every tenth frame, the drift back to centre, and what reaches the
// flight model in the air and on the ground.
#include "game/hud/hud_control.h"

#include "hud_fixture.h"

namespace hudtest {
namespace {

class RudderTest : public HudTest {
 protected:
  RudderTest() {
    GameObject* buttons = Child(nullptr, "Rudder");
    buttons->AddComponent<ui::RectTransform>();
    slider = MakeSlider(buttons, "RudderSlider", -1, 1);
    rudder = buttons->AddComponent<game::HUDControl>();
    rudder->rudderSlider = &slider->gameObject();
    chopper->SetEnabled(false);  // the flight model would write the rudder bias itself
    chopper->isLanded = false;
  }
  // Runs up to and including the next tenth frame.
  void NextStep() {
    do
      Frames(1);
    while (rudder->ctd % 10 != 1);
  }

  ui::Slider* slider = nullptr;
  game::HUDControl* rudder = nullptr;
};

TEST_F(RudderTest, WithNoButtonHeldTheRudderDriftsBackAndSnapsToCentre) {
  slider->SetValue(0.32f);
  Frames(1);  // the first frame of the flight is already a step
  EXPECT_NEAR(slider->Value(), 0.27f, 1e-5f);
  for (float expected : {0.22f, 0.17f, 0.12f, 0.0f}) {
    NextStep();
    EXPECT_NEAR(slider->Value(), expected, 1e-5f);
    EXPECT_NEAR(aircraft->inputRudder, expected, 1e-5f);
    EXPECT_NEAR(chopper->yawRudderTrim, -expected, 1e-5f);
  }
  EXPECT_EQ(slider->Value(), 0) << "0.07 is below 0.1: straight to 0";
}

TEST_F(RudderTest, HoldingAButtonStepsTowardItsSideUpToTheSlidersEnd) {
  Frames(1);
  rudder->rudderRightPressed(true);
  for (int i = 1; i <= 3; ++i) {
    NextStep();
    EXPECT_NEAR(slider->Value(), 0.05f * i, 1e-5f);
  }
  EXPECT_NEAR(chopper->yawRudderTrim, -0.15f, 1e-5f) << "right rudder turns right: a negative trim";
  for (int i = 0; i < 30; ++i)
    NextStep();
  EXPECT_EQ(slider->Value(), 1) << "the slider clamps to its range";
  rudder->rudderRightPressed(false);
  rudder->rudderLeftPressed(true);
  NextStep();
  EXPECT_NEAR(slider->Value(), 0.95f, 1e-5f);
  EXPECT_EQ(rudder->rudderState, -1);
}

TEST_F(RudderTest, OnTheGroundTheButtonsMoveTheRudderButNotTheTrim) {
  chopper->isLanded = false;
  slider->SetValue(0.5f);
  Frames(1);
  const float trim = chopper->yawRudderTrim;
  chopper->isLanded = true;
  rudder->rudderLeftPressed(true);
  NextStep();
  NextStep();
  EXPECT_NEAR(aircraft->inputRudder, 0.35f, 1e-5f);
  EXPECT_EQ(chopper->yawRudderTrim, trim);
}

TEST_F(RudderTest, BoardingAnotherHelicopterRetargetsTheButtons) {
  Frames(1);
  EXPECT_EQ(rudder->chopper.Get(), chopper);
  GameObject* other = Child(nullptr, "me24(Clone)");
  auto* otherChopper = other->AddComponent<game::ChopperController>();
  auto* otherAircraft = other->AddComponent<game::Helicopter>();
  otherChopper->SetEnabled(false);
  otherChopper->isLanded = false;
  rudder->ChangeRef(otherAircraft, otherChopper);
  rudder->rudderRightPressed(true);
  NextStep();
  EXPECT_NEAR(otherAircraft->inputRudder, 0.05f, 1e-5f);
  EXPECT_EQ(aircraft->inputRudder, 0);
}

}  // namespace
}  // namespace hudtest
