// The per-frame half of the flight model: the throttle following its target and the rotor
// speed following its own.
#include <cmath>
#include <vector>

#include "flight_fixture.h"

namespace flighttest {
namespace {

// High above everything and without gravity, so the helicopter stays clear of contact while only
// throttle and rotor change.
class ThrottleRotorTest : public FlightTest {
 protected:
  void SetUp() override {
    MakeHelicopter({0, 500, 0});
    body->useGravity = false;
    Step();  // starts the components
  }
};

// A gap above 0.2 closes by 0.1 per frame and a smaller one at once. From 0 to 1 the eighth frame
// gives 0.8, the gap is then 0.2, and the ninth frame jumps to 1.
TEST_F(ThrottleRotorTest, LargeThrottleJumpsAreTakenInTenthsSmallOnesAtOnce) {
  struct Case {
    const char* name;
    float from, to;
    std::vector<float> frames;  // motorInput after each frame
  };
  const Case cases[] = {
      {"0 to 1 reaches 1 in nine frames",
       0,
       1,
       {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 1}},
      {"1 to 0.5 comes down in tenths", 1, 0.5f, {0.9f, 0.8f, 0.7f, 0.5f}},
      {"within 0.2 the target is taken at once", 0.5f, 0.7f, {0.7f, 0.7f}},
      {"just over 0.2 takes one step first", 0.5f, 0.75f, {0.6f, 0.75f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEngineAt(c.from);
    // Must follow RunEngineAt, which sets the target equal to the current throttle.
    chopper->motorInputNext = c.to;
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      Step();
      EXPECT_NEAR(chopper->motorInput, c.frames[i], 1e-5) << "frame " << i + 1;
    }
  }
}

TEST_F(ThrottleRotorTest, NoPowerUntilTheRotorReachesIdle) {
  chopper->engineRunning = true;
  chopper->PropellerRPM = 0;
  chopper->motorInputNext = 1;
  // Spin-up from rest at 0.1 x 200 = 20 % per second: idle (60 %) after 3 s.
  Step();
  EXPECT_NEAR(chopper->PropellerRPM, 20 * kStep, 1e-4);
  int frames = 1;
  // Each frame adds 0.4, so idle at 60 takes about 150 frames; the bound of 1000 ends the loop if
  // the rotor never gets there.
  while (chopper->PropellerRPM < chopper->PropellerRPMIdle && frames < 1000) {
    EXPECT_EQ(chopper->motorInput, 0) << "rotor at " << chopper->PropellerRPM;
    Step();
    ++frames;
  }
  EXPECT_NEAR(frames * kStep, 3.0f, 2 * kStep);
  Step();
  EXPECT_NEAR(chopper->motorInput, 0.1f, 1e-5) << "the throttle starts to follow at idle";
}

TEST_F(ThrottleRotorTest, RotorTargetsFollowThrottleAndSpoolUp) {
  RunEngineAt(0.8f);
  Step();
  // The target is the throttle times 100 with a floor at idle: 0.8 gives 80, while 0.2 would give
  // 20 and is raised to 60.
  EXPECT_FLOAT_EQ(chopper->PropellerRPMNext, 80);
  RunEngineAt(0.2f);
  Step();
  EXPECT_FLOAT_EQ(chopper->PropellerRPMNext, 60) << "never below idle while running";

  chopper->engineRunning = false;
  chopper->propellerIdle = true;
  chopper->PropellerRPM = 0;
  Step(200);
  EXPECT_FLOAT_EQ(chopper->PropellerRPM, 12) << "spooling up holds the rotor at 20 % of idle";
}

TEST_F(ThrottleRotorTest, EngineOffRotorDecaysThenCreepsToRest) {
  chopper->engineRunning = false;
  chopper->PropellerRPM = 100;
  chopper->PropellerRPMNext = -1;  // what switching the engine off sets
  Step();
  EXPECT_NEAR(chopper->PropellerRPM, 100 - 100 * kStep * 0.2f, 1e-4);
  // A decay with a 5 s time constant: about 1/e left after 5 s.
  Step(249);
  // With the frame above this makes 250 frames, or 5 s. Each keeps 99.6 % of the speed, leaving
  // about 36.7, close enough to 100/e for the tolerance of 0.5.
  EXPECT_NEAR(chopper->PropellerRPM, 100 * std::exp(-1.0f), 0.5f);

  chopper->PropellerRPM = 0.9f;  // under 1 %: 0.2 % per second
  Step();
  EXPECT_NEAR(chopper->PropellerRPM, 0.9f - 0.2f * kStep, 1e-5);
  EXPECT_FLOAT_EQ(chopper->PropellerRPMNext, -0.1f);
  // Falling from 0.9 to -0.1 at 0.2 per second takes 5 s, or 250 frames, so 1000 are ample.
  Step(1000);
  EXPECT_FLOAT_EQ(chopper->PropellerRPM, -0.1f) << "a stopped rotor settles at -0.1";
  Step(10);
  EXPECT_FLOAT_EQ(chopper->PropellerRPM, -0.1f);
}

TEST_F(ThrottleRotorTest, BridgeHandsCommandsOverOncePerFrame) {
  // The throttle target is written through at once, without a frame. The three stick commands wait
  // in the bridge until its Update, which comes after the frame's physics step, so they act one
  // step later.
  bridge->setThrottle(0.65f);
  EXPECT_FLOAT_EQ(chopper->motorInputNext, 0.65f);
  bridge->inputNose = 0.3f;
  bridge->inputAileron = -0.4f;
  bridge->inputRudder = 0.5f;
  Step();
  EXPECT_FLOAT_EQ(chopper->pitchInput, 0.3f);
  EXPECT_FLOAT_EQ(chopper->rollInput, -0.4f);
  EXPECT_FLOAT_EQ(chopper->yawInput, 0.5f);
}

}  // namespace
}  // namespace flighttest
