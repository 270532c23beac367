// Forces, drag, poses, kinematic bodies, centre of mass and sleeping.
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/physics_test_scene.h"

namespace physics_test {
namespace {

// A free body far from the ground, without gravity or drag unless a test sets them.
BodyId FreeBody(BulletWorld& world, float mass = 2) {
  BodyDesc desc;
  desc.pose.position = {0, 100, 0};
  desc.mass = mass;
  desc.useGravity = false;
  desc.angularDrag = 0;
  BodyId id = world.CreateBody(desc);
  ColliderDesc collider;
  collider.shape = ShapeDesc::Box({0.5f, 0.5f, 0.5f});
  world.AddCollider(id, collider);
  return id;
}

TEST(BulletMotion, ForceModesAndStepLength) {
  struct Case {
    ForceMode mode;
    float dt;
    float expectedDv;  // for a push of 10 on a 2 kg body
  };
  const Case cases[] = {
      {ForceMode::Force, 0.01f, 10.0f / 2 * 0.01f}, {ForceMode::Force, 0.02f, 10.0f / 2 * 0.02f},
      {ForceMode::Force, 0.04f, 10.0f / 2 * 0.04f}, {ForceMode::Acceleration, 0.02f, 10.0f * 0.02f},
      {ForceMode::Impulse, 0.01f, 10.0f / 2},       {ForceMode::Impulse, 0.04f, 10.0f / 2},
      {ForceMode::VelocityChange, 0.02f, 10.0f},
  };
  for (const Case& c : cases) {
    BulletWorld world;
    BodyId body = FreeBody(world);
    world.AddForce(body, {10, 0, 0}, c.mode);
    world.Step(c.dt);
    EXPECT_NEAR(world.Velocity(body).x, c.expectedDv, 1e-5f)
        << "mode " << static_cast<int>(c.mode) << " dt " << c.dt;
    // Forces last one step only.
    world.Step(c.dt);
    // No push was added for the second step, so an unchanged velocity shows that the first one was
    // cleared.
    EXPECT_NEAR(world.Velocity(body).x, c.expectedDv, 1e-5f);
  }
}

TEST(BulletMotion, RelativeForceFollowsTheBodyRotation) {
  BulletWorld world;
  BodyId body = FreeBody(world, 1);
  // Turned 90 degrees about y: its own x axis points along world -z.
  world.SetPose(body, {{0, 100, 0}, Quat::AngleAxis(90, {0, 1, 0})});
  world.AddRelativeForce(body, {1, 0, 0}, ForceMode::VelocityChange);
  world.Step(kStep);
  Vector3 v = world.Velocity(body);
  // This is about (0, 0, -1); a force taken in world axes would give (1, 0, 0) instead.
  Vector3 expected = Quat::AngleAxis(90, {0, 1, 0}) * Vector3{1, 0, 0};
  EXPECT_NEAR(v.x, expected.x, 1e-4f);
  EXPECT_NEAR(v.z, expected.z, 1e-4f);
}

TEST(BulletMotion, DragScalesVelocityEachStep) {
  for (float drag : {0.0f, 0.5f, 1.0f, 10.0f}) {
    BulletWorld world;
    BodyId body = FreeBody(world);
    world.SetDrag(body, drag);
    world.SetVelocity(body, {10, 0, 0});
    world.Step(kStep);
    // Dividing by 1 + drag * dt keeps the direction of travel however large the drag is. With drag
    // 10 and a 0.02 s step, 10 becomes 10 / 1.2 = 8.33.
    EXPECT_NEAR(world.Velocity(body).x, 10 / (1 + drag * kStep), 1e-4f) << "drag " << drag;
    world.Step(kStep);
    EXPECT_NEAR(world.Velocity(body).x, 10 / std::pow(1 + drag * kStep, 2.0f), 1e-4f);
  }
}

TEST(BulletMotion, ConstantForceAgainstDragSettlesAtForceOverMassTimesDrag) {
  BulletWorld world;
  BodyId body = FreeBody(world, 2);
  world.SetDrag(body, 0.5f);
  // 2000 steps are 40 s against a time constant of 1 / 0.5 = 2 s, so nothing of the start-up is
  // left.
  for (int i = 0; i < 2000; ++i) {
    world.AddForce(body, {0, 10, 0});
    world.Step(kStep);
  }
  // The balance is 10 / (2 * 0.5) = 10 m/s. The tight tolerance also fixes the order within a
  // step: force first, then drag. The other way round it would settle at 10.1.
  EXPECT_NEAR(world.Velocity(body).y, 10.0f / (2 * 0.5f), 1e-3f);
}

TEST(BulletMotion, AngularDragAndTorque) {
  BulletWorld world;
  BodyId body = FreeBody(world, 1);
  Vector3 inertia = world.InertiaTensor(body);
  // A unit cube of 1 kg: m (a^2 + b^2) / 12.
  EXPECT_NEAR(inertia.x, 1.0f / 6, 1e-4f);
  world.AddTorque(body, {0, 1, 0}, ForceMode::Impulse);
  world.Step(kStep);
  // An impulse of 1 against an inertia of 1/6 gives 6 rad/s. The drag set next cuts that to 6 /
  // 1.04, about 5.77, in one step.
  EXPECT_NEAR(world.AngularVelocity(body).y, 1 / inertia.y, 1e-3f);
  world.SetAngularDrag(body, 2);
  world.Step(kStep);
  EXPECT_NEAR(world.AngularVelocity(body).y, 1 / inertia.y / (1 + 2 * kStep), 1e-3f);
}

TEST(BulletMotion, GravityPerBody) {
  BulletWorld world;
  BodyId falling = FreeBody(world);
  BodyId floating = FreeBody(world);
  // Both bodies are created at the same place, so one is moved aside to keep them from pushing
  // each other.
  world.SetPose(floating, {{10, 100, 0}, {1, 0, 0, 0}});
  world.SetUseGravity(falling, true);
  world.Step(kStep);
  EXPECT_NEAR(world.Velocity(falling).y, -9.81f * kStep, 1e-5f);
  EXPECT_EQ(world.Velocity(floating).y, 0);
  world.SetGravity({0, -1, 0});
  world.Step(kStep);
  // New gravity reaches bodies that already exist, and the speed gained under the old one stays:
  // -0.1962 - 0.02 = -0.2162.
  EXPECT_NEAR(world.Velocity(falling).y, -9.81f * kStep - kStep, 1e-5f);
}

TEST(BulletMotion, PoseWrittenBetweenStepsIsTakenAtOnce) {
  Scene s;
  BodyId box = s.AddBox({0, 10, 0});
  s.world.SetUseGravity(box, false);
  s.world.SetVelocity(box, {1, 0, 0});
  s.Run(1);
  // The flight model turns its body directly every step and keeps flying.
  Quaternion turned = Quat::AngleAxis(30, {0, 0, 1});
  s.world.SetPose(box, {{5, 20, 0}, turned});
  // Read back before any step, so the write must not wait for the next one.
  Pose now = s.world.GetPose(box);
  EXPECT_NEAR(now.position.y, 20, 1e-5f);
  EXPECT_NEAR(Quat::Angle(now.rotation, turned), 0, 0.01f);
  RaycastHit hit;
  // The ray is cast before the next step as well, so queries have to see the new place and not
  // only GetPose.
  ASSERT_TRUE(s.world.Raycast({5, 30, 0}, {0, -1, 0}, 100, hit));
  EXPECT_EQ(s.world.ColliderBody(hit.collider), box);
  s.Run(1);
  // Writing the pose leaves the velocity alone: one step at 1 m/s moves x from 5 to 5.02.
  EXPECT_NEAR(s.world.GetPose(box).position.x, 5 + 1 * kStep, 1e-4f);
  EXPECT_NEAR(s.world.Velocity(box).x, 1, 1e-4f);
}

TEST(BulletMotion, KinematicSwitch) {
  Scene s;
  BodyId box = s.AddBox({0, 10, 0});
  s.Run(10);
  // Makes sure the box is really falling, so that the halt below is due to the switch.
  ASSERT_LT(s.world.Velocity(box).y, -1);
  s.world.SetType(box, BodyType::Kinematic);
  float y = s.world.GetPose(box).position.y;
  // If this push were kept for later, it would throw the box upward after the switch back to
  // Dynamic and fail the last height check.
  s.world.AddForce(box, {0, 1000, 0});
  s.Run(10);
  // Neither gravity nor forces move a kinematic body.
  EXPECT_FLOAT_EQ(s.world.GetPose(box).position.y, y);
  s.world.SetType(box, BodyType::Dynamic);
  // Starting from rest, ten steps of gravity drop the box about 0.2 m, well past the 0.1 m asked
  // for.
  s.world.SetVelocity(box, {0, 0, 0});
  s.Run(10);
  EXPECT_LT(s.world.GetPose(box).position.y, y - 0.1f);
  // A static body never changes type.
  BodyDesc staticDesc;
  staticDesc.type = BodyType::Static;
  BodyId fixed = s.world.CreateBody(staticDesc);
  s.world.SetType(fixed, BodyType::Dynamic);
  EXPECT_EQ(s.world.Type(fixed), BodyType::Static);
}

TEST(BulletMotion, MovingKinematicBodyPushesDynamicBodies) {
  Scene s;
  BodyId pusher = s.AddBox({-2, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, BodyType::Kinematic);
  BodyId crate = s.AddBox({0, 0.5f, 0});
  s.Run(5);
  for (int i = 1; i <= 50; ++i) {
    // MovePose gives the body a velocity that carries it to the target, which is what lets it
    // push. The faces start 1 m apart and meet about halfway through the loop; at the end the
    // pusher's front is at x = 0.5.
    s.world.MovePose(pusher, {{-2 + i * 0.04f, 0.5f, 0}, {1, 0, 0, 0}});
    s.Run(1);
  }
  EXPECT_NEAR(s.world.Velocity(pusher).x, 2, 0.01f);  // 0.04 m per 0.02 s step
  EXPECT_GT(s.world.GetPose(crate).position.x, 0.5f);
}

TEST(BulletMotion, CenterOfMass) {
  BulletWorld world;
  BodyDesc desc;
  desc.useGravity = false;
  BodyId body = world.CreateBody(desc);
  ColliderDesc offset;
  offset.shape = ShapeDesc::Box({0.5f, 0.5f, 0.5f});
  // The collider sits 2 m above the body's origin so that origin and centre of mass can be told
  // apart.
  offset.pose.position = {0, 2, 0};
  world.AddCollider(body, offset);
  // Until set, the centre of mass is that of the colliders.
  EXPECT_NEAR(world.CenterOfMass(body).y, 2, 1e-5f);
  // A push through the centre of mass does not spin the body; off it, it does.
  world.AddForceAtPosition(body, {1, 0, 0}, {0, 2, 0}, ForceMode::Impulse);
  world.Step(kStep);
  EXPECT_NEAR(glm::length(world.AngularVelocity(body)), 0, 1e-5f);
  // From here the set value replaces the one derived from the colliders, so the same push now has
  // a lever arm of 2 m.
  world.SetCenterOfMass(body, {0, 0, 0});
  EXPECT_NEAR(world.WorldCenterOfMass(body).y, 0, 1e-5f);
  // The pose is the body's origin, whatever its centre of mass.
  EXPECT_NEAR(world.GetPose(body).position.y, 0, 1e-5f);
  world.AddForceAtPosition(body, {1, 0, 0}, {0, 2, 0}, ForceMode::Impulse);
  world.Step(kStep);
  EXPECT_GT(glm::length(world.AngularVelocity(body)), 0.1f);
  // Point velocity: spin plus drift.
  Vector3 w = world.AngularVelocity(body);
  Vector3 v = world.Velocity(body);
  Vector3 point{0, 3, 0};
  // The arm is measured from the centre of mass, not from the origin, and is read after the step
  // because the body has moved.
  Vector3 expected = v + glm::cross(w, point - world.WorldCenterOfMass(body));
  Vector3 got = world.PointVelocity(body, point);
  EXPECT_NEAR(got.x, expected.x, 1e-4f);
  EXPECT_NEAR(got.z, expected.z, 1e-4f);
}

TEST(BulletMotion, ExplosionFallsOffWithDistance) {
  BulletWorld world(Vector3{0, 0, 0});
  auto bodyAt = [&](float x) {
    // At 1 kg an impulse reads directly as a change of velocity.
    BodyId b = FreeBody(world, 1);
    world.SetPose(b, {{x, 0, 0}, {1, 0, 0, 0}});
    return b;
  };
  BodyId near = bodyAt(2.5f);  // nearest face 2 m from the centre
  BodyId far = bodyAt(4.5f);   // 4 m
  BodyId outside = bodyAt(6.0f);
  for (BodyId b : {near, far, outside}) {
    world.AddExplosionForce(b, 10, {0, 0, 0}, 5, 0, ForceMode::Impulse);
  }
  world.Step(kStep);
  // Falloff is linear in the distance to the nearest surface, not to the centre: 10 * (1 - 2 / 5)
  // = 6, and 2 for the far body.
  EXPECT_NEAR(world.Velocity(near).x, 10 * (1 - 2.0f / 5), 1e-3f);
  EXPECT_NEAR(world.Velocity(far).x, 10 * (1 - 4.0f / 5), 1e-3f);
  // The nearest face is 5.5 m away, beyond the radius of 5, so there is no push at all.
  EXPECT_EQ(world.Velocity(outside).x, 0);
  // With an upward modifier the push also lifts.
  BodyId lifted = bodyAt(-2.5f);
  world.AddExplosionForce(lifted, 10, {0, 0, 0}, 5, 1, ForceMode::Impulse);
  world.Step(kStep);
  // The body is on the negative side, so away from the centre is still -x, now with lift added.
  EXPECT_LT(world.Velocity(lifted).x, 0);
  EXPECT_GT(world.Velocity(lifted).y, 0);
}

TEST(BulletMotion, RestingBodySleepsButNotWhilePushed) {
  Scene s;
  BodyId resting = s.AddBox({-3, 0.5f, 0});
  BodyId pushed = s.AddBox({3, 0.5f, 0});
  for (int i = 0; i < 300; ++i) {
    // Even a tiny force has to keep the body awake, or steady weak pushes would be lost once it
    // dozed off.
    s.world.AddForce(pushed, {0, 0.01f, 0});  // far too small to move it
    s.Run(1);
  }
  EXPECT_TRUE(s.world.IsSleeping(resting));
  EXPECT_FALSE(s.world.IsSleeping(pushed));
  // A force on a sleeping body must wake it and still act in the very next step.
  s.world.AddForce(resting, {0, 100, 0});
  s.Run(1);
  EXPECT_FALSE(s.world.IsSleeping(resting));
  EXPECT_GT(s.world.Velocity(resting).y, 1);
}

TEST(BulletMotion, SleepingBodyWakesWhenItsStaticSupportMovesAway) {
  Scene s;
  // The ground's top is level with the deck's, so it is switched off; otherwise it would catch the
  // box.
  s.world.SetEnabled(s.groundCollider, false);
  ColliderId deck = s.AddStaticBox({0, -0.5f, 0}, {2, 0.5f, 2});
  BodyId box = s.AddBox({0, 0.5f, 0});
  s.Run(200);
  // Without this the test could pass on a box that was never asleep.
  ASSERT_TRUE(s.world.IsSleeping(box));
  // A sleeping body is not simulated, so unless this move wakes it the box would hang in the air
  // where the deck was.
  s.world.SetColliderPose(deck, {{10, -0.5f, 0}, {1, 0, 0, 0}});
  s.Run(20);
  EXPECT_LT(s.world.GetPose(box).position.y, 0);
}

TEST(BulletMotion, MaxDepenetrationVelocityLimitsThePushOut) {
  auto riseInOneStep = [](float limit) {
    Scene s;
    BodyId box = s.AddBox({0, 0.1f, 0});  // 0.4 m into the ground
    s.world.SetMaxDepenetrationVelocity(box, limit);
    s.Run(1);
    // The rise in a single step, so dividing by the step length gives the push-out speed.
    return s.world.GetPose(box).position.y - 0.1f;
  };
  // The unlimited run shows that the overlap alone pushes harder than the limit, so the second
  // result is due to the limit.
  float free = riseInOneStep(kNoDepenetrationLimit);
  float limited = riseInOneStep(1.0f);
  EXPECT_GT(free, 0.05f);
  // At 1 m/s a step of 0.02 s may lift the box 0.02 m; the rest is tolerance.
  EXPECT_LT(limited, 1.0f * kStep + 0.005f);
}

TEST(BulletMotion, DestroyedBodyAndStaleHandles) {
  Scene s;
  BodyId box = s.AddBox({0, 5, 0});
  ColliderId collider = s.lastCollider;
  s.world.DestroyBody(box);
  EXPECT_FALSE(s.world.IsValid(box));
  // The body takes its colliders with it.
  EXPECT_FALSE(s.world.IsValid(collider));
  RaycastHit hit;
  // The ray passes through where the box was and must reach the ground, so the box is gone from
  // queries too.
  ASSERT_TRUE(s.world.Raycast({0, 10, 0}, {0, -1, 0}, 100, hit));
  EXPECT_EQ(hit.collider, s.groundCollider);
  // Stale handles do nothing, and a new body does not answer to the old handle.
  s.world.AddForce(box, {1, 0, 0});
  s.world.SetPose(box, {});
  BodyId next = s.AddBox({0, 5, 0});
  // Whatever storage the new body gets, its handle must differ, or code holding the old one would
  // steer the wrong body.
  EXPECT_FALSE(next == box);
  EXPECT_FALSE(s.world.IsValid(box));
  // Only the new box counts: the ground is a collider without a body.
  EXPECT_EQ(s.world.BodyCount(), 1u);
}

TEST(BulletMotion, BadValuesAreRefusedWithALogLine) {
  BulletWorld world;
  // The log memory is shared, so lines left by earlier tests are cleared before searching it.
  engine::Log::ClearMemory();
  BodyDesc desc;
  desc.mass = -3;
  BodyId body = world.CreateBody(desc);
  // A refused mass does not stop the body from being created; it gets 1 instead of -3.
  EXPECT_FLOAT_EQ(world.Mass(body), 1);
  // A NaN let into the velocity would spread to the pose and stay there, so the whole force is
  // dropped.
  world.AddForce(body, {NAN, 0, 0});
  world.Step(kStep);
  EXPECT_TRUE(std::isfinite(world.Velocity(body).x));
  world.Step(-1);
  EXPECT_TRUE(engine::Log::Contains("mass must be positive"));
  EXPECT_TRUE(engine::Log::Contains("non-finite force"));
  EXPECT_TRUE(engine::Log::Contains("step length must be positive"));
}

}  // namespace
}  // namespace physics_test
