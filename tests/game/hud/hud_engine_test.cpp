// The engine panel: fuel burn, transfer and dump, the tank selector, the starter and its gauge.
#include "game/hud/hud_engine.h"

#include "game/hud/hud_widgets.h"
#include "hud_fixture.h"

namespace hudtest {
namespace {

using game::HUDEngine;

TEST(FuelBurnTest, EachTickDrawsFromTheTanksThatCanFeed) {
  struct Case {
    float left, right, c;
    float drawLeft, drawRight;
  };
  const Case cases[] = {
      {100, 100, 0.2f, 0.2f, 0.2f},  // full power from full tanks
      {50, 0.1f, 0.2f, 0.4f, 0},     // the right tank cannot give its share
      {0, 50, 0.2f, 0, 0.4f},        // a dumped tank leaves the whole load to the other
      {0.5f, 50, 0.2f, 0, 0.2f},     // below 3c a tank stops feeding
      {100, 100, 0, 0, 0},           // throttle at 0: nothing burns
      {0.1f, 0.1f, 0.2f, 0, 0},      // two near-empty tanks: burning never empties them
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << " / " << c.right << ", c = " << c.c);
    const game::FuelDraw d = game::FuelBurn(c.left, c.right, c.c);
    EXPECT_FLOAT_EQ(d.left, c.drawLeft);
    EXPECT_FLOAT_EQ(d.right, c.drawRight);
  }
}

TEST(GaugeTest, ColourAndLabelFollowTheGauge) {
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, orange{1, 0.5f, 0, 1};
  struct Case {
    float rpm;
    const char* label;
    Color colour;
  };
  const Case cases[] = {{180, "100", red},      {180.5f, "100", red}, {160, "88", red},
                        {159.5f, "88", orange}, {140, "77", orange},  {120.5f, "66", orange},
                        {120, "66", green},     {0, "0", green}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rpm);
    EXPECT_EQ(game::PowerLabel(c.rpm), c.label);
    EXPECT_EQ(game::GaugeColour(c.rpm), c.colour);
  }
}

class EngineTest : public HudTest {
 protected:
  EngineTest() {
    GameObject* panel = Child(nullptr, "EnginePanel");
    panel->AddComponent<ui::RectTransform>();
    hud = panel->AddComponent<HUDEngine>();
    hud->barLeft = &Widget(panel, "TankLeft")->transform();
    hud->barRight = &Widget(panel, "TankRight")->transform();
    hud->switchButton = &Widget(panel, "Knob")->transform();
    GameObject* gauge = Widget(panel, "Gauge");
    gauge->GetComponent<ui::Image>()->type = ui::ImageType::Filled;
    hud->imgRPM = {gauge};
    hud->imgSwitchOn = {Widget(panel, "SwitchOn")->GetComponent<ui::Image>()};
    hud->imgSwitchOff = {Widget(panel, "SwitchOff")->GetComponent<ui::Image>()};
    label = Child(panel, "Power");
    label->AddComponent<game::HudLabel>();
    hud->labelPower = {label};
    // The flight model stays off: it would hold the throttle at 0 with its rotor at rest, and
    // these tests set the engine's power themselves.
    chopper->SetEnabled(false);
    Frames(1);
  }
  // The dump button held at the centre until both tanks are empty.
  void DumpBoth() {
    hud->state = HUDEngine::STATE_TO_CENTER;
    hud->outPressed(true);
    Frames(501);
    hud->outPressed(false);
  }

  HUDEngine* hud = nullptr;
  GameObject* label = nullptr;
};

TEST_F(EngineTest, AHelicopterNotYetRunningStartsAtAnEmptyGaugeWithFullTanks) {
  EXPECT_EQ(hud->imgRPMBackground.size(), 1u);
  EXPECT_EQ(hud->chopperController.Get(), chopper);
  // The gauge climbs with the start-up instead of switching the engine on at the first frame,
  // which would cut the staged start short.
  EXPECT_FLOAT_EQ(hud->rpmEngines[0], 0.5f);
  EXPECT_FALSE(chopper->engineRunning);
  EXPECT_TRUE(hud->starterStatus[0]);
  EXPECT_EQ(hud->barLeft->LocalScale(), (Vector3{1, 1, 1}));
  Frames(278);  // 0.5 a frame: 140 at the 280th
  EXPECT_FALSE(chopper->engineRunning);
  Frames(1);
  EXPECT_TRUE(chopper->engineRunning);
  EXPECT_EQ(game::HudText(label), "77");
}

TEST_F(EngineTest, AHelicopterAlreadyRunningKeepsAFullGauge) {
  chopper->engineRunning = true;
  hud->init();
  Frames(1);
  EXPECT_NEAR(hud->rpmEngines[0], 180, 0.5f);
  EXPECT_TRUE(chopper->engineRunning);
  EXPECT_EQ(game::HudText(label), "100");
  EXPECT_NEAR(hud->imgRPMBackground[0]->fillAmount, 0.5f, 0.002f);
}

TEST_F(EngineTest, BurnTicksEveryOneAndAHalfSecondsAndTheImbalancePullsTheYaw) {
  chopper->motorInput = 1;
  hud->CancelInvoke("spendFuel");
  hud->spendFuel();
  EXPECT_FLOAT_EQ(hud->qtdeRight, 99.8f);
  EXPECT_FLOAT_EQ(chopper->yawFuelBalance, 0);

  hud->qtdeLeft = 50;
  hud->qtdeRight = 0.1f;
  chopper->motorInput = 1;
  hud->spendFuel();
  EXPECT_FLOAT_EQ(hud->qtdeLeft, 49.6f);
  EXPECT_FLOAT_EQ(hud->qtdeRight, 0.1f);
  EXPECT_NEAR(chopper->yawFuelBalance, (49.6f - 0.1f) * 0.002f, 1e-6f);
  EXPECT_NEAR(hud->barLeft->LocalScale().x, 0.496f, 1e-6f);
}

TEST_F(EngineTest, TheRepeatBurnsOnlyInGameTime) {
  hud->CancelInvoke("spendFuel");
  hud->qtdeLeft = hud->qtdeRight = 100;
  hud->InvokeRepeating("spendFuel", HUDEngine::kBurnPeriod, HUDEngine::kBurnPeriod);
  chopper->motorInput = 1;
  Time::SetTimeScale(0);
  Frames(200);
  EXPECT_FLOAT_EQ(hud->qtdeLeft, 100) << "nothing burns while the game is paused";
  Time::SetTimeScale(1);
  Frames(76);  // 1.52 s
  EXPECT_FLOAT_EQ(hud->qtdeLeft, 99.8f);
}

TEST_F(EngineTest, DumpingBothTanksShutsTheEngineDownOnce) {
  DumpBoth();
  EXPECT_EQ(hud->qtdeLeft, 0);
  EXPECT_EQ(hud->qtdeRight, 0);
  EXPECT_FALSE(hud->canTurnOffForever);
  EXPECT_FALSE(hud->starterStatus[0]);
  EXPECT_FALSE(chopper->engineRunning);
  EXPECT_FALSE(hud->imgSwitchOn[0]->IsEnabled());
  EXPECT_TRUE(hud->imgSwitchOff[0]->IsEnabled());
  EXPECT_FALSE(label->ActiveSelf()) << "the power label is hidden";

  // With the starter off the gauge runs down; the shut-down does not repeat.
  const float before = hud->rpmEngines[0];
  Frames(10);
  EXPECT_FLOAT_EQ(hud->rpmEngines[0], before - 5);
  hud->updateFuelQtde();
  EXPECT_FALSE(hud->starterStatus[0]);

  // Starting again brings the engine back at 140, and empty tanks stop it at the next tick.
  hud->starterPressed(0);
  EXPECT_TRUE(hud->starterStatus[0]);
  EXPECT_TRUE(label->ActiveSelf());
  do
    Frames(1);
  while (hud->rpmEngines[0] < 140);
  EXPECT_TRUE(chopper->engineRunning);
  EXPECT_TRUE(hud->canTurnOffForever);
  hud->spendFuel();
  EXPECT_FALSE(chopper->engineRunning);
  EXPECT_FALSE(hud->starterStatus[0]);
}

TEST_F(EngineTest, TheStarterStopsTheEngineAtOnceAndRestartsItAt140) {
  hud->rpmEngines[0] = 180;  // at the top the gauge alternates between 180 and 180.5
  hud->starterPressed(0);
  EXPECT_FALSE(chopper->engineRunning);
  Frames(80);  // 180 down to 140
  EXPECT_FLOAT_EQ(hud->rpmEngines[0], 140);
  EXPECT_FALSE(chopper->engineRunning);
  hud->starterPressed(0);
  Frames(1);
  EXPECT_FLOAT_EQ(hud->rpmEngines[0], 140.5f);
  EXPECT_TRUE(chopper->engineRunning);
  EXPECT_EQ(game::HudText(label), "78");
}

TEST_F(EngineTest, TransferTowardTheLeftStopsShortOfAFullTank) {
  hud->switchLeft();
  ASSERT_EQ(hud->state, HUDEngine::STATE_TO_LEFT);
  hud->qtdeLeft = 99.7f;
  hud->qtdeRight = 50;
  hud->onPressed(true);
  Frames(5);
  EXPECT_NEAR(hud->qtdeLeft, 99.9f, 1e-4f) << "one step more would reach 100";
  EXPECT_NEAR(hud->qtdeRight, 49.8f, 1e-4f);

  hud->qtdeLeft = 10;
  hud->qtdeRight = 0.1f;
  Frames(3);
  EXPECT_EQ(hud->qtdeRight, 0) << "the clamp catches the last step";
  EXPECT_NEAR(hud->qtdeLeft, 10.2f, 1e-4f);
}

TEST_F(EngineTest, TransferAtTheCentreEvensTheTanksBackAndForth) {
  hud->qtdeLeft = 50.1f;
  hud->qtdeRight = 50;
  hud->onPressed(true);
  Frames(1);
  EXPECT_LT(hud->qtdeLeft, hud->qtdeRight);
  Frames(1);
  EXPECT_GT(hud->qtdeLeft, hud->qtdeRight);
}

TEST_F(EngineTest, TheSelectorStepsThroughItsThreePlaces) {
  hud->switchRight();
  ASSERT_EQ(hud->state, HUDEngine::STATE_TO_RIGHT);
  EXPECT_NEAR(Math::DeltaAngle(0, hud->switchButton->LocalEulerAngles().z), -35, 1e-3f);
  hud->switchLeft();
  EXPECT_EQ(hud->state, HUDEngine::STATE_TO_CENTER);
  hud->switchLeft();
  EXPECT_EQ(hud->state, HUDEngine::STATE_TO_LEFT);
  hud->switchLeft();
  EXPECT_EQ(hud->state, HUDEngine::STATE_TO_LEFT);
  EXPECT_NEAR(hud->switchButton->LocalEulerAngles().z, 35, 1e-3f);

  // Dumping at the left drains only the left tank.
  hud->outPressed(true);
  Frames(5);
  EXPECT_NEAR(hud->qtdeLeft, 99, 1e-4f);
  EXPECT_EQ(hud->qtdeRight, 100);
}

}  // namespace
}  // namespace hudtest
