// Ray casts, overlap spheres, colliders' settings and shapes.
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/physics_test_scene.h"

namespace physics_test {
namespace {

// The far box is added first, so a query that simply returned the first collider in creation order
// would fail here.
TEST(BulletQueries, RaycastFindsTheNearerOfTwoBoxes) {
  Scene s;
  ColliderId farBox = s.AddStaticBox({0, 1, 20}, {1, 1, 1});
  ColliderId nearBox = s.AddStaticBox({0, 1, 10}, {1, 1, 1});
  RaycastHit hit;
  // The direction has length 2, yet the hit is expected at distance 9, the near face at z = 10 -
  // 1. Distances are therefore in world units along the ray, not multiples of the direction
  // vector.
  ASSERT_TRUE(s.world.Raycast({0, 1, 0}, {0, 0, 2}, 100, hit));
  EXPECT_EQ(hit.collider, nearBox);
  EXPECT_NEAR(hit.distance, 9, 1e-3f);
  EXPECT_NEAR(hit.point.z, 9, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
  // Too short a ray reaches neither.
  EXPECT_FALSE(s.world.Raycast({0, 1, 0}, {0, 0, 1}, 8.5f, hit));
  // From the other side the far box is the nearer one.
  ASSERT_TRUE(s.world.Raycast({0, 1, 30}, {0, 0, -1}, 100, hit));
  EXPECT_EQ(hit.collider, farBox);
}

TEST(BulletQueries, RaycastIsExactOnAVeryLargeBox) {
  // A land slab of the world's size: 250 m by 6.7 km, its top at y = 10.
  Scene s;
  // The second argument is half extents: the top is 5 + 5 = 10 and the slab runs along z from 2660
  // - 3340 = -680 to 6000.
  ColliderId land = s.AddStaticBox({-2875, 5, 2660}, {125, 5, 3340});
  struct Case {
    Vector3 origin;
    float length;
  };
  // Each ray is barely longer than its gap to the top: 0.5 of 0.7, 1 of 1.2 and 5 of 5.2.
  // Precision lost on the slab's long sides would show up as a miss or as a wrong height.
  for (const Case& c : {Case{{-2900, 10.5f, 3214}, 0.7f}, Case{{-2900, 10.5f, 0}, 0.7f},
                        Case{{-2760, 11, 5990}, 1.2f}, Case{{-2900, 15, 2660}, 5.2f}}) {
    RaycastHit hit;
    ASSERT_TRUE(s.world.Raycast(c.origin, {0, -1, 0}, c.length, hit)) << c.origin.z;
    EXPECT_EQ(hit.collider, land);
    EXPECT_NEAR(hit.point.y, 10, 1e-3f) << c.origin.z;
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
  }
  RaycastHit hit;
  EXPECT_FALSE(s.world.Raycast({-2900, 10.5f, 3214}, {0, -1, 0}, 0.45f, hit));  // too short
  // Sideways into its end face, and a rotated slab seen from above.
  ASSERT_TRUE(s.world.Raycast({-2875, 5, 6010}, {0, 0, -1}, 20, hit));
  // The end face lies at z = 6000 and the ray starts at 6010. The tolerance is ten times wider
  // than for the short vertical rays.
  EXPECT_NEAR(hit.distance, 10, 1e-2f);
  EXPECT_NEAR(hit.normal.z, 1, 1e-4f);
  ColliderDesc turned;
  turned.shape = ShapeDesc::Box({1000, 5, 1000});
  turned.pose.position = {0, -100, 0};
  turned.pose.rotation = Quat::Euler(0, 45, 0);
  ColliderId slab = s.world.AddCollider({}, turned);
  // Turned by 45 degrees, the slab's corner reaches 1000 * sqrt(2), about 1414, along x. A hit at
  // x = 1300 thus proves that the rotation is used, because the unrotated slab would end at 1000.
  // Its top is at -100 + 5 = -95, 1 below the ray's start.
  ASSERT_TRUE(s.world.Raycast({1300, -94, 0}, {0, -1, 0}, 2, hit));
  EXPECT_EQ(hit.collider, slab);
  EXPECT_NEAR(hit.distance, 1, 1e-3f);
  EXPECT_FALSE(s.world.Raycast({1500, -94, 0}, {0, -1, 0}, 2, hit));  // beyond its corner
}

TEST(BulletQueries, LayerMaskHidesACollider) {
  Scene s;
  s.AddStaticBox({0, 1, 10}, {1, 1, 1}, 14);  // the cargo layer
  ColliderId behind = s.AddStaticBox({0, 1, 20}, {1, 1, 1}, 0);
  // In two's complement -16385 is ~(1 << 14): all layer bits set except bit 14.
  std::uint32_t notCargo = static_cast<std::uint32_t>(-16385);
  RaycastHit hit;
  ASSERT_TRUE(s.world.Raycast({0, 1, 0}, {0, 0, 1}, 100, hit, notCargo));
  EXPECT_EQ(hit.collider, behind);
  // The sphere lies wholly inside the hidden box and stops at y = 0.5, above the ground, so the
  // unmasked query below finds exactly one collider.
  auto inside = s.world.OverlapSphere({0, 1, 10}, 0.5f, notCargo);
  EXPECT_TRUE(inside.empty());
  EXPECT_EQ(s.world.OverlapSphere({0, 1, 10}, 0.5f).size(), 1u);
}

TEST(BulletQueries, RaycastSkipsTriggersWhenAskedAndTheColliderItStartsIn) {
  Scene s;
  ColliderId trigger = s.AddStaticBox({0, 5, 0}, {2, 1, 2}, 0, true);
  RaycastHit hit;
  ASSERT_TRUE(s.world.Raycast({0, 10, 0}, {0, -1, 0}, 100, hit));
  EXPECT_EQ(hit.collider, trigger);
  // The last argument leaves triggers out; without it, as in the cast above, a trigger stops a ray
  // like a solid collider.
  ASSERT_TRUE(s.world.Raycast({0, 10, 0}, {0, -1, 0}, 100, hit, kAllLayers, false));
  EXPECT_EQ(hit.collider, s.groundCollider);
  // A body casting down from its own centre does not see itself.
  BodyId box = s.AddBox({0, 2, 0});
  // The start point is the centre of the new box, and the distance of 2 is the way down to the
  // ground's top at y = 0.
  ASSERT_TRUE(s.world.Raycast({0, 2, 0}, {0, -1, 0}, 100, hit));
  EXPECT_NE(s.world.ColliderBody(hit.collider), box);
  EXPECT_NEAR(hit.distance, 2, 1e-3f);
}

// Both spheres hang on one body, so the hit must be traced back to the child shape and not merely
// to the body. No step is run first: colliders can be queried as soon as they are added.
TEST(BulletQueries, RaycastNamesTheCompoundChildItHits) {
  BulletWorld world;
  BodyDesc desc;
  desc.type = BodyType::Kinematic;
  BodyId body = world.CreateBody(desc);
  ColliderDesc a, b;
  a.shape = b.shape = ShapeDesc::Sphere(0.5f);
  a.pose.position = {-2, 0, 0};
  b.pose.position = {2, 0, 0};
  b.layer = 5;
  ColliderId left = world.AddCollider(body, a);
  ColliderId right = world.AddCollider(body, b);
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({2, 10, 0}, {0, -1, 0}, 100, hit));
  EXPECT_EQ(hit.collider, right);
  ASSERT_TRUE(world.Raycast({-2, 10, 0}, {0, -1, 0}, 100, hit));
  EXPECT_EQ(hit.collider, left);
  // A child's own layer counts, not the body's.
  EXPECT_FALSE(world.Raycast({2, 10, 0}, {0, -1, 0}, 100, hit, ~(1u << 5)));
}

TEST(BulletQueries, OverlapSphereListsTouchingCollidersInCreationOrder) {
  Scene s;
  ColliderId a = s.AddStaticBox({0, 1, 3}, {1, 1, 1});
  ColliderId b = s.AddStaticBox({3, 1, 0}, {1, 1, 1}, 2, true);
  s.AddStaticBox({10, 1, 0}, {1, 1, 1});
  BodyId body = s.AddBox({-2.8f, 1, 0});
  ColliderId c = s.lastCollider;
  // The ground is 1 below the centre and the near faces of the first two boxes are 2 away, all
  // within 2.5. The box at x = 10 starts 9 away and must be left out.
  auto found = s.world.OverlapSphere({0, 1, 0}, 2.5f);
  ASSERT_EQ(found.size(), 4u);
  EXPECT_EQ(found[0], s.groundCollider);
  EXPECT_EQ(found[1], a);
  EXPECT_EQ(found[2], b);
  EXPECT_EQ(found[3], c);
  // Only the trigger drops out, which leaves the ground, one static box and the dynamic one.
  EXPECT_EQ(s.world.OverlapSphere({0, 1, 0}, 2.5f, kAllLayers, false).size(), 3u);
  // Queries see where bodies are after a step.
  s.world.SetUseGravity(body, false);
  // Fast enough to leave the sphere's reach within the five steps; the ground and the two static
  // boxes remain.
  s.world.SetVelocity(body, {-50, 0, 0});
  s.Run(5);
  EXPECT_EQ(s.world.OverlapSphere({0, 1, 0}, 2.5f).size(), 3u);
}

TEST(BulletQueries, DisabledColliderIsGoneAndComesBack) {
  Scene s;
  ColliderId box = s.AddStaticBox({0, 1, 10}, {1, 1, 1});
  RaycastHit hit;
  s.world.SetEnabled(box, false);
  // The ray runs level at y = 1, so with the box gone there is nothing else for it to hit.
  EXPECT_FALSE(s.world.Raycast({0, 1, 0}, {0, 0, 1}, 100, hit));
  s.world.SetEnabled(box, true);
  EXPECT_TRUE(s.world.Raycast({0, 1, 0}, {0, 0, 1}, 100, hit));
  // Moving and resizing a collider take effect at once.
  s.world.SetColliderPose(box, {{0, 1, 30}, {1, 0, 0, 0}});
  ASSERT_TRUE(s.world.Raycast({0, 1, 0}, {0, 0, 1}, 100, hit));
  // The box was moved to z = 30 and keeps its half extent of 1, hence 29. As a sphere of radius 5
  // it is met at 25. No step runs in between.
  EXPECT_NEAR(hit.distance, 29, 1e-3f);
  ASSERT_TRUE(s.world.SetShape(box, ShapeDesc::Sphere(5)));
  ASSERT_TRUE(s.world.Raycast({0, 1, 0}, {0, 0, 1}, 100, hit));
  EXPECT_NEAR(hit.distance, 25, 1e-3f);
}

TEST(BulletQueries, StaticMeshGround) {
  BulletWorld world;
  std::vector<Vector3> vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
  ColliderDesc ground;
  ground.shape = ShapeDesc::Mesh(vertices, {0, 1, 2, 0, 2, 3});
  // An empty body id makes a static collider that belongs to no body.
  ColliderId mesh = world.AddCollider({}, ground);
  ASSERT_TRUE(mesh.IsValid());
  RaycastHit hit;
  // The point x = z = 3 lies on the diagonal shared by the two triangles, so the ray also checks
  // that the seam lets nothing through.
  ASSERT_TRUE(world.Raycast({3, 5, 3}, {0, -1, 0}, 100, hit));
  EXPECT_EQ(hit.collider, mesh);
  EXPECT_NEAR(hit.point.y, 0, 1e-4f);
  BodyDesc desc;
  desc.pose.position = {0, 2, 0};
  BodyId box = world.CreateBody(desc);
  ColliderDesc collider;
  collider.shape = ShapeDesc::Box({0.5f, 0.5f, 0.5f});
  world.AddCollider(box, collider);
  for (int i = 0; i < 100; ++i)
    world.Step(kStep);
  // The centre rests half an edge above the mesh; the tolerance leaves room for the small gap or
  // overlap of a resting contact.
  EXPECT_NEAR(world.GetPose(box).position.y, 0.5f, 0.06f);
}

TEST(BulletQueries, BrokenShapesAreRefused) {
  BulletWorld world;
  // Old messages must go first, or a text logged by an earlier test could satisfy the checks
  // below.
  engine::Log::ClearMemory();
  struct Case {
    ShapeDesc shape;
    const char* logged;
  };
  const Case cases[] = {
      {ShapeDesc::Mesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7}), "past its 3 vertices"},
      {ShapeDesc::Mesh({{0, 0, 0}, {1, 0, 0}}, {0, 1}), "whole triangles"},
      {ShapeDesc::Box({NAN, 1, 1}), "non-finite size"},
      {ShapeDesc::Sphere(INFINITY), "non-finite radius"},
  };
  for (const Case& c : cases) {
    ColliderDesc desc;
    desc.shape = c.shape;
    // Refusal is reported through an invalid id together with a log entry. The expected texts
    // differ from case to case, so an earlier case cannot stand in for a later one.
    EXPECT_FALSE(world.AddCollider({}, desc).IsValid()) << c.logged;
    EXPECT_TRUE(engine::Log::Contains(c.logged)) << c.logged;
  }
  // Degenerate sizes still make a usable collider.
  ColliderDesc flat;
  flat.shape = ShapeDesc::Box({5, 0, 5});
  EXPECT_TRUE(world.AddCollider({}, flat).IsValid());
  ColliderDesc badLayer;
  badLayer.layer = 40;
  ColliderId fixed = world.AddCollider({}, badLayer);
  // Layers are bits of a 32-bit mask, which has no bit 40. The collider is still created, but on
  // layer 0.
  EXPECT_EQ(world.Layer(fixed), 0);
}

}  // namespace
}  // namespace physics_test
