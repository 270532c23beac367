// The autopilot panel: the held-button pace, each value's range, and the number displays.
#include "game/hud/hud_auto_pilot.h"
#include "game/hud/hud_digital.h"
#include "hud_fixture.h"

namespace hudtest {
namespace {

using game::HUDAutoPilot;
using game::HUDDigital;

// The string has six places, units first, so 359 reads "953" and 42 reads "240". A space stands
// for a place that is switched off.
TEST(DigitalTest, PlacesAreFilledFromTheUnitsWithZerosToThreePlaces) {
  struct Case {
    int number;
    const char* places;  // units first; ' ' hidden
  };
  // Padding with zeros to three places applies to zero and positive numbers only: 7 gives "700",
  // while -7 gives "7-" with the rest hidden. The sign takes the place just after the highest
  // digit, so -3000 puts it fifth and -12345 needs all six places.
  const Case cases[] = {{0, "000   "},   {7, "700   "},      {42, "240   "},
                        {100, "001   "}, {359, "953   "},    {-3000, "0003- "},
                        {-7, "7-    "},  {123456, "654321"}, {-12345, "54321-"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(HUDDigital::Places(c.number), c.places);
  }
}

// Heading wraps round, while the other three stop at their ends. A heading or speed step is 1, an
// altitude or vertical speed step is 100, so 359 up gives 0 but 3000 up stays 3000.
TEST(AutoPilotStepTest, EachValueKeepsItsRange) {
  EXPECT_EQ(HUDAutoPilot::StepHeading(359, true), 0);
  EXPECT_EQ(HUDAutoPilot::StepHeading(0, false), 359);
  EXPECT_EQ(HUDAutoPilot::StepIAS(0, false), 0);
  EXPECT_EQ(HUDAutoPilot::StepIAS(998, true), 999);
  EXPECT_EQ(HUDAutoPilot::StepAltitude(0, false), 0);
  EXPECT_EQ(HUDAutoPilot::StepAltitude(900, true), 1000);
  EXPECT_EQ(HUDAutoPilot::StepVerticalSpeed(3000, true), 3000);
  EXPECT_EQ(HUDAutoPilot::StepVerticalSpeed(-2900, false), -3000);
  EXPECT_EQ(HUDAutoPilot::StepVerticalSpeed(-3000, false), -3000);
}

class AutoPilotTest : public HudTest {
 protected:
  AutoPilotTest() {
    GameObject* panel = Child(nullptr, "PanelOptions");
    panel->AddComponent<ui::RectTransform>();
    headingDisplay = MakeDisplay(panel, "Heading");
    vsDisplay = MakeDisplay(panel, "VerticalSpeed");
    pilot = panel->AddComponent<HUDAutoPilot>();
    pilot->heading = headingDisplay;
    pilot->verticalSpeed = vsDisplay;
    // One frame lets the scripts start and the displays draw their first value before a test
    // presses anything.
    Frames(1);
  }
  HUDDigital* MakeDisplay(GameObject* parent, const std::string& name) {
    GameObject* go = Child(parent, name);
    go->AddComponent<ui::RectTransform>();
    auto* display = go->AddComponent<HUDDigital>();
    // The two arrays run in the same order, units first and the sign last, so index i pairs an
    // image with the display field it fills. A second call overwrites the places array, which then
    // points at the newest display's images.
    ui::Image** slots[] = {&places[0], &places[1], &places[2], &places[3], &places[4], &places[5]};
    Ref<ui::Image>* fields[] = {&display->imgNumero,       &display->imgDezena,
                                &display->imgCentena,      &display->imgMilhar,
                                &display->imgDezenaMilhar, &display->imgNegativo};
    for (int i = 0; i < 6; ++i) {
      *slots[i] = Widget(go, "Place" + std::to_string(i))->GetComponent<ui::Image>();
      *fields[i] = *slots[i];
    }
    // Pictures are named by character code: digit 0 is 48 and digit 9 is 57, with the minus at 45.
    // The list index must equal the digit.
    for (int d = 0; d < 10; ++d)
      display->numbers.push_back("fonts/digital/" + std::to_string(48 + d));
    display->negative = "fonts/digital/45";
    return display;
  }
  // The picture each place of a display shows, units first; "" for a hidden place.
  std::vector<std::string> Shown(HUDDigital* display) const {
    std::vector<std::string> out;
    // A hidden place may still hold an old picture, so it is the active flag that decides, not the
    // sprite.
    for (const auto& slot : display->digitals)
      out.push_back(slot->gameObject().ActiveSelf() ? slot->sprite : "");
    return out;
  }

  ui::Image* places[6] = {};
  HUDDigital *headingDisplay = nullptr, *vsDisplay = nullptr;
  HUDAutoPilot* pilot = nullptr;
};

// The count starts at 0 with the press, and a step falls on multiples of 50, then of 25, then of
// 12. That is why 204 (17 times 12) follows 175, and not 200.
TEST_F(AutoPilotTest, AHeldButtonStepsFasterTheLongerItIsHeld) {
  pilot->setIAS(true);
  std::vector<int> steps;
  for (int frame = 0; frame < 230; ++frame) {
    const int before = pilot->iasValue;
    Frames(1);
    if (pilot->iasValue != before) steps.push_back(frame);
  }
  EXPECT_EQ(steps, (std::vector<int>{0, 50, 100, 125, 150, 175, 204, 216, 228}));
  // Nine steps were taken above, so the value must still be 9 after 60 more frames without the
  // button.
  pilot->stopUpdate();
  Frames(60);
  EXPECT_EQ(pilot->iasValue, 9);
}

TEST_F(AutoPilotTest, APressRestartsThePaceOfEveryHeldButton) {
  pilot->setAltitude(true);
  Frames(120);  // steps at 0, 50, 100
  EXPECT_EQ(pilot->altitudeValue, 300);
  pilot->setHeading(true);  // the shared count starts again: both step now, then at 50
  Frames(1);
  EXPECT_EQ(pilot->altitudeValue, 400);
  EXPECT_EQ(pilot->headingValue, 1);
  // These are counts 1 to 49, which hold no step. Had the old count run on from 120, altitude
  // would have stepped again at 125, within this stretch.
  Frames(49);
  EXPECT_EQ(pilot->altitudeValue, 400);
  Frames(1);
  EXPECT_EQ(pilot->altitudeValue, 500);
}

// The value and its pictures must change in the same frame. Units first, 359 is 57, 53, 51, the
// codes of 9, 5 and 3.
TEST_F(AutoPilotTest, HeadingDownFromZeroShows359AtOnce) {
  EXPECT_EQ(Shown(headingDisplay), (std::vector<std::string>{"fonts/digital/48", "fonts/digital/48",
                                                             "fonts/digital/48", "", "", ""}));
  pilot->setHeading(false);
  Frames(1);
  EXPECT_EQ(pilot->headingValue, 359);
  EXPECT_EQ(Shown(headingDisplay), (std::vector<std::string>{"fonts/digital/57", "fonts/digital/53",
                                                             "fonts/digital/51", "", "", ""}));
}

TEST_F(AutoPilotTest, VerticalSpeedStopsAt3000AndShowsItsSign) {
  pilot->setVerticalSpeed(true);
  // Thirty steps of 100 lead from 0 to 3000. At a step every twelve frames after frame 228 the
  // last one falls on frame 480, and the remaining frames push against the limit.
  Frames(600);
  EXPECT_EQ(pilot->verticalSpeedValue, 3000);
  // Written directly, one step short of the lower end, so a single frame reaches it. The up button
  // was not released first: the press down has to replace it.
  pilot->verticalSpeedValue = -2900;
  pilot->setVerticalSpeed(false);
  Frames(1);
  EXPECT_EQ(pilot->verticalSpeedValue, -3000);
  EXPECT_EQ(Shown(vsDisplay),
            (std::vector<std::string>{"fonts/digital/48", "fonts/digital/48", "fonts/digital/48",
                                      "fonts/digital/51", "fonts/digital/45", ""}));
}

}  // namespace
}  // namespace hudtest
