// The Physics facade, layers, mesh colliders and joint components in a running engine.
#include <cmath>

#include "engine/physics/physics_engine_scene.h"

namespace physics_test {
namespace {

TEST_F(PhysicsScene, RaycastFindsTheNearerOfTwoBoxes) {
  // Sizes are full edges here, so the near face is at z = 10 - 1 = 9. No frame is run before the
  // casts: components can be queried right after they are built.
  GameObject* nearBox = StaticBox("Near", {0, 1, 10}, {2, 2, 2});
  StaticBox("Far", {0, 1, 20}, {2, 2, 2});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 100));
  EXPECT_EQ(hit.collider, nearBox->GetComponent<BoxCollider>());
  EXPECT_EQ(hit.transform, &nearBox->transform());
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_NEAR(hit.distance, 9, 1e-3f);
  EXPECT_NEAR(hit.point.z, 9, 1e-3f);
  // A ray of length 8 stops 1 short of the near face. This overload only answers yes or no.
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 8));
}

TEST_F(PhysicsScene, LayerMaskHidesAColliderFromQueries) {
  GameObject* cargo = StaticBox("Cargo", {0, 1, 10}, {2, 2, 2});
  cargo->SetLayer(14);
  GameObject* wall = StaticBox("Wall", {0, 1, 20}, {2, 2, 2});
  // All bits set except bit 14, the layer given to the cargo box.
  const int notCargo = -16385;
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, Physics::kInfinity, notCargo));
  EXPECT_EQ(hit.transform, &wall->transform());
  EXPECT_TRUE(Physics::OverlapSphere({0, 1, 10}, 0.5f, notCargo).empty());
  ASSERT_EQ(Physics::OverlapSphere({0, 1, 10}, 0.5f).size(), 1u);
  // The layer is the object's, taken when it changes.
  cargo->SetLayer(0);
  // Hands the changed layer to the simulation without a step, so the same mask now finds the box.
  Physics::SyncTransforms();
  EXPECT_EQ(Physics::OverlapSphere({0, 1, 10}, 0.5f, notCargo).size(), 1u);
  // Layer 2 is hidden from rays unless asked for.
  wall->SetLayer(2);
  // With the cargo box gone, the wall on layer 2 is the only thing in the ray's way.
  cargo->SetActive(false);
  Physics::SyncTransforms();
  // The default ray mask leaves layer 2 out, so a full mask has to be passed to see the wall.
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}));
  EXPECT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, Physics::kInfinity, Physics::kAllLayers));
}

TEST_F(PhysicsScene, QueriesCanSkipTriggers) {
  GameObject* zone = StaticBox("Zone", {0, 1, 10}, {2, 2, 2});
  zone->GetComponent<BoxCollider>()->isTrigger = true;
  EXPECT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}));
  // A switch for all queries made through the facade: the ray and the overlap both stop seeing the
  // zone, with no argument of their own.
  Physics::SetQueriesHitTriggers(false);
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}));
  EXPECT_TRUE(Physics::OverlapSphere({0, 1, 10}, 1).empty());
}

TEST_F(PhysicsScene, IgnoredLayerCollisionLetsBodiesThrough) {
  Ground();
  GameObject* ghost = Crate("Ghost", {0, 1, 0});
  ghost->SetLayer(9);
  Physics::IgnoreLayerCollision(0, 9);
  // Asked with the layers swapped, because the setting belongs to the pair and not to an order.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 0));
  auto* ear = ghost->AddComponent<ContactRecorder>();
  Frames(50);
  // One second of free fall from y = 1 ends near -3.9, well below the ground. No contact may be
  // reported on the way either.
  EXPECT_LT(ghost->transform().Position().y, -1);
  EXPECT_TRUE(ear->calls.empty());
  // Lets the two layers collide again, so that the setting does not outlast the test.
  Physics::IgnoreLayerCollision(0, 9, false);
}

TEST_F(PhysicsScene, OverlapSphereReturnsTheColliders) {
  GameObject* a = StaticBox("A", {3, 0, 0}, {1, 1, 1});
  GameObject* b = Crate("B", {-3, 0, 0});
  StaticBox("Far", {30, 0, 0}, {1, 1, 1});
  // The near faces are at x = 2.5 and -2.5, inside the radius of 2.8, although both centres are
  // outside it. Results come in creation order.
  auto found = Physics::OverlapSphere({0, 0, 0}, 2.8f);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], a->GetComponent<BoxCollider>());
  EXPECT_EQ(found[1], b->GetComponent<BoxCollider>());
  EXPECT_EQ(found[1]->AttachedRigidbody(), b->GetComponent<Rigidbody>());
}

TEST_F(PhysicsScene, ExplosionPushesBodiesWithinItsRadius) {
  GameObject* near = Crate("Near", {2.5f, 0, 0});
  GameObject* far = Crate("Far", {9, 0, 0});
  for (GameObject* o : {near, far})
    o->GetComponent<Rigidbody>()->useGravity = false;
  // The far crate begins at x = 8.5, so the overlap does not return it and it gets no push at all.
  for (Collider* c : Physics::OverlapSphere({0, 0, 0}, 5)) {
    // Null for a static collider, which has nothing to push.
    if (Rigidbody* body = c->AttachedRigidbody()) {
      body->AddExplosionForce(2, {0, 0, 0}, 5, 1, ForceMode::Impulse);
    }
  }
  Frames(1);
  Vector3 v = near->GetComponent<Rigidbody>()->Velocity();
  EXPECT_GT(v.x, 0);
  // The crate is level with the centre of the blast, so its upward speed comes from the upwards
  // argument of 1.
  EXPECT_GT(v.y, 0);
  EXPECT_EQ(far->GetComponent<Rigidbody>()->Velocity().x, 0);
}

TEST_F(PhysicsScene, MeshColliderGround) {
  GameObject* ground = Scene().CreateObject("Sea");
  ground->transform().SetLocalScale({10, 1, 10});
  ground->AddComponent<MeshCollider>()->mesh = "Plane";  // 100 x 100 after scaling
  // The scaled plane reaches 50 from its centre. A box at 40 lands only if the object's scale is
  // applied to the mesh; the ray at x = -55 passes beside it.
  GameObject* box = Crate("Box", {40, 3, 40});
  Frames(100);
  EXPECT_NEAR(box->transform().Position().y, 0.5f, 0.06f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({-45, 10, -45}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.transform, &ground->transform());
  EXPECT_FALSE(Physics::Raycast({-55, 10, 0}, {0, -1, 0}));
}

TEST_F(PhysicsScene, MeshColliderWithBadDataLogsAndDoesNothing) {
  Log::ClearMemory();
  GameObject* o = Scene().CreateObject("Broken");
  auto* mesh = o->AddComponent<MeshCollider>();
  mesh->mesh = "Teapot";
  // Three frames with the same bad name must give one message, not one per frame.
  Frames(3);
  EXPECT_EQ(Log::Count("no primitive mesh named \"Teapot\""), 1u);
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 10).empty());
  mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  // Index 5 is beyond the three vertices. The complaint is now about the arrays, so they are used
  // in place of the unknown name.
  mesh->triangles = {0, 1, 5};
  Frames(1);
  EXPECT_TRUE(Log::Contains("past its 3 vertices"));
  mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2});
  Frames(1);
  // Good data makes the same component work after two failures. The point lies inside the
  // triangle, since 0.2 + 0.2 is less than 1.
  EXPECT_EQ(Physics::OverlapSphere({0.2f, 0, 0.2f}, 0.1f).size(), 1u);
}

TEST_F(PhysicsScene, HingeJointComponentHoldsItsAnchor) {
  GameObject* door = Scene().CreateObject("Door");
  door->transform().SetPosition({1, 10, 0});
  door->AddComponent<BoxCollider>()->size = {2, 0.2f, 0.2f};
  door->AddComponent<Rigidbody>();
  auto* hinge = door->AddComponent<HingeJoint>();
  // The anchor is in the door's own space: its left end, which is the world point (0, 10, 0). That
  // point has to stay put while the rest of the door swings down.
  hinge->anchor = {-1, 0, 0};
  hinge->axis = {0, 0, 1};
  Frames(25);
  Vector3 anchor = door->transform().TransformPoint({-1, 0, 0});
  EXPECT_NEAR(glm::length(anchor - Vector3{0, 10, 0}), 0, 0.03f);
  EXPECT_LT(hinge->Angle(), -20);  // swinging down, turning the body about -z
}

TEST_F(PhysicsScene, JointMadeAtRunTimeUsesItsFieldsAndTheConnectedBody) {
  // As a grab joint is added: the component first, then its fields, then the step.
  GameObject* hook = Crate("Hook", {0, 20, 0});
  hook->GetComponent<Rigidbody>()->isKinematic = true;
  GameObject* load = Crate("Load", {0, 17, 0});
  Frames(1);
  auto* joint = load->AddComponent<CharacterJoint>();
  // Three above the load's centre is 17 + 3 = 20, the centre of the hook. The fields are written
  // after AddComponent and must be read by the time the next step runs.
  joint->anchor = {0, 3, 0};
  joint->axis = {0, 1, 0};
  joint->connectedBody = hook->GetComponent<Rigidbody>();
  Frames(50);
  Vector3 held = load->transform().TransformPoint({0, 3, 0});
  EXPECT_NEAR(glm::length(held - hook->transform().Position()), 0, 0.05f);
  // Destroying the joint lets the load fall.
  float y = load->transform().Position().y;
  DestroyImmediate(joint);
  Frames(20);
  // 20 frames of free fall are about 0.8 m, more than the 0.5 asked for.
  EXPECT_LT(load->transform().Position().y, y - 0.5f);
}

TEST_F(PhysicsScene, JointWithoutRigidbodyWarnsOnce) {
  Log::ClearMemory();
  GameObject* o = Scene().CreateObject("Loose");
  o->AddComponent<HingeJoint>();
  // The missing body is met again in each of the five frames but reported once.
  Frames(5);
  EXPECT_EQ(Log::Count("needs a switched-on Rigidbody"), 1u);
}

TEST_F(PhysicsScene, GravityFacade) {
  Physics::SetGravity({0, -1, 0});
  GameObject* o = Crate("Feather", {0, 50, 0});
  Frames(1);
  // One step at the new gravity: -1 * 0.02.
  EXPECT_NEAR(o->GetComponent<Rigidbody>()->Velocity().y, -0.02f, 1e-5f);
  EXPECT_EQ(Physics::Gravity().y, -1);
}

}  // namespace
}  // namespace physics_test
