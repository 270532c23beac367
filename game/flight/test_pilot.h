#pragma once
// The test pilot: flies the helicopter being flown to a place by the flight director, through
// the same named axes the keyboard and the gamepad drive ("Roll", "Pitch", "yaw" and
// "Throttle", which moves the HUD lever), and says where and why it gave up if it could not.
//
// One flight: wait for the engine to reach idle, climb to a height clear of every roof along
// the way (never below the asked altitude), fly there at the asked speed, then arrive at the
// point, hover over it for a while, or land on whatever is under it (a moving target is
// followed). Giving up: "timeout" (game time ran out), "crash" (the helicopter broke or lies
// on its side) and "unreachable" (nothing to land on, no progress, a control mode the axes do
// not steer).
#include <optional>
#include <string>

#include "engine/core/core.h"
#include "game/flight/flight_director.h"

namespace game {

class MissionController;

struct TestFlight {
  std::string targetPath;                      // an object to fly to, followed as it moves
  std::optional<engine::Vector3> targetPoint;  // or a fixed point (m, world)
  std::optional<float> altitude;               // m, world height of the transit and arrival
  float speed = 25;                            // m/s, cruise ground speed
  std::optional<float> hover;                  // s over the point before it counts as done
  bool land = false;                           // land on what is under the point
  float timeout = 0;                           // game s; 0: worked out from the distance
};

enum class PilotStatus {
  Flying,
  Done,
  GaveUp
};

class TestPilot {
 public:
  explicit TestPilot(TestFlight flight) : flight_(std::move(flight)) {}

  // One frame: reads the helicopter, steers, and sets the axes for the next frame. dt is the
  // frame time in seconds (the throttle lever moves at its own rate per real second).
  PilotStatus Fly(float dt);
  // Lets every axis go back to rest.
  void Release();

  // "landed", "hovered" or "arrived" once done; the reason once given up.
  const std::string& Outcome() const { return outcome_; }
  engine::Vector3 Position() const { return state_.position; }
  double FlightTime() const { return flown_; }
  const FlightCommand& LastCommand() const { return command_; }

 private:
  enum class Phase {
    Engine,
    Transit,
    Approach,
    Hover,
    Descend,
    Settle
  };

  bool FindHelicopter();
  bool FindTarget(float dt);
  void Plan();
  bool CheckTrouble();
  PilotStatus Steer(float dt);
  PilotStatus GiveUp(const std::string& reason);
  std::string Doing() const;  // what the flight was doing, for a timeout's reason
  PilotStatus Finish(const std::string& outcome);
  float TransitSpeedGate() const;
  void Feed(const FlightCommand& command, float dt);

  TestFlight flight_;
  FlightDirector director_;
  Phase phase_ = Phase::Engine;
  std::string outcome_;
  engine::Ref<engine::GameObject> helicopter_;
  engine::Ref<MissionController> missions_;
  FlightState state_;
  Airframe airframe_;
  engine::Vector3 target_{0, 0, 0};
  engine::Vector3 targetVelocity_{0, 0, 0};
  bool targetSeen_ = false;
  engine::Vector3 plannedFrom_{0, 0, 0}, plannedTo_{0, 0, 0};
  float transitHeight_ = 0;   // m, clear of every roof on the way
  float arrivalHeight_ = 0;   // m, where it arrives or hovers
  std::vector<float> roofs_;  // highest roof per kRoofSpacing of the planned line
  double flown_ = 0;          // game s since the step began
  double limit_ = 0;          // game s allowed
  double phaseTime_ = 0;      // s in the current phase
  double hovered_ = 0;        // s over the point
  float bestDistance_ = 1e30f;
  double sinceProgress_ = 0;
  FlightCommand command_;
};

}  // namespace game
