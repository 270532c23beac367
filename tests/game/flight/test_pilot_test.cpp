// The test pilot on a small scene: how it gives up, and that it flies by the named axes alone.
#include "game/flight/test_pilot.h"

#include "engine/input/input_state.h"
#include "flight_fixture.h"
#include "game/missions/mission_controller.h"

namespace flighttest {
namespace {

using game::PilotStatus;
using game::TestFlight;
using game::TestPilot;

// Adds a stretch of water and a MissionController to the flight world, then lets a TestPilot fly
// the helicopter one physics step at a time.
class TestPilotTest : public FlightTest {
 protected:
  void SetUp() override {
    // The input state is shared and outlives the fixture, so axes held by one test are cleared
    // before and after each.
    CurrentInput().Reset();
    MakeGround();
    GameObject* sea = engine.Scene().CreateObject("Sea");
    sea->SetTag("Water");
    // The box is 2 m high, so the water surface is at y = 0, level with the ground slab. It spans
    // x from 400 to 600, which puts the landing target at x = 500 well inside.
    sea->transform().SetPosition({500, -1, 0});
    sea->AddComponent<BoxCollider>()->size = {200, 2, 200};
    GameObject* hub = engine.Scene().CreateObject("MissionController");
    missions = hub->AddComponent<game::MissionController>();
    missions->HelicopterInGame = MakeHelicopter({0, 0.1f, 0});
    Step(5);
    RunEngineAt(0);
  }
  void TearDown() override { CurrentInput().Reset(); }

  // Flies frame by frame until the pilot is done or gives up, at most `seconds`.
  PilotStatus FlyFor(TestPilot& pilot, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
      // The world moves first, so the pilot decides on the state just reached and its command
      // takes effect in the next frame.
      Step();
      PilotStatus status = pilot.Fly(kStep);
      if (status != PilotStatus::Flying) return status;
    }
    // Running out of time here counts as still flying, so a pilot that never gives up fails the
    // GaveUp check.
    return PilotStatus::Flying;
  }

  game::MissionController* missions = nullptr;
};

TEST_F(TestPilotTest, GivesUpWithTheReason) {
  struct Case {
    const char* name;
    std::function<void(TestFlight&)> ask;
    std::function<void()> meanwhile;
    const char* reasonStart;
  };
  const Case cases[] = {
      {"landing on water",
       [](TestFlight& f) {
         f.targetPoint = Vector3{500, 0, 0};
         f.land = true;
       },
       [] {}, "unreachable: the target is over water"},
      {"an object that is not there", [](TestFlight& f) { f.targetPath = "Nowhere/Pad"; }, [] {},
       "unreachable: no object Nowhere/Pad"},
      {"out of time",
       [](TestFlight& f) {
         f.targetPoint = Vector3{0, 50, 3000};
         f.timeout = 2;
       },
       [] {}, "timeout"},
      {"turned over",
       [](TestFlight& f) {
         f.targetPoint = Vector3{0, 50, 300};
       },
       [this] { transform().SetRotation(Quat::Euler(0, 0, 120)); }, "crash"},
      {"stick mode",
       [](TestFlight& f) {
         f.targetPoint = Vector3{0, 50, 300};
       },
       [this] { missions->joystickenabled = true; }, "unreachable: stick mode"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one helicopter and one controller, so the roll of 120 degrees and the stick
    // mode of earlier cases are undone before the next one.
    missions->joystickenabled = false;
    transform().SetPositionAndRotation({0, 0.1f, 0}, Quat::Identity());
    TestFlight flight;
    c.ask(flight);
    c.meanwhile();
    TestPilot pilot(flight);
    EXPECT_EQ(FlyFor(pilot, 10), PilotStatus::GaveUp);
    // A search that may only start at position 0 is a prefix test, which leaves the rest of the
    // reason free to vary.
    EXPECT_EQ(pilot.Outcome().rfind(c.reasonStart, 0), 0u) << pilot.Outcome();
    EXPECT_EQ(CurrentInput().GetAxisRaw("Roll"), 0) << "the controls are let go";
  }
}

TEST_F(TestPilotTest, SteersByTheNamedAxes) {
  // The fixture's helicopter has no stick handler, so the axes are what the pilot gives; the
  // helicopter itself is untouched by it.
  TestFlight flight;
  flight.targetPoint = Vector3{0, 60, 400};
  TestPilot pilot(flight);
  const Quaternion before = transform().Rotation();
  EXPECT_EQ(FlyFor(pilot, 0.5f), PilotStatus::Flying);
  EXPECT_LT(Quat::Angle(transform().Rotation(), before), 0.01f);
  // The pilot's last command came after its frame had begun, so one more input frame is started
  // before the axes are read.
  CurrentInput().BeginFrame(kStep);
  EXPECT_FLOAT_EQ(CurrentInput().GetAxis("Pitch"), pilot.LastCommand().pitch);
  EXPECT_FLOAT_EQ(CurrentInput().GetAxis("yaw"), pilot.LastCommand().yaw);
}

}  // namespace
}  // namespace flighttest
