// Rigidbody and collider components in a running engine: contacts, Transform sync, lifecycle.
#include <cmath>

#include "engine/physics/physics_engine_scene.h"

namespace physics_test {
namespace {

// The ground's top is at y = 0 and the box's underside starts at 5, so it falls 5 m in about one
// second. The 150 frames are 3 s, which leaves about 2 s of resting contact for the stay calls.
TEST_F(PhysicsScene, DroppedBoxLandsAndBothSidesHearOneEnter) {
  GameObject* ground = Ground();
  auto* groundEar = ground->AddComponent<ContactRecorder>();
  GameObject* box = Crate("Box", {0, 5.5f, 0});
  auto* boxEar = box->AddComponent<ContactRecorder>();
  Frames(150);

  // This has to be an ASSERT: First returns null when no such call was recorded, and the result is
  // dereferenced below.
  ASSERT_EQ(boxEar->Count("CollisionEnter"), 1);
  EXPECT_EQ(boxEar->Count("CollisionExit"), 0);
  const auto* enter = boxEar->First("CollisionEnter");
  EXPECT_EQ(enter->otherObject.Get(), ground);
  EXPECT_EQ(enter->other.Get(), ground->GetComponent<BoxCollider>());
  // Ground minus box: the ground comes up at the falling box at sqrt(2 g h).
  float impact = std::sqrt(2 * 9.81f * 5.0f);
  // sqrt(2 * 9.81 * 5) is about 9.9 m/s. The tolerance is the speed gained in one step, about 0.2,
  // since contact is only noticed at whole steps.
  EXPECT_NEAR(enter->relativeVelocity.y, impact, 9.81f * 0.02f);
  EXPECT_GT(enter->contactCount, 0);
  EXPECT_NEAR(enter->normal.y, 1, 1e-3f);  // from the ground toward the box

  ASSERT_EQ(groundEar->Count("CollisionEnter"), 1);
  const auto* seen = groundEar->First("CollisionEnter");
  EXPECT_EQ(seen->otherObject.Get(), box);
  // Seen from the ground, the same contact has its relative velocity and normal reversed.
  EXPECT_NEAR(seen->relativeVelocity.y, -impact, 9.81f * 0.02f);
  EXPECT_NEAR(seen->normal.y, -1, 1e-3f);
  EXPECT_EQ(boxEar->Count("CollisionStay"), groundEar->Count("CollisionStay"));
  EXPECT_GT(boxEar->Count("CollisionStay"), 50);

  // The simulation wrote its pose back to the Transform.
  EXPECT_NEAR(box->transform().Position().y, 0.5f, 0.05f);
}

// The ball moves 0.12 m per frame. Ball and zone touch while its centre is between x = -2 and 2
// (radius 1.5 plus half an edge), which is about 33 frames, well over the 5 stay calls asked for.
TEST_F(PhysicsScene, TriggerReportsEnterOnceAndExitOnce) {
  GameObject* zone = Scene().CreateObject("Zone");
  zone->transform().SetPosition({0, 3, 0});
  auto* sphere = zone->AddComponent<SphereCollider>();
  sphere->radius = 1.5f;
  sphere->isTrigger = true;
  auto* zoneEar = zone->AddComponent<ContactRecorder>();
  GameObject* ball = Crate("Ball", {-6, 3, 0});
  auto* body = ball->GetComponent<Rigidbody>();
  body->useGravity = false;
  auto* ballEar = ball->AddComponent<ContactRecorder>();
  body->SetVelocity({6, 0, 0});
  Frames(100);  // 12 m: through the zone and out

  // Both sides are checked alike: the zone has no Rigidbody of its own and still hears the ball.
  for (auto* ear : {zoneEar, ballEar}) {
    EXPECT_EQ(ear->Count("TriggerEnter"), 1);
    EXPECT_EQ(ear->Count("TriggerExit"), 1);
    EXPECT_GT(ear->Count("TriggerStay"), 5);
    EXPECT_EQ(ear->Count("CollisionEnter"), 0);
  }
  EXPECT_EQ(zoneEar->First("TriggerEnter")->other.Get(), ball->GetComponent<BoxCollider>());
  EXPECT_EQ(ballEar->First("TriggerEnter")->other.Get(), sphere);
  EXPECT_NEAR(body->Velocity().x, 6, 1e-3f);  // a trigger never pushes
}

// The parent has a Rigidbody but no collider, and the child has a collider but no Rigidbody. A
// contact on the child's box must reach handlers on both objects, once each.
TEST_F(PhysicsScene, ChildColliderBelongsToTheBodyAndReportsToBothObjects) {
  Ground();
  GameObject* heli = Scene().CreateObject("Heli");
  heli->transform().SetPosition({0, 3, 0});
  auto* body = heli->AddComponent<Rigidbody>();
  auto* heliEar = heli->AddComponent<ContactRecorder>();
  GameObject* skid = Scene().CreateObject("Skid", &heli->transform());
  skid->transform().SetLocalPosition({0, -1, 0});
  skid->transform().SetLocalScale({2, 0.5f, 2});
  auto* skidBox = skid->AddComponent<BoxCollider>();
  auto* skidEar = skid->AddComponent<ContactRecorder>();
  Frames(100);

  // The collider finds its body by looking up the hierarchy, not just on its own object.
  EXPECT_EQ(skidBox->AttachedRigidbody(), body);
  EXPECT_EQ(heliEar->Count("CollisionEnter"), 1);
  EXPECT_EQ(skidEar->Count("CollisionEnter"), 1);
  // The skid box is 0.5 m tall after scaling and sits 1 m below the body's origin.
  EXPECT_NEAR(heli->transform().Position().y, 1.25f, 0.05f);
  // Its centre of mass is the skid's, found from the colliders.
  EXPECT_NEAR(body->centerOfMass.y, -1, 1e-4f);
}

TEST_F(PhysicsScene, TransformWritesBetweenStepsAreTaken) {
  // The flight model turns its body by writing its Transform every step.
  class Turner final : public Component {
    RC_COMPONENT(Turner)
   protected:
    // FixedUpdate runs once per physics step, so the turn is written to the Transform between two
    // steps and has to be picked up by the next one.
    void FixedUpdate() override { transform().Rotate(Vector3{0, 2, 0}); }
  };
  GameObject* heli = Crate("Heli", {0, 100, 0});
  heli->AddComponent<Turner>();
  auto* body = heli->GetComponent<Rigidbody>();
  Frames(30);
  // 30 steps of 2 degrees, and the fall went on meanwhile: velocities survive the writes.
  EXPECT_NEAR(heli->transform().EulerAngles().y, 60, 0.01f);
  // The body and the Transform must agree after the step, whichever of the two was written last.
  EXPECT_NEAR(Quat::Angle(body->Rotation(), heli->transform().Rotation()), 0, 0.01f);
  // 30 steps of 0.02 s are 0.6 s of fall, about 5.9 m/s. Treating each Transform write as a reset
  // of the body would lose this speed.
  EXPECT_NEAR(body->Velocity().y, -9.81f * 0.6f, 0.01f);

  // A teleport between frames is where the next step starts.
  heli->transform().SetPosition({50, 200, 0});
  Frames(1);
  EXPECT_NEAR(heli->transform().Position().x, 50, 1e-3f);
  // This is the 31st step, so the speed is 9.81 * 0.62, about 6.1 m/s, and the box drops 0.12 m
  // from its new place. Speed is updated before position, and the teleport keeps the old velocity.
  EXPECT_NEAR(heli->transform().Position().y, 200 - 9.81f * 0.62f * 0.02f, 1e-3f);
}

// Force acts for the length of a step, so the speed gained is force / mass * step: 10 / 2 * 0.02 =
// 0.1 m/s for the middle case. A gain that ignored the step would fail for at least two of the
// three sizes.
TEST_F(PhysicsScene, ContinuousForceScalesWithTheStep) {
  class Pusher final : public Component {
    RC_COMPONENT(Pusher)
   protected:
    void FixedUpdate() override { GetComponent<Rigidbody>()->AddForce({0, 0, 10}); }
  };
  for (float step : {0.01f, 0.02f, 0.05f}) {
    Engine local;
    local.AddSystem(std::make_unique<PhysicsSystem>());
    // Set to the same value that is passed to Frame, so that one frame advances the simulation by
    // one step.
    Time::SetFixedDeltaTime(step);
    GameObject* o = local.Scene().CreateObject("Pushed");
    auto* body = o->AddComponent<Rigidbody>();
    body->mass = 2;
    body->useGravity = false;
    o->AddComponent<Pusher>();
    local.Frame(step);
    // The first frame already shows the push, so FixedUpdate runs before the simulation step of
    // the same frame. The mass and gravity fields written after AddComponent count as well.
    EXPECT_NEAR(body->Velocity().z, 10.0f / 2 * step, 1e-5f) << "step " << step;
    for (int i = 0; i < 9; ++i)
      local.Frame(step);
    EXPECT_NEAR(body->Velocity().z, 10.0f / 2 * step * 10, 1e-4f) << "step " << step;
  }
}

TEST_F(PhysicsScene, DragAndFieldWritesAreTakenAtTheNextStep) {
  GameObject* o = Crate("Drifter", {0, 50, 0});
  auto* body = o->GetComponent<Rigidbody>();
  body->useGravity = false;
  body->SetVelocity({10, 0, 0});
  Frames(1);
  EXPECT_NEAR(body->Velocity().x, 10, 1e-4f);
  body->drag = 2;  // a plain field write
  Frames(1);
  // Drag divides the speed by 1 + drag * step: 10 / 1.04 is about 9.615.
  EXPECT_NEAR(body->Velocity().x, 10 / (1 + 2 * 0.02f), 1e-4f);
  body->mass = 4;
  body->AddForce({4, 0, 0}, ForceMode::Impulse);
  float before = body->Velocity().x;
  Frames(1);
  // The drag of 2 still applies to the old speed, while the impulse adds 4 / 4 = 1 m/s undamped.
  // The mass written just before AddForce is the one that counts.
  EXPECT_NEAR(body->Velocity().x, before / (1 + 2 * 0.02f) + 1, 1e-4f);
}

TEST_F(PhysicsScene, KinematicSwitch) {
  GameObject* o = Crate("Parked", {0, 20, 0});
  auto* body = o->GetComponent<Rigidbody>();
  Frames(1);
  // By now the box has fallen for one step and carries a small downward speed, which must not move
  // it while it is kinematic.
  body->SetKinematic(true);
  float y = o->transform().Position().y;
  Frames(20);
  EXPECT_FLOAT_EQ(o->transform().Position().y, y);
  body->isKinematic = false;  // the field alone is enough
  Frames(20);
  // 20 frames are 0.4 s, a drop of about 0.785 m from rest. Stepping adds about 0.04 m to that,
  // which the tolerance covers; speed left over from before the switch would add about 0.08 m more
  // and fail.
  EXPECT_NEAR(o->transform().Position().y, y - 0.5f * 9.81f * 0.4f * 0.4f, 0.1f);
}

TEST_F(PhysicsScene, KinematicMovePositionPushesAndMovesItsTransform) {
  Ground();
  GameObject* pusher = Crate("Pusher", {-2, 0.5f, 0});
  pusher->GetComponent<Rigidbody>()->isKinematic = true;
  GameObject* crate = Crate("Crate", {0, 0.5f, 0});
  Frames(5);
  auto* body = pusher->GetComponent<Rigidbody>();
  for (int i = 1; i <= 50; ++i) {
    // The target is renewed before each frame, 0.04 m further on, which makes the pusher travel at
    // 2 m/s.
    body->MovePosition({-2 + i * 0.04f, 0.5f, 0});
    Frames(1);
  }
  EXPECT_NEAR(pusher->transform().Position().x, 0, 1e-4f);
  // The pusher's front face ends at x = 0.5, where the crate's centre would be only if the two
  // overlapped.
  EXPECT_GT(crate->transform().Position().x, 0.5f);
}

// Deactivation is checked without a frame in between: the body and its collider must leave the
// simulation inside SetActive.
TEST_F(PhysicsScene, DeactivatingRemovesTheBodyAndReactivatingBringsItBack) {
  GameObject* o = Crate("Crate", {0, 10, 0});
  Frames(1);
  EXPECT_EQ(system->Simulation().BodyCount(), 1u);
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit));
  o->SetActive(false);
  EXPECT_EQ(system->Simulation().BodyCount(), 0u);
  EXPECT_FALSE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit));
  // Moved while it has no body. The body made on reactivation must start here and not where the
  // old one was removed.
  o->transform().SetPosition({5, 30, 0});
  o->SetActive(true);
  Frames(1);
  EXPECT_EQ(system->Simulation().BodyCount(), 1u);
  EXPECT_NEAR(o->transform().Position().x, 5, 1e-4f);
  // One step of fall from rest is only about 0.004 m, within the tolerance.
  EXPECT_NEAR(o->transform().Position().y, 30, 0.01f);
  ASSERT_TRUE(Physics::Raycast({5, 40, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.transform, &o->transform());
}

TEST_F(PhysicsScene, DestroyRemovesBodyAndColliders) {
  GameObject* o = Crate("Crate", {0, 10, 0});
  Frames(1);
  Destroy(o);
  // A frame runs between Destroy and the checks, so nothing is promised here about the body being
  // gone at once.
  Frames(1);
  EXPECT_EQ(system->Simulation().BodyCount(), 0u);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit));
}

TEST_F(PhysicsScene, RemovingTheRigidbodyLeavesItsCollidersStatic) {
  GameObject* o = Scene().CreateObject("Wreck");
  o->transform().SetPosition({0, 10, 0});
  auto* box = o->AddComponent<BoxCollider>();  // before the body: attached once it comes
  auto* body = o->AddComponent<Rigidbody>();
  Frames(5);
  EXPECT_EQ(box->AttachedRigidbody(), body);
  float y = o->transform().Position().y;
  EXPECT_LT(y, 10);
  // Only the component goes; the object and its collider stay. The collider must then become a
  // static one at the place the body had reached.
  DestroyImmediate(body);
  Frames(5);
  EXPECT_EQ(box->AttachedRigidbody(), nullptr);
  EXPECT_FLOAT_EQ(o->transform().Position().y, y);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, box);
  // The ray still hits the box, but there is no longer a body to name.
  EXPECT_EQ(hit.rigidbody, nullptr);
}

// The box is destroyed from inside the contact callback, while its own recorder may still be due
// for the same contact. Reporting must not touch the box after that.
TEST_F(PhysicsScene, HandlerThatDestroysTheOtherObjectAtOnceIsSafe) {
  class Breaker final : public Component {
    RC_COMPONENT(Breaker)
   public:
    void OnCollisionEnter(const Collision& c) override { DestroyImmediate(c.gameObject); }
  };
  Ground()->AddComponent<Breaker>();
  GameObject* box = Crate("Box", {0, 1, 0});
  box->AddComponent<ContactRecorder>();
  // The box has 0.5 m to fall, about 16 frames. The ground has no Rigidbody and does not count as
  // a body, so the count ends at 0.
  Frames(40);
  EXPECT_EQ(system->Simulation().BodyCount(), 0u);
}

TEST_F(PhysicsScene, DisabledComponentsStillHearContacts) {
  Ground();
  GameObject* box = Crate("Box", {0, 1, 0});
  auto* ear = box->AddComponent<ContactRecorder>();
  ear->SetEnabled(false);
  Frames(40);
  EXPECT_FALSE(ear->calls.empty()) << "a switched-off component keeps its contact flags current";
}

TEST_F(PhysicsScene, DisabledColliderTakesNoPart) {
  Ground();
  GameObject* box = Crate("Box", {0, 1, 0});
  Frames(30);
  float resting = box->transform().Position().y;
  EXPECT_NEAR(resting, 0.5f, 0.05f);
  // The body stays dynamic but has no shape left. In 30 frames, 0.6 s, it falls about 1.8 m
  // through the ground.
  box->GetComponent<BoxCollider>()->SetEnabled(false);
  Frames(30);
  EXPECT_LT(box->transform().Position().y, resting - 1);
}

TEST_F(PhysicsScene, ColliderFieldsAndScaleChangesAreTaken) {
  GameObject* zone = Scene().CreateObject("Zone");
  auto* sphere = zone->AddComponent<SphereCollider>();
  sphere->isTrigger = true;
  Frames(1);
  // The point is 3 from the centre, beyond the default radius.
  EXPECT_TRUE(Physics::OverlapSphere({3, 0, 0}, 0.1f).empty());
  sphere->radius = 4;  // as the proximity sphere resizes itself
  Frames(1);
  EXPECT_EQ(Physics::OverlapSphere({3, 0, 0}, 0.1f).size(), 1u);
  // Scaled by 5 along x, the radius of 1 becomes 5 and still covers the point. Using the y or z
  // scale would leave it at 1 and miss.
  sphere->radius = 1;
  zone->transform().SetLocalScale({5, 1, 1});  // the largest scale sizes a sphere
  Frames(1);
  EXPECT_EQ(Physics::OverlapSphere({3, 0, 0}, 0.1f).size(), 1u);
  zone->transform().SetPosition({100, 0, 0});
  Frames(1);
  EXPECT_TRUE(Physics::OverlapSphere({3, 0, 0}, 0.1f).empty());
}

TEST_F(PhysicsScene, CenterOfMassFromCodeAndFromColliders) {
  GameObject* o = Scene().CreateObject("Heli");
  o->transform().SetPosition({0, 50, 0});
  auto* body = o->AddComponent<Rigidbody>();
  auto* box = o->AddComponent<BoxCollider>();
  box->center = {0, 1, 0};
  Frames(1);
  // The step writes the value computed from the colliders back into the field; here it is the
  // box's centre.
  EXPECT_NEAR(body->centerOfMass.y, 1, 1e-5f);
  EXPECT_NEAR(body->WorldCenterOfMass().y, o->transform().Position().y + 1, 1e-4f);
  body->SetCenterOfMass({0, -0.5f, 0.25f});
  // Setting the centre by hand switches the automatic one off, so that the colliders do not
  // overwrite it at the next step.
  EXPECT_FALSE(body->automaticCenterOfMass);
  // The new value shows at once, without a frame.
  EXPECT_NEAR(body->WorldCenterOfMass().z, 0.25f, 1e-4f);
  // A push through the centre of mass does not spin the body.
  body->useGravity = false;
  body->AddForceAtPosition({10, 0, 0}, body->WorldCenterOfMass(), ForceMode::Impulse);
  Frames(1);
  EXPECT_NEAR(glm::length(body->AngularVelocity()), 0, 1e-4f);
}

}  // namespace
}  // namespace physics_test
