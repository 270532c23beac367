#pragma once
// Plain value types of the physics world: handles, shape and body descriptions, contact events
// and query results. Units: metres, seconds, kilograms, newtons; angular velocities in rad/s;
// joint limits in degrees. Axes are the engine's (x right, y up, z forward).
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/math.h"

namespace engine::physics {

// Handles are small values that stay safe to use after their target is gone: every call on a
// stale or default handle logs nothing, does nothing and returns a neutral value.
struct BodyId {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;  // 0: no body
  bool IsValid() const { return generation != 0; }
  bool operator==(const BodyId&) const = default;
};
struct ColliderId {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;
  bool IsValid() const { return generation != 0; }
  bool operator==(const ColliderId&) const = default;
};
struct JointId {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;
  bool IsValid() const { return generation != 0; }
  bool operator==(const JointId&) const = default;
};

constexpr int kLayerCount = 32;
constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr float kNoDepenetrationLimit = std::numeric_limits<float>::infinity();

struct Pose {
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
};

enum class BodyType {
  Dynamic,    // moved by forces, gravity and contacts
  Kinematic,  // moved only by pose writes; pushes dynamic bodies, is never pushed
  Static,     // never moves by itself; its colliders can still be moved by pose writes
};

// How AddForce-style calls are taken. Force and Acceleration act over the next step (scaled by
// the step length); Impulse and VelocityChange act at once, at the start of the next step.
enum class ForceMode {
  Force,           // newtons: dv = F / m * dt
  Acceleration,    // m/s^2, mass ignored: dv = a * dt
  Impulse,         // newton-seconds: dv = J / m
  VelocityChange,  // m/s, mass ignored: dv = v
};

enum class ShapeType {
  Box,
  Sphere,
  Capsule,
  Mesh
};

struct ShapeDesc {
  ShapeType type = ShapeType::Box;
  Vector3 halfExtents{0.5f, 0.5f, 0.5f};  // Box
  float radius = 0.5f;                    // Sphere, Capsule
  float height = 2.0f;                    // Capsule: end to end, caps included
  int axis = 1;                           // Capsule: 0 = x, 1 = y, 2 = z
  // Mesh: triangles, three indices each. Static colliders use the triangles as they are; a mesh
  // on a moving body collides as the convex hull of its vertices.
  std::vector<Vector3> vertices;
  std::vector<std::uint32_t> indices;

  static ShapeDesc Box(const Vector3& halfExtents);
  static ShapeDesc Sphere(float radius);
  static ShapeDesc Capsule(float radius, float height, int axis = 1);
  static ShapeDesc Mesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices);
};

struct ColliderDesc {
  ShapeDesc shape;
  // Relative to the body's origin; for a collider without a body, its pose in the world.
  Pose pose;
  bool isTrigger = false;  // reports overlaps, never pushes
  int layer = 0;           // 0..31
  std::uint64_t userData = 0;
};

struct BodyDesc {
  BodyType type = BodyType::Dynamic;
  Pose pose;
  float mass = 1.0f;          // kg, > 0
  float drag = 0.0f;          // 1/s: v *= 1 / (1 + drag * dt) each step
  float angularDrag = 0.05f;  // 1/s: w *= 1 / (1 + angularDrag * dt) each step
  bool useGravity = true;
  // Fastest speed (m/s) at which contacts may push the body out of an overlap.
  float maxDepenetrationVelocity = kNoDepenetrationLimit;
  std::uint64_t userData = 0;
};

enum class ContactPhase {
  Enter,
  Stay,
  Exit
};

struct ContactPoint {
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 1, 0};  // unit, pointing from collider b toward collider a
  float separation = 0;     // negative when overlapping
};

// One touching pair of colliders. a is the collider created first, so events come in a stable
// order from run to run.
struct ContactEvent {
  ContactPhase phase = ContactPhase::Enter;
  ColliderId a, b;
  BodyId bodyA, bodyB;  // invalid for a collider without a body
  // Velocity of a's body minus velocity of b's body (m/s), taken as the step began, after that
  // step's forces: for an Enter, the speed of the impact.
  Vector3 relativeVelocity{0, 0, 0};
  int pointCount = 0;  // always 0 for trigger events and for Exit
  std::array<ContactPoint, 4> points{};
};

struct RaycastHit {
  ColliderId collider;
  BodyId body;
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};
  float distance = 0;
};

// Character joint: a ball socket whose child may twist about `axis` within the twist limits and
// swing away from it within two cone limits, about `swingAxis` and about axis x swingAxis.
struct ConeTwistJointDesc {
  BodyId body;
  BodyId connectedBody;          // invalid: fixed to the world
  Vector3 anchor{0, 0, 0};       // in the body's frame (its pose, not its centre of mass)
  Vector3 axis{1, 0, 0};         // twist axis, body frame
  Vector3 swingAxis{0, 1, 0};    // body frame
  float lowTwistLimit = -20.0f;  // degrees
  float highTwistLimit = 70.0f;  // degrees
  float swing1Limit = 40.0f;     // degrees, about swingAxis
  float swing2Limit = 40.0f;     // degrees, about axis x swingAxis
  bool enableCollision = false;  // contacts between the two joined bodies
};

struct HingeJointDesc {
  BodyId body;
  BodyId connectedBody;
  Vector3 anchor{0, 0, 0};  // body frame
  Vector3 axis{1, 0, 0};    // body frame
  bool useLimits = false;
  float minAngle = 0;  // degrees
  float maxAngle = 0;
  bool useMotor = false;
  float motorTargetVelocity = 0;  // degrees per second
  float motorForce = 0;           // largest motor torque, N m
  bool enableCollision = false;
};

}  // namespace engine::physics
