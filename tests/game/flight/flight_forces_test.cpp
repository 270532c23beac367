// The per-step half of the flight model on a real body: lift, the climb cap, the idle force,
// the pitch drag, the bank-to-yaw coupling, the biases and the landed flag.
#include "flight_fixture.h"
#include "game/flight/joystick.h"
#include "game/missions/mission_controller.h"

namespace flighttest {
namespace {

constexpr float kG = 9.81f;

class FlightForcesTest : public FlightTest {
 protected:
  // Airborne, clear of everything, so nothing but the flight model pushes.
  void SetUp() override {
    MakeHelicopter({0, 500, 0});
    Step();
    chopper->isLanded = false;
  }
  // The vertical speed change one step gives, from a set vertical speed.
  float VerticalChange(float fromSpeed) {
    body->SetVelocity({0, fromSpeed, 0});
    Step();
    return body->Velocity().y - fromSpeed;
  }
};

TEST_F(FlightForcesTest, LiftFollowsThrottleUntilTheClimbCap) {
  struct Case {
    const char* name;
    float throttle;
    float climb;
    float liftNewtons;
  };
  const Case cases[] = {
      {"half throttle, level", 0.5f, 0, 25000},
      {"full throttle, climbing under the cap", 1, 19.9f, 50000},
      {"full throttle at the cap: no lift", 1, 20, 0},
      {"full throttle above the cap: no lift", 1, 25, 0},
      {"zero throttle: the idle force", 0, 0, 5000},
      {"zero throttle above the cap: idle still acts", 0, 25, 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEngineAt(c.throttle);
    EXPECT_NEAR(VerticalChange(c.climb), (c.liftNewtons / kMass - kG) * kStep, 1e-3);
  }
  chopper->engineRunning = false;
  chopper->motorInput = 1;
  EXPECT_NEAR(VerticalChange(0), -kG * kStep, 1e-3) << "no lift with the engine off";
}

TEST_F(FlightForcesTest, ClimbSpeedIsTakenAlongTheHelicoptersOwnUpAxis) {
  // Rolled 60 degrees, a vertical 30 m/s is only 15 m/s along the helicopter's up axis: under
  // the cap, so lift still acts.
  body->useGravity = false;
  transform().SetRotation(Quat::Euler(0, 0, 60));
  RunEngineAt(1);
  chopper->StallMultiplier = 0;
  body->SetVelocity({0, 30, 0});
  Step();
  EXPECT_NEAR(chopper->altitudeSpeed, 15, 0.05f);
  EXPECT_GT(Vec::Magnitude(body->Velocity() - Vector3{0, 30, 0}), 0.3f);
}

TEST_F(FlightForcesTest, PitchCostsHeightEitherWay) {
  struct Case {
    float pitch;  // positive lowers the nose
    float signedPitch;
  };
  chopper->engineRunning = false;
  body->useGravity = false;
  for (const Case& c : {Case{-30, -30}, Case{30, 30}, Case{0, 0}}) {
    SCOPED_TRACE(c.pitch);
    transform().SetRotation(Quat::Euler(c.pitch, 0, 0));
    body->SetVelocity({0, 0, 0});
    Step();
    EXPECT_NEAR(chopper->pitchRate, c.signedPitch, 1e-3);
    EXPECT_NEAR(chopper->fallG, std::fabs(c.pitch) * 500, 0.5f);
    EXPECT_NEAR(body->Velocity().y, -std::fabs(c.pitch) * 500 / kMass * kStep, 1e-4);
  }
}

TEST_F(FlightForcesTest, BankTurnsTowardTheLowerSideAndHalvesPilotYaw) {
  struct Case {
    const char* name;
    float bank;  // Euler z: positive banks left
    float rudder;
    float bias;  // storm bias, also added to roll
    float yaw;   // yaw command the step used
  };
  const Case cases[] = {
      {"10 degrees left", 10, 0, 0, -(10.0f / 180) * 3},
      {"10 degrees right", -10, 0, 0, (10.0f / 180) * 3},
      {"2 degrees: dead zone", 2, 0, 0, 0},
      {"2 degrees keeps the pilot's yaw", 2, 0.4f, 0, 0.4f},
      {"left bank halves the pilot's yaw", 10, 0.4f, 0, -(10.0f / 180) * 3 + 0.2f},
      {"storm bias on top", 10, 0, 0.3f, -(10.0f / 180) * 3 + 0.3f},
      {"clamped to full yaw", -80, 0.8f, 0.5f, 1},
  };
  chopper->engineRunning = true;
  body->useGravity = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    transform().SetRotation(Quat::Euler(0, 0, c.bank));
    bridge->inputRudder = c.rudder;
    bridge->inputAileron = 0;
    chopper->yawInput = c.rudder;
    chopper->rollInput = 0;
    chopper->yawHurricane = c.bias;
    const float upY = transform().Up().y;
    Step();
    EXPECT_NEAR(chopper->u.y, upY * c.yaw, 1e-4);
    EXPECT_NEAR(chopper->f.z, Math::Clamp(c.bias, -1.0f, 1.0f), 1e-5) << "the bias rolls too";
  }
}

TEST_F(FlightForcesTest, RotationsAreAppliedAboutTheHelicoptersOwnAxesEachStep) {
  chopper->engineRunning = true;
  body->useGravity = false;
  bridge->inputAileron = 1;  // a full command is one degree per step
  Step();                    // the bridge hands it over after the step
  Step();
  EXPECT_NEAR(Math::DeltaAngle(0, transform().LocalEulerAngles().z), 1, 1e-3);
  bridge->inputAileron = 0;
  bridge->inputNose = -1;
  Step(2);
  EXPECT_NEAR(Math::DeltaAngle(0, transform().LocalEulerAngles().x), -1, 0.05f);
}

TEST_F(FlightForcesTest, StickModeRollsAndPitchesFromTheKnob) {
  GameObject* hub = engine.Scene().CreateObject("MissionController");
  auto* missions = hub->AddComponent<game::MissionController>();
  missions->joystickenabled = true;
  GameObject* knob = engine.Scene().CreateObject("Joystick");
  auto* stick = knob->AddComponent<game::Joystick>();
  stick->newPos = {60, -30, 0};
  stick->SetEnabled(false);  // a live stick eases back to rest when nothing holds it
  chopper->missionController = missions;
  chopper->joystick = stick;
  chopper->engineRunning = true;
  body->useGravity = false;
  for (bool landed : {false, true}) {
    SCOPED_TRACE(landed ? "landed" : "airborne");
    chopper->isLanded = landed;
    Step();
    EXPECT_NEAR(chopper->f.z, -60.0f / 3 * kStep, 1e-5) << "roll is per second";
    EXPECT_NEAR(chopper->r.x, -30.0f / 150, 1e-5) << "pitch is per step";
    EXPECT_EQ(chopper->u.y, 0) << "no yaw from the stick";
  }
}

class LandedTest : public FlightTest {
 protected:
  void SetUp() override {
    MakeGround();
    MakeHelicopter({0, 0.7f, 0});
    Step();
  }
};

TEST_F(LandedTest, ContactFreezesTiltCommandsAndLiftOffClearsIt) {
  chopper->isLanded = false;
  Step(60);
  ASSERT_TRUE(chopper->isLanded) << "touching down sets the flag";

  RunEngineAt(0.3f);  // not enough to lift a 2550 kg helicopter
  bridge->inputAileron = 1;
  bridge->inputNose = 1;
  bridge->inputRudder = 1;
  const Quaternion before = transform().Rotation();
  Step(30);
  EXPECT_TRUE(chopper->isLanded);
  EXPECT_EQ(chopper->f.z, 0);
  EXPECT_EQ(chopper->r.x, 0);
  EXPECT_EQ(chopper->u.y, 0);
  EXPECT_LT(Quat::Angle(before, transform().Rotation()), 0.5f) << "commands have no effect";

  bridge->inputAileron = bridge->inputNose = bridge->inputRudder = 0;
  RunEngineAt(1);
  Step(60);
  EXPECT_FALSE(chopper->isLanded) << "leaving the ground clears the flag";
  EXPECT_GT(transform().Position().y, 1.5f);
}

TEST_F(LandedTest, ThePilotNeverCountsAsGround) {
  Step(60);  // settle on the ground first, so lifting off clears the flag
  RunEngineAt(1);
  Step(60);
  ASSERT_FALSE(chopper->isLanded);
  body->useGravity = false;
  body->SetVelocity({0, 0, 0});
  chopper->engineRunning = false;
  // The pilot, falling onto the roof.
  GameObject* pilot = engine.Scene().CreateObject("Pilot");
  pilot->SetTag("Player");
  pilot->transform().SetPosition(transform().Position() + Vector3{0, 3, 0});
  pilot->AddComponent<Rigidbody>()->mass = 80;
  pilot->AddComponent<CapsuleCollider>();
  bool touched = false;
  for (int i = 0; i < 60 && !touched; ++i) {
    Step();
    touched = pilot->transform().Position().y - transform().Position().y < 3.05f;
  }
  ASSERT_TRUE(touched) << "the pilot should have reached the roof";
  Step(5);
  EXPECT_FALSE(chopper->isLanded);
}

TEST_F(LandedTest, FreezeRoutineHoldsTheBodyStill) {
  chopper->isLanded = false;
  transform().SetPosition({0, 50, 0});
  body->SetVelocity({3, -5, 2});
  chopper->CallMethod("stopafterland");
  Step(10);
  EXPECT_LT(Vec::Magnitude(body->Velocity()), 0.5f) << "gravity acts only between two freezes";
  EXPECT_GT(transform().Position().y, 49.5f);
}

}  // namespace
}  // namespace flighttest
