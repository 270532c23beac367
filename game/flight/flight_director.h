#pragma once
// The flight director: from the helicopter's attitude, velocity and altitude and a goal, the
// four inputs a pilot would give (roll, pitch, yaw and throttle) to bring it there. It never
// touches the flight state; its commands go in through the same controls the player uses, so
// they pass the same mixing, dead zones and clamps as keys and sticks.
//
// The flight model turns the helicopter by the command in degrees per physics step (1 = 1 deg
// every 0.02 s) and lifts it along its own up axis in proportion to the throttle, so the
// director is a cascade: position -> velocity -> tilt -> turn rate, and height -> climb rate ->
// throttle, with the airframe's own numbers (mass, lift, drag, pitch drag) as feed-forward and
// small integrators for what the model does not know (wind, trims).
//
// Signs follow the controls: roll > 0 banks left, pitch > 0 lowers the nose, yaw > 0 turns
// right. Angles in degrees, heading 0 along +z (north) and 90 along +x (east).
#include <optional>

#include "engine/math/math.h"

namespace game {

// What the director reads of the helicopter, in world terms.
struct FlightState {
  engine::Vector3 position{0, 0, 0};  // m
  engine::Vector3 velocity{0, 0, 0};  // m/s
  float bank = 0;                     // deg, -180..180, positive banked left
  float pitch = 0;                    // deg, -90..90, positive nose down
  float heading = 0;                  // deg, 0..360
  float upY = 1;                      // world-vertical part of the helicopter's up axis
};

// The airframe's numbers, read from its flight model and body.
struct Airframe {
  float mass = 2550;             // kg
  float drag = 0.12f;            // 1/s, linear
  float gravity = 9.81f;         // m/s^2, magnitude
  float engineTorque = 50000;    // N of lift at full throttle
  float stallMultiplier = 500;   // N of downward force per degree of pitch
  float maxRaisingSpeed = 20;    // m/s of climb at which the lift is withheld
  float rollYawBias = 0;         // storm, rudder trim and fuel bias added to roll and yaw
  float bankYawDeadZone = 2.5f;  // deg of bank below which the bank does not turn
  float HoverThrottle() const;   // throttle that holds a level helicopter still
};

// Where to go. Horizontal: a point to fly to (and stop over), else a world velocity, else an
// airspeed along the heading, else an attitude (level unless told). Vertical: an altitude (at
// most |verticalSpeed| of climb or descent when that is given too), else a vertical speed;
// neither leaves the throttle alone.
struct FlightGoal {
  std::optional<engine::Vector3> point;     // m, world; x and z are flown to
  engine::Vector3 pointVelocity{0, 0, 0};   // m/s, the point's own motion (a moving pad)
  float cruiseSpeed = 25;                   // m/s, ground speed toward the point
  float arriveRadius = 0;                   // m, slows to a stop this far out (0: on the point)
  std::optional<engine::Vector3> velocity;  // m/s, wanted horizontal velocity
  std::optional<float> airspeed;            // m/s along the heading
  std::optional<float> heading;             // deg; unset: the way to the point, or as it is
  float bank = 0, pitch = 0;                // deg, the attitude when nothing else is asked
  std::optional<float> altitude;            // m, world height
  std::optional<float> verticalSpeed;       // m/s, positive up
};

// How much the director may ask for.
struct FlightLimits {
  float maxRoll = 1, maxPitch = 1, maxYaw = 1;  // input magnitudes, 0..1
  float maxTilt = 20;                           // deg of bank or pitch it asks for
  float maxTurnRate = 0.6f;                     // deg per step of heading change (30 deg/s)
  float maxClimb = 10, maxDescent = 8;          // m/s
  float minThrottle = 0.05f, maxThrottle = 1;
};

struct FlightCommand {
  float roll = 0, pitch = 0, yaw = 0;
  std::optional<float> throttle;  // 0..1; unset when the goal has no vertical part
};

class FlightDirector {
 public:
  // One frame: dt is the frame time in seconds (the integrators' clock).
  FlightCommand Steer(const FlightState& state, const Airframe& airframe, const FlightGoal& goal,
                      const FlightLimits& limits, float dt);
  // Forgets the integrators and the held heading (a new goal, a new helicopter).
  void Reset();

  // The inputs that bring the helicopter to a bank and a pitch (deg), within the limits.
  static float RollToward(float bank, float targetBank, const Airframe& airframe,
                          const FlightLimits& limits);
  static float PitchToward(float pitch, float targetPitch, const FlightLimits& limits);

 private:
  engine::Vector3 WantedVelocity(const FlightState& state, const FlightGoal& goal,
                                 float& headingTarget);
  float YawToward(const FlightState& state, const Airframe& airframe, float headingTarget,
                  const FlightLimits& limits) const;
  std::optional<float> Throttle(const FlightState& state, const Airframe& airframe,
                                const FlightGoal& goal, const FlightLimits& limits, float dt);

  engine::Vector3 velocityIntegral_{0, 0, 0};  // m/s^2 of horizontal push the model lacks
  float climbIntegral_ = 0;                    // m/s^2 of lift the model lacks
  std::optional<float> heldHeading_;           // kept while no heading is asked
};

// Reads bank, pitch and heading (deg) from a rotation, in the controls' signs.
void AttitudeOf(const engine::Quaternion& rotation, float& bank, float& pitch, float& heading,
                float& upY);

}  // namespace game
