// Contact and trigger events of the Bullet world.
#include <cmath>

#include "engine/physics/physics_test_scene.h"

namespace physics_test {
namespace {

TEST(BulletContacts, DroppedBoxLandsWithOneEnterAtImpactSpeed) {
  Scene s;
  // Bottom face 5 m above the ground: the impact speed is sqrt(2 g h).
  BodyId box = s.AddBox({0, 5.5f, 0});
  ColliderId boxCollider = s.lastCollider;
  s.Run(150);

  EXPECT_EQ(s.Count(ContactPhase::Enter, false), 1);
  EXPECT_EQ(s.Count(ContactPhase::Exit, false), 0);
  const RecordedEvent* enter = s.First(ContactPhase::Enter, false);
  ASSERT_NE(enter, nullptr);
  // The ground slab was created first, so it is side a.
  EXPECT_EQ(enter->event.a, s.groundCollider);
  EXPECT_EQ(enter->event.b, boxCollider);
  EXPECT_EQ(enter->event.bodyB, box);
  EXPECT_FALSE(enter->event.bodyA.IsValid());
  float expected = std::sqrt(2 * 9.81f * 5.0f);
  // Ground minus box: the box approaches from above, so the relative velocity points up.
  EXPECT_NEAR(enter->event.relativeVelocity.y, expected, 9.81f * kStep);
  EXPECT_NEAR(enter->event.relativeVelocity.x, 0, 1e-4f);
  ASSERT_GT(enter->event.pointCount, 0);
  // Normals point from b (the box) toward a (the ground).
  EXPECT_NEAR(enter->event.points[0].normal.y, -1, 1e-3f);
  EXPECT_NEAR(enter->event.points[0].point.y, 0, 0.1f);
  // Every step after the enter reports the pair staying.
  EXPECT_EQ(s.Count(ContactPhase::Stay, false), s.stepCount - enter->step);
  EXPECT_NEAR(s.world.GetPose(box).position.y, 0.5f, 0.05f);
}

TEST(BulletContacts, TriggerReportsEnterOnceAndExitOnce) {
  Scene s;
  ColliderId trigger = s.AddStaticBox({0, 3, 0}, {1, 1, 1}, 0, true);
  BodyId ball = s.AddBox({-5, 3, 0}, {0.25f, 0.25f, 0.25f});
  s.world.SetUseGravity(ball, false);
  s.world.SetAngularDrag(ball, 0);
  s.world.SetVelocity(ball, {5, 0, 0});
  s.Run(100);  // 10 m: in one side of the trigger and out of the other

  EXPECT_EQ(s.Count(ContactPhase::Enter, true), 1);
  EXPECT_EQ(s.Count(ContactPhase::Exit, true), 1);
  EXPECT_GT(s.Count(ContactPhase::Stay, true), 5);
  // A trigger never pushes and never counts as a collision.
  EXPECT_EQ(s.Count(ContactPhase::Enter, false), 0);
  EXPECT_NEAR(s.world.Velocity(ball).x, 5, 1e-3f);
  const RecordedEvent* enter = s.First(ContactPhase::Enter, true);
  ASSERT_NE(enter, nullptr);
  EXPECT_EQ(enter->event.a, trigger);
  EXPECT_EQ(enter->event.pointCount, 0);
  // Entered when the ball's front face reached the trigger's side at x = -1.
  float x = -5 + 5 * kStep * enter->step;
  EXPECT_NEAR(x + 0.25f, -1, 5 * kStep + 0.05f);
}

TEST(BulletContacts, TriggerOnMovingBodyMeetsStaticTrigger) {
  // A wide trigger riding on a body (a range sensor) against a static trigger zone.
  Scene s;
  s.AddStaticBox({0, 10, 0}, {1, 1, 1}, 0, true);
  BodyDesc bodyDesc;
  bodyDesc.pose.position = {-20, 10, 0};
  bodyDesc.useGravity = false;
  BodyId body = s.world.CreateBody(bodyDesc);
  ColliderDesc sensor;
  sensor.shape = ShapeDesc::Sphere(5);
  sensor.isTrigger = true;
  s.world.AddCollider(body, sensor);
  s.world.SetVelocity(body, {10, 0, 0});
  s.Run(300);  // from x = -20 to x = 40
  EXPECT_EQ(s.Count(ContactPhase::Enter, true), 1);
  EXPECT_EQ(s.Count(ContactPhase::Exit, true), 1);
}

TEST(BulletContacts, StaticTriggerIgnoresStaticAndKinematicSolids) {
  Scene s;
  s.AddStaticBox({0, 0, 0}, {2, 2, 2}, 0, true);  // overlaps the ground
  BodyId parked = s.AddBox({0, 1, 0}, {0.5f, 0.5f, 0.5f}, BodyType::Kinematic);
  s.Run(5);
  // The kinematic box does meet the trigger; the ground never does; kinematic-static solids
  // make no collisions.
  EXPECT_EQ(s.Count(ContactPhase::Enter, true), 1);
  EXPECT_EQ(s.First(ContactPhase::Enter, true)->event.bodyB, parked);
  EXPECT_EQ(s.Count(ContactPhase::Enter, false), 0);
}

TEST(BulletContacts, SlidingOntoAnotherSupportReportsExitBeforeEnter) {
  Scene s;
  s.world.SetEnabled(s.groundCollider, false);
  ColliderId left = s.AddStaticBox({-1.0f, -0.5f, 0}, {1.0f, 0.5f, 1});
  ColliderId right = s.AddStaticBox({1.0f, -0.5f, 0}, {1.0f, 0.5f, 1});
  (void)left;
  BodyId box = s.AddBox({-1.2f, 0.5f, 0}, {0.1f, 0.5f, 0.5f});
  s.Run(20);
  s.events.clear();
  s.world.SetPose(box, {{1.2f, 0.5f, 0}, {1, 0, 0, 0}});
  s.Run(1);
  ASSERT_GE(s.events.size(), 2u);
  EXPECT_EQ(s.events[0].event.phase, ContactPhase::Exit);
  EXPECT_EQ(s.events[1].event.phase, ContactPhase::Enter);
  EXPECT_EQ(s.events[1].event.a, right);
}

TEST(BulletContacts, CompoundChildIsTheColliderInTheEvent) {
  Scene s;
  BodyDesc desc;
  desc.pose.position = {0, 3, 0};
  BodyId body = s.world.CreateBody(desc);
  ColliderDesc top, bottom;
  top.shape = bottom.shape = ShapeDesc::Box({0.5f, 0.25f, 0.5f});
  top.pose.position = {0, 0.5f, 0};
  bottom.pose.position = {0, -0.5f, 0};
  ColliderId topId = s.world.AddCollider(body, top);
  ColliderId bottomId = s.world.AddCollider(body, bottom);
  s.Run(100);
  ASSERT_EQ(s.Count(ContactPhase::Enter, false), 1);
  const RecordedEvent* enter = s.First(ContactPhase::Enter, false);
  EXPECT_EQ(enter->event.b, bottomId);
  EXPECT_NE(enter->event.b, topId);
  EXPECT_EQ(enter->event.bodyB, body);
}

TEST(BulletContacts, IgnoredLayerPairFallsThroughWithoutEvents) {
  Scene s;
  s.world.SetLayerCollision(0, 8, false);
  BodyId box = s.AddBox({0, 2, 0}, {0.5f, 0.5f, 0.5f}, BodyType::Dynamic, 8);
  s.Run(60);
  EXPECT_LT(s.world.GetPose(box).position.y, -2);
  EXPECT_TRUE(s.events.empty());
  EXPECT_FALSE(s.world.LayersCollide(8, 0));
  EXPECT_TRUE(s.world.LayersCollide(8, 8));
}

TEST(BulletContacts, LayerMatrixChangeAppliesToRestingBodies) {
  Scene s;
  BodyId box = s.AddBox({0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, BodyType::Dynamic, 3);
  s.Run(150);  // long enough to fall asleep on the ground
  s.world.SetLayerCollision(0, 3, false);
  s.Run(30);
  EXPECT_LT(s.world.GetPose(box).position.y, 0);
}

TEST(BulletContacts, RemovedColliderDropsItsPairsSilently) {
  Scene s;
  BodyId box = s.AddBox({0, 0.5f, 0});
  ColliderId collider = s.lastCollider;
  s.Run(10);
  ASSERT_EQ(s.Count(ContactPhase::Enter, false), 1);
  s.world.RemoveCollider(collider);
  s.events.clear();
  s.Run(2);
  EXPECT_TRUE(s.events.empty());
  EXPECT_LT(s.world.GetPose(box).position.y, 0.5f);  // nothing holds it up now
}

TEST(BulletContacts, SameSceneGivesSameEvents) {
  auto run = [] {
    Scene s;
    for (int i = 0; i < 10; ++i) {
      s.AddBox({(i % 3) * 0.6f, 1.0f + i * 1.1f, (i % 2) * 0.3f}, {0.3f, 0.3f, 0.3f});
    }
    s.Run(200);
    std::vector<std::tuple<int, int, std::uint32_t, std::uint32_t>> out;
    for (const RecordedEvent& r : s.events) {
      out.emplace_back(r.step, static_cast<int>(r.event.phase), r.event.a.slot, r.event.b.slot);
    }
    return out;
  };
  auto first = run();
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, run());
}

}  // namespace
}  // namespace physics_test
