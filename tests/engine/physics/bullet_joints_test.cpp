// Hinge and character (cone-twist) joints.
#include <cmath>

#include "engine/physics/physics_test_scene.h"

namespace physics_test {
namespace {

// Makes a rod 2 m long along x, since the box takes half extents. Its local points (-1, 0, 0) and
// (1, 0, 0) are therefore the centres of its ends, which the tests use as anchors. Angular drag is
// off so that it does not damp the swing.
BodyId Rod(BulletWorld& world, const Vector3& position, bool gravity = true) {
  BodyDesc desc;
  desc.pose.position = position;
  desc.useGravity = gravity;
  desc.angularDrag = 0;
  BodyId id = world.CreateBody(desc);
  ColliderDesc collider;
  collider.shape = ShapeDesc::Box({1, 0.1f, 0.1f});
  world.AddCollider(id, collider);
  return id;
}

// Works from the body's pose alone, so it measures where an anchor really is, independently of the
// joint.
Vector3 WorldPoint(const BulletWorld& world, BodyId body, const Vector3& local) {
  Pose p = world.GetPose(body);
  return p.position + p.rotation * local;
}

// Twist of q about a unit axis, in degrees.
float TwistDegrees(const Quaternion& q, const Vector3& axis) {
  // The vector part along the axis over w is the tangent of half the twist; any swing about other
  // axes drops out.
  float along = glm::dot(Vector3{q.x, q.y, q.z}, axis);
  float angle = 2 * std::atan2(along, q.w) * 180 / 3.14159265f;
  // Doubling the half angle can give up to 360 either way, so it is brought back within half a
  // turn: 350 becomes -10.
  if (angle > 180) angle -= 360;
  if (angle < -180) angle += 360;
  return angle;
}

TEST(BulletJoints, HingeHoldsItsAnchorWhileSwinging) {
  BulletWorld world;
  BodyId rod = Rod(world, {1, 10, 0});
  HingeJointDesc desc;
  // With no connected body set, the joint ties the rod to a fixed point in the world.
  desc.body = rod;
  desc.anchor = {-1, 0, 0};  // world (0, 10, 0)
  desc.axis = {0, 0, 1};
  JointId joint = world.CreateHingeJoint(desc);
  ASSERT_TRUE(world.IsValid(joint));
  float lowest = 10;
  for (int i = 0; i < 100; ++i) {
    world.Step(kStep);
    Vector3 anchor = WorldPoint(world, rod, {-1, 0, 0});
    // Checked at each step, because an anchor that drifts in mid-swing could be back in place by
    // the end.
    EXPECT_NEAR(glm::length(anchor - Vector3{0, 10, 0}), 0, 0.02f) << "step " << i;
    lowest = std::min(lowest, world.GetPose(rod).position.y);
  }
  // The rod's centre is 1 m from the anchor, so hanging straight down would put it at y = 9.
  EXPECT_LT(lowest, 9.2f);  // it swung down
}

TEST(BulletJoints, HingeAngleFollowsTheBodysTurnAboutTheAxis) {
  BulletWorld world(Vector3{0, 0, 0});
  BodyId rod = Rod(world, {1, 10, 0}, false);
  HingeJointDesc desc;
  desc.body = rod;
  desc.anchor = {-1, 0, 0};
  desc.axis = {0, 0, 1};
  JointId joint = world.CreateHingeJoint(desc);
  // The pose at creation counts as angle zero.
  EXPECT_NEAR(world.HingeAngle(joint), 0, 1e-3f);
  Quaternion turn = Quat::AngleAxis(30, {0, 0, 1});
  // The position is turned along with the rotation, so the rod pivots about (0, 10, 0) and the
  // anchor stays put. No step follows: the angle has to come from the current pose.
  world.SetPose(rod, {Vector3{0, 10, 0} + turn * Vector3{1, 0, 0}, turn});
  EXPECT_NEAR(world.HingeAngle(joint), 30, 0.1f);
}

TEST(BulletJoints, HingeLimitsStopTheSwing) {
  BulletWorld world;
  BodyId rod = Rod(world, {1, 10, 0});
  HingeJointDesc desc;
  desc.body = rod;
  desc.anchor = {-1, 0, 0};
  desc.axis = {0, 0, 1};
  desc.useLimits = true;
  desc.minAngle = -20;
  desc.maxAngle = 20;
  JointId joint = world.CreateHingeJoint(desc);
  // The rod points along +x and falls, which is a negative turn about z, so only the lower limit
  // is met. The two bounds below show that it got near -20 and was stopped there, with some give.
  float lowest = 0;
  for (int i = 0; i < 100; ++i) {
    world.Step(kStep);
    lowest = std::min(lowest, world.HingeAngle(joint));
  }
  EXPECT_LT(lowest, -15);
  EXPECT_GT(lowest, -25);
}

TEST(BulletJoints, CharacterJointTwistLimitsAreAsymmetric) {
  // Twist a hanging limb both ways with the same torque: it stops at each of its limits.
  for (float sign : {1.0f, -1.0f}) {
    BulletWorld world(Vector3{0, 0, 0});
    BodyId limb = Rod(world, {1, 10, 0}, false);
    // Drag bleeds off the spin, so the limb settles against its limit under the steady torque.
    world.SetAngularDrag(limb, 1);
    ConeTwistJointDesc desc;
    desc.body = limb;
    desc.anchor = {-1, 0, 0};
    desc.axis = {1, 0, 0};
    desc.lowTwistLimit = -10;
    desc.highTwistLimit = 60;
    JointId joint = world.CreateConeTwistJoint(desc);
    ASSERT_TRUE(world.IsValid(joint));
    for (int i = 0; i < 200; ++i) {
      // Torque lasts one step, so it is added again each time.
      world.AddTorque(limb, {sign * 0.5f, 0, 0});
      world.Step(kStep);
    }
    float twist = TwistDegrees(world.GetPose(limb).rotation, {1, 0, 0});
    // The same push must stop at 60 one way and at -10 the other; a single symmetric limit would
    // fail one of the two runs.
    float limit = sign > 0 ? 60.0f : -10.0f;
    EXPECT_NEAR(twist, limit, 6) << "twisting " << (sign > 0 ? "up" : "down");
    EXPECT_NEAR(glm::length(WorldPoint(world, limb, {-1, 0, 0}) - Vector3{0, 10, 0}), 0, 0.02f);
  }
}

TEST(BulletJoints, CharacterJointSwingLimit) {
  BulletWorld world;
  BodyId limb = Rod(world, {1, 10, 0});
  ConeTwistJointDesc desc;
  desc.body = limb;
  desc.anchor = {-1, 0, 0};
  desc.axis = {1, 0, 0};
  desc.swingAxis = {0, 0, 1};
  desc.swing1Limit = 30;
  desc.swing2Limit = 30;
  world.CreateConeTwistJoint(desc);
  float widest = 0;
  for (int i = 0; i < 100; ++i) {
    world.Step(kStep);
    Vector3 dir = world.GetPose(limb).rotation * Vector3{1, 0, 0};
    // The x part of the turned unit vector is the cosine of its angle from the start direction.
    // Rounding can take it just past 1, where acos gives NaN, hence the clamp.
    widest = std::max(widest, std::acos(std::clamp(dir.x, -1.0f, 1.0f)) * 180 / 3.14159265f);
  }
  EXPECT_GT(widest, 25);
  EXPECT_LT(widest, 36);
}

TEST(BulletJoints, JointBetweenTwoBodiesGoesWithThem) {
  BulletWorld world;
  // The rods span x from -1 to 1 and from 1 to 3, so they share the point x = 1.
  BodyId upper = Rod(world, {0, 10, 0});
  BodyId lower = Rod(world, {2, 10, 0});
  ConeTwistJointDesc desc;
  desc.body = lower;
  desc.connectedBody = upper;
  desc.anchor = {-1, 0, 0};
  JointId joint = world.CreateConeTwistJoint(desc);
  for (int i = 0; i < 20; ++i)
    world.Step(kStep);
  // They fall together, still joined at the lower rod's anchor.
  EXPECT_LT(world.GetPose(upper).position.y, 9.5f);
  Vector3 a = WorldPoint(world, lower, {-1, 0, 0});
  Vector3 b = WorldPoint(world, upper, {1, 0, 0});
  EXPECT_NEAR(glm::length(a - b), 0, 0.02f);
  world.DestroyBody(upper);
  // A joint cannot outlive either of its bodies. The step after this has to run without it.
  EXPECT_FALSE(world.IsValid(joint));
  world.Step(kStep);
}

TEST(BulletJoints, CenterOfMassChangeKeepsTheAnchor) {
  BulletWorld world;
  BodyId rod = Rod(world, {1, 10, 0});
  HingeJointDesc desc;
  desc.body = rod;
  desc.anchor = {-1, 0, 0};
  desc.axis = {0, 0, 1};
  world.CreateHingeJoint(desc);
  // Bullet places a body's origin at its centre of mass, so moving the centre after the joint
  // exists means the joint's frame must shift with it, or the anchor would be 0.5 m off.
  world.SetCenterOfMass(rod, {0.5f, 0, 0});
  for (int i = 0; i < 50; ++i)
    world.Step(kStep);
  EXPECT_NEAR(glm::length(WorldPoint(world, rod, {-1, 0, 0}) - Vector3{0, 10, 0}), 0, 0.02f);
}

}  // namespace
}  // namespace physics_test
