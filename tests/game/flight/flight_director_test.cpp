// The flight director flying the real flight model: a table of goals, each from the same start
// in the air, with the commands handed to the Helicopter bridge as the controls hand theirs.
#include "game/flight/flight_director.h"

#include <cmath>
#include <functional>

#include "flight_fixture.h"
#include "game/flight/flight_readout.h"

namespace flighttest {
namespace {

using game::Airframe;
using game::FlightCommand;
using game::FlightDirector;
using game::FlightGoal;
using game::FlightLimits;
using game::FlightState;

// Flies the director in a closed loop with the flight model: each step reads the helicopter's
// state, asks for commands, writes them to the bridge and advances the world, so the tests judge
// where the helicopter ends up and not single outputs. They share one sign convention, checked
// first: bank is positive to the left, pitch is positive nose down, and heading runs from north
// through east. The director carries integrators from step to step, so it must be reset whenever
// the helicopter is put somewhere new.
TEST(AttitudeOf, ReadsTheControlsSigns) {
  struct Case {
    const char* name;
    Vector3 euler;
    float bank, pitch, heading;
  };
  const Case cases[] = {
      {"level, north", {0, 0, 0}, 0, 0, 0},
      {"banked left", {0, 0, 30}, 30, 0, 0},
      {"banked right", {0, 0, -30}, -30, 0, 0},
      {"nose down", {20, 0, 0}, 0, 20, 0},
      {"nose up, facing east", {-15, 90, 0}, 0, -15, 90},
      {"facing west, banked left, nose down", {10, 270, 25}, 25, 10, 270},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float bank, pitch, heading, upY;
    game::AttitudeOf(Quat::Euler(c.euler), bank, pitch, heading, upY);
    EXPECT_NEAR(bank, c.bank, 0.01f);
    EXPECT_NEAR(pitch, c.pitch, 0.01f);
    // Compared as an angle difference, so a heading of 359.99 counts as next to 0.
    EXPECT_NEAR(Math::DeltaAngle(heading, c.heading), 0, 0.01f);
  }
}

class FlightDirectorTest : public FlightTest {
 protected:
  static constexpr float kStart = 200;

  // Airborne at 200 m, still, level and facing north, the engine at hover throttle; the body
  // has the templates' drag and a lift that hovers at 55 % throttle.
  void SetUp() override {
    MakeHelicopter({0, kStart, 0});
    body->drag = 0.12f;
    // Lift at throttle t is EngineTorque * t, so 0.55 gives kMass * 9.81, exactly the weight.
    chopper->EngineTorque = kMass * 9.81f / 0.55f;
    Step();
    // The helicopter is placed in the air and never takes off, so the landed state is cleared by
    // hand.
    chopper->isLanded = false;
    RunEngineAt(0.55f);
  }

  // Flies for `seconds` with the director's commands in the bridge, as the controls write
  // them; `each` runs before every step (a gust, a check).
  void Fly(const FlightGoal& goal, float seconds, const FlightLimits& limits = {},
           const std::function<void(const FlightCommand&)>& each = {}) {
    for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
      FlightState state;
      Airframe airframe;
      ASSERT_TRUE(game::ReadFlight(chopper->gameObject(), state, airframe));
      const FlightCommand command = director.Steer(state, airframe, goal, limits, kStep);
      bridge->inputAileron = command.roll;
      bridge->inputNose = command.pitch;
      bridge->inputRudder = command.yaw;
      // The throttle is optional. Without a vertical goal the bridge keeps its last setting, here
      // the hover throttle from the setup.
      if (command.throttle) bridge->setThrottle(*command.throttle);
      // Called after the commands are written and before the step, so a force added here acts in
      // the same step as the commands.
      if (each) each(command);
      Step();
    }
  }

  FlightState Now() {
    FlightState state;
    Airframe airframe;
    game::ReadFlight(chopper->gameObject(), state, airframe);
    return state;
  }

  FlightDirector director;
};

TEST_F(FlightDirectorTest, ReachesEachGoal) {
  struct Case {
    const char* name;
    Vector3 startEuler;  // the attitude it starts from
    FlightGoal goal;
    float seconds;
    std::function<void(const FlightState&)> check;
  };
  // Returns a check that holds its own copy of the tolerance, because it runs long after this call
  // has ended.
  auto level = [](float tol) {
    return [tol](const FlightState& s) {
      EXPECT_NEAR(s.bank, 0, tol);
      EXPECT_NEAR(s.pitch, 0, tol);
    };
  };
  FlightGoal levelOnly;
  FlightGoal turnEast;
  turnEast.heading = 90;
  // Zero airspeed is part of the goal, so the turn is made on the spot instead of drifting off in
  // the old direction.
  turnEast.airspeed = 0;
  turnEast.altitude = kStart;
  FlightGoal climb;
  climb.altitude = kStart + 60;
  FlightGoal sink;
  sink.verticalSpeed = -3;
  FlightGoal cruise;
  cruise.heading = 0;
  cruise.airspeed = 20;
  cruise.altitude = kStart;
  FlightGoal point;
  // 500 m from the start, 300 east and 400 south. The point's own y of 0 is not the height to fly
  // at; the altitude goal sets that, and the check expects 220 m.
  point.point = Vector3{300, 0, -400};
  point.altitude = kStart + 20;
  const Case cases[] = {
      {"level from a steep bank and a raised nose", {-25, 0, 40}, levelOnly, 2, level(1)},
      {"level from a dive", {60, 0, 0}, levelOnly, 2, level(1)},
      {"turn to a heading and hold the height",
       {0, 0, 0},
       turnEast,
       12,
       [](const FlightState& s) {
         EXPECT_NEAR(Math::DeltaAngle(s.heading, 90), 0, 2);
         EXPECT_NEAR(s.position.y, kStart, 3);
       }},
      {"climb to an altitude",
       {0, 0, 0},
       climb,
       30,
       [](const FlightState& s) {
         EXPECT_NEAR(s.position.y, kStart + 60, 2);
         EXPECT_NEAR(s.velocity.y, 0, 0.5f);
       }},
      {"sink at a vertical speed",
       {0, 0, 0},
       sink,
       8,
       [](const FlightState& s) { EXPECT_NEAR(s.velocity.y, -3, 0.3f); }},
      {"cruise at an airspeed",
       {0, 0, 0},
       cruise,
       40,
       [](const FlightState& s) {
         // Heading 0 faces along +z, so the airspeed shows up in z and sideways drift in x.
         EXPECT_NEAR(s.velocity.z, 20, 1);
         EXPECT_NEAR(s.velocity.x, 0, 1);
         EXPECT_NEAR(s.position.y, kStart, 3);
       }},
      {"fly to a point and stop over it",
       {0, 0, 0},
       point,
       90,
       [](const FlightState& s) {
         EXPECT_NEAR(s.position.x, 300, 2);
         EXPECT_NEAR(s.position.z, -400, 2);
         EXPECT_NEAR(s.position.y, kStart + 20, 2);
         EXPECT_LT(glm::length(s.velocity), 0.5f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    transform().SetPositionAndRotation({0, kStart, 0}, Quat::Euler(c.startEuler));
    body->SetVelocity({0, 0, 0});
    RunEngineAt(0.55f);
    // Drops what the integrators gathered in the previous case; otherwise that correction would
    // push the helicopter off at the start of this one.
    director.Reset();
    Fly(c.goal, c.seconds);
    c.check(Now());
  }
}

TEST_F(FlightDirectorTest, HoldsAPointInWindAndAStormBias) {
  // A steady side wind of 3000 N and the storm's pull on roll and yaw: the integrators and the
  // bias feed-forward keep the helicopter over the point and facing its way.
  chopper->yawHurricane = 0.5f;
  FlightGoal hold;
  hold.point = Vector3{0, 0, 0};
  hold.heading = 0;
  hold.altitude = kStart;
  // A force acts for one step only, so a steady wind has to be added again before every step. 60 s
  // leaves the integrators time to build up the lean that balances it.
  Fly(hold, 60, {}, [&](const FlightCommand&) { body->AddForce({3000, 0, 0}); });
  const FlightState s = Now();
  EXPECT_NEAR(s.position.x, 0, 2);
  EXPECT_NEAR(s.position.z, 0, 2);
  EXPECT_NEAR(s.position.y, kStart, 2);
  EXPECT_NEAR(Math::DeltaAngle(s.heading, 0), 0, 3);
}

TEST_F(FlightDirectorTest, StaysWithinItsAuthority) {
  FlightLimits limits;
  limits.maxRoll = 0.2f;
  limits.maxPitch = 0.3f;
  limits.maxYaw = 0.25f;
  limits.maxTilt = 10;
  limits.maxThrottle = 0.8f;
  FlightGoal far;
  // 2500 m away and 300 m higher, too far to reach in 30 s, so the director keeps pressing against
  // its limits for the whole flight.
  far.point = Vector3{-2000, 0, 1500};
  far.altitude = kStart + 300;
  float tilt = 0;
  Fly(far, 30, limits, [&](const FlightCommand& c) {
    EXPECT_LE(std::fabs(c.roll), 0.2f + 1e-6f);
    EXPECT_LE(std::fabs(c.pitch), 0.3f + 1e-6f);
    EXPECT_LE(std::fabs(c.yaw), 0.25f + 1e-6f);
    ASSERT_TRUE(c.throttle);
    EXPECT_LE(*c.throttle, 0.8f + 1e-6f);
    const FlightState s = Now();
    // Keeps the largest bank or pitch seen at any step, so a brief overshoot counts even if the
    // flight ends level.
    tilt = std::max({tilt, std::fabs(s.bank), std::fabs(s.pitch)});
  });
  EXPECT_LT(tilt, 11.0f) << "the asked tilt is what it flies, give or take a step";
}

TEST_F(FlightDirectorTest, LeavesTheThrottleAloneWithoutAVerticalGoal) {
  FlightGoal levelOnly;
  FlightState state;
  Airframe airframe;
  ASSERT_TRUE(game::ReadFlight(chopper->gameObject(), state, airframe));
  // A single call without a step is enough: with neither altitude nor vertical speed in the goal,
  // the command carries no throttle value.
  EXPECT_FALSE(director.Steer(state, airframe, levelOnly, {}, kStep).throttle);
  // The airframe works out the hover throttle from the weight and the lift set up above, which
  // gives back the same 0.55.
  EXPECT_NEAR(airframe.HoverThrottle(), 0.55f, 1e-3f);
}

}  // namespace
}  // namespace flighttest
