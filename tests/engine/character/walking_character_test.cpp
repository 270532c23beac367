// The walking character and its input: camera-relative moves from the named axes, the ground
// check, jumping, crouching, switching off, and the ragdoll switch.
#include "engine/character/walking_character.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/character/character_animator.h"
#include "engine/character/ragdoll_parts.h"
#include "engine/character/walking_character_input.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// Builds a live engine for each test: input, then physics, and a floor 200 units square. gtest
// makes a new fixture per test, so the engine and its objects start fresh, while the state behind
// CurrentInput() and the log memory outlive a fixture and are cleared by hand.
class WalkingTest : public ::testing::Test {
 protected:
  // 50 frames make one second: the usual 10 settle a walker for 0.2 s, and 100 walk it for 2 s.
  static constexpr float kStep = 0.02f;

  WalkingTest() {
    CurrentInput().Reset();
    engine.AddSystem(std::make_unique<InputSystem>());
    engine.AddSystem(std::make_unique<PhysicsSystem>());
    Log::ClearMemory();
    // One unit thick and centred at y = -0.5, the box has its top face at y = 0, so a walker
    // standing on it has a height near zero.
    GameObject* ground = engine.Scene().CreateObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {200, 1, 200};
  }
  // Runs even when an ASSERT ended the test early, so a key or axis left held cannot steer the
  // next test's walker.
  ~WalkingTest() override { CurrentInput().Reset(); }

  // The capsule is centred 0.9 up and is 1.8 high, so its lowest point is the object's origin and
  // Position().y reads as the height of the feet. The default start is 0.02 above the floor, which
  // is why tests step a few frames before they measure. Each call points character, input and
  // animator at the new walker; once that walker is destroyed they must not be used until the next
  // call.
  GameObject* MakeWalker(const Vector3& at = {0, 0.02f, 0}) {
    GameObject* go = engine.Scene().CreateObject("Walker");
    go->transform().SetPosition(at);
    auto* body = go->AddComponent<Rigidbody>();
    body->mass = 80;
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->center = {0, 0.9f, 0};
    capsule->height = 1.8f;
    capsule->radius = 0.3f;
    character = go->AddComponent<WalkingCharacter>();
    input = go->AddComponent<WalkingCharacterInput>();
    animator = go->AddComponent<CharacterAnimator>();
    return go;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      engine.Frame(kStep);
  }
  Vector3 Position() const { return character->transform().Position(); }

  Engine engine;
  WalkingCharacter* character = nullptr;
  WalkingCharacterInput* input = nullptr;
  CharacterAnimator* animator = nullptr;
};

TEST_F(WalkingTest, WithoutACameraItWarnsOnceAndWalksInWorldDirections) {
  struct Case {
    const char* axis;
    float value;
    Vector3 direction;  // expected travel
  };
  // "Roll" is positive to the left, so +1 walks toward -x.
  const Case cases[] = {{"Pitch", 1, {0, 0, 1}}, {"Roll", 1, {-1, 0, 0}}, {"Roll", -1, {1, 0, 0}}};
  // Each direction gets a new walker at the same spot, so neither the heading nor the speed of the
  // last case carries over.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.axis) + " " + std::to_string(c.value));
    GameObject* go = MakeWalker();
    Step(10);  // settle on the ground
    ASSERT_TRUE(character->m_IsGrounded);
    const Vector3 start = Position();
    CurrentInput().SetAxisValue(c.axis, c.value);
    Step(100);
    CurrentInput().ClearAxisValues();
    const Vector3 travel = Position() - start;
    // In 2 s this needs an average above 1.5 units a second, with the turn from the starting
    // heading included.
    EXPECT_GT(Vec::Magnitude(travel), 3.0f);
    // A cosine above 0.95 keeps the travel within about 18 degrees of the expected direction,
    // which leaves room for the curve while the walker turns.
    EXPECT_GT(glm::dot(Vec::Normalized(travel), c.direction), 0.95f);
    EXPECT_NEAR(Position().y, 0, 0.05f);  // upright on the ground, not tipped over
    // Gone before the next case starts, so a single walker at a time reads the axes.
    DestroyImmediate(go);
  }
  // One line per walker, however many steps it walked without a camera.
  EXPECT_EQ(Log::Count("no camera tagged \"MainCamera\""), std::size(cases));
}

TEST_F(WalkingTest, MovesAreRelativeToTheMainCameraFlattened) {
  GameObject* cam = engine.Scene().CreateObject("Camera");
  cam->SetTag("MainCamera");
  // Looking toward +x and 40 degrees down: "ahead" is +x along the ground.
  cam->transform().SetRotation(Quat::Euler(40, 90, 0));
  MakeWalker();
  Step(10);
  CurrentInput().SetAxisValue("Pitch", 1);
  Step(30);  // the walker turns from +z toward the camera's ahead
  // Taken after the 0.6 s turn, because the curve of the turn would count as sideways drift
  // against the 0.05 limit on z.
  const Vector3 start = Position();
  Step(100);
  const Vector3 travel = Position() - start;
  EXPECT_GT(travel.x, 3.0f);
  EXPECT_NEAR(travel.z, 0, 0.05f);
  EXPECT_FALSE(Log::Contains("no camera tagged"));
  EXPECT_GT(animator->GetFloat("Forward"), 0.9f);
  EXPECT_TRUE(animator->GetBool("OnGround"));
}

TEST_F(WalkingTest, JumpLeavesTheGroundAndLandsAgain) {
  MakeWalker();
  Step(10);
  // Space is down for a single frame, so one short press has to be enough for the jump, and no
  // held key can start a second one on landing.
  CurrentInput().SetKey(KeyCode::Space, true);
  Step(1);
  CurrentInput().SetKey(KeyCode::Space, false);
  float highest = 0;
  bool leftGround = false;
  // The walker is airborne for only part of these 2 s, so the peak and the ungrounded flag are
  // gathered frame by frame. The checks after the loop then see it back on the floor.
  for (int i = 0; i < 100; ++i) {
    Step(1);
    highest = std::max(highest, Position().y);
    leftGround = leftGround || !character->m_IsGrounded;
  }
  EXPECT_TRUE(leftGround);
  EXPECT_GT(highest, 0.4f);
  EXPECT_TRUE(character->m_IsGrounded);
  EXPECT_NEAR(Position().y, 0, 0.05f);
}

TEST_F(WalkingTest, CrouchesOnlyWhileZIsHeldAndWalksSlower) {
  GameObject* go = MakeWalker();
  auto* capsule = go->GetComponent<CapsuleCollider>();
  Step(10);
  CurrentInput().SetKey(KeyCode::Z, true);
  CurrentInput().SetAxisValue("Pitch", 1);
  // Five frames let the crouch and the walking speed take hold before the measured stretch; the
  // same pause follows the release of Z.
  Step(5);
  EXPECT_TRUE(character->m_Crouching);
  EXPECT_FLOAT_EQ(capsule->height, 0.9f);
  const Vector3 a = Position();
  Step(50);
  // 50 frames of 0.02 s are 1 s, so the distance covered equals the speed.
  const float crouchedSpeed = Vec::Distance(Position(), a) / (50 * kStep);
  CurrentInput().SetKey(KeyCode::Z, false);
  Step(5);
  EXPECT_FALSE(character->m_Crouching);
  EXPECT_FLOAT_EQ(capsule->height, 1.8f);
  const Vector3 b = Position();
  Step(50);
  const float standingSpeed = Vec::Distance(Position(), b) / (50 * kStep);
  // The expected speeds come from the character's own fields, so retuning the defaults does not
  // call for new numbers here.
  EXPECT_NEAR(crouchedSpeed, character->m_WalkSpeed * character->m_CrouchSpeedFactor, 0.2f);
  EXPECT_NEAR(standingSpeed, character->m_WalkSpeed, 0.2f);
}

TEST_F(WalkingTest, AnOnScreenStickDrivesTheWalkThroughTheVirtualLayer) {
  MakeWalker();
  Step(10);
  ASSERT_TRUE(VirtualInput::RegisterAxis("Pitch"));
  // The virtual axis has the same name as the one the walker reads from real input. CurrentInput()
  // is left untouched, so the travel can come only from this value.
  VirtualInput::SetAxis("Pitch", 1);
  const Vector3 start = Position();
  Step(50);
  EXPECT_GT(Position().z - start.z, 2.0f);
  VirtualInput::UnregisterAxis("Pitch");
}

TEST_F(WalkingTest, SwitchedOffItSendsNoMoves) {
  MakeWalker();
  Step(10);
  input->SetEnabled(false);
  CurrentInput().SetAxisValue("Pitch", 1);
  // Taken once for both halves while the axis stays held: first the input component is off, then
  // it is on again with the character off. Either switch alone has to keep the walker within 0.05
  // of this spot.
  const Vector3 start = Position();
  Step(50);
  EXPECT_LT(Vec::Distance(Position(), start), 0.05f);
  input->SetEnabled(true);
  character->SetEnabled(false);
  Step(50);
  EXPECT_LT(Vec::Distance(Position(), start), 0.05f);
}

TEST_F(WalkingTest, OnFirstRunIsInvokedOnce) {
  GameObject* go = MakeWalker();
  int calls = 0;
  // Added before the first frame, so the event has to fire while the engine steps and not inside
  // AddComponent. The lambda holds calls by reference, which is valid because the stepping ends
  // within this test body.
  go->GetComponent<WalkingCharacterInput>()->onFirstRun.AddListener(
      [&](const MessageArg&) { ++calls; });
  Step(20);
  EXPECT_EQ(calls, 1);
}

TEST_F(WalkingTest, RagdollPartsSwitchBetweenAnimationAndPhysics) {
  GameObject* go = MakeWalker();
  // Collisions are ignored by pairs of layers, so the walker on 8 and the limbs on 9 can be kept
  // apart while the limbs still land on the ground.
  go->SetLayer(8);
  GameObject* hips = engine.Scene().CreateObject("Hips", &go->transform());
  hips->SetLayer(9);
  hips->transform().SetLocalPosition({0, 0.95f, 0});
  auto* hipsBody = hips->AddComponent<Rigidbody>();
  hips->AddComponent<BoxCollider>()->size = {0.3f, 0.2f, 0.2f};
  GameObject* leg = engine.Scene().CreateObject("Leg", &hips->transform());
  // Relative to the hips: the leg's centre is 0.95 - 0.45 = 0.5 above the walker's origin. Both
  // limbs therefore start inside the walking capsule.
  leg->transform().SetLocalPosition({0.1f, -0.45f, 0});
  leg->SetLayer(9);
  auto* legBody = leg->AddComponent<Rigidbody>();
  auto* legCapsule = leg->AddComponent<CapsuleCollider>();
  legCapsule->height = 0.8f;
  legCapsule->radius = 0.08f;
  auto* joint = leg->AddComponent<CharacterJoint>();
  joint->connectedBody = hipsBody;
  animator->hips = &hips->transform();

  RagdollParts parts = RagdollParts::Collect(*go);
  ASSERT_EQ(parts.bodies.size(), 2u);            // the walker's own body is not a limb
  EXPECT_EQ(parts.capsuleColliders.size(), 1u);  // nor its walking capsule
  EXPECT_EQ(parts.boxColliders.size(), 1u);
  EXPECT_EQ(parts.joints.size(), 1u);
  // Without this the overlapping limbs and walking capsule would be pushed apart as soon as the
  // limbs collide.
  parts.KeepClearOf(8);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 9));

  // In the animated state physics must not move the limbs: their bodies are kinematic, and their
  // collisions and colliders are off.
  parts.SetSimulated(false, animator);
  Step(20);
  EXPECT_TRUE(hipsBody->IsKinematic());
  EXPECT_FALSE(legBody->detectCollisions);
  EXPECT_FALSE(leg->GetComponent<CapsuleCollider>()->IsEnabled());
  EXPECT_TRUE(animator->IsEnabled());

  input->SetEnabled(false);  // a ragdoll is not walked
  // Flips those states at once, before any step. The animator goes off too, since it would
  // otherwise keep posing bones that the bodies now move.
  parts.SetSimulated(true, animator);
  EXPECT_FALSE(hipsBody->IsKinematic());
  EXPECT_TRUE(legBody->detectCollisions);
  EXPECT_TRUE(joint->enableProjection);
  EXPECT_FALSE(animator->IsEnabled());
  const float legHeight = leg->transform().Position().y;
  Step(100);
  // The limbs slump to the ground, and none is thrown out of the walker's capsule.
  EXPECT_LT(leg->transform().Position().y, legHeight - 0.1f);
  EXPECT_LT(hips->transform().Position().y, 0.5f);
  EXPECT_LT(Vec::Distance(hips->transform().Position(), go->transform().Position()), 1.5f);
}

TEST(CharacterAnimatorTest, ParametersAreReadableByNameAndTheSeatedPoseBendsTheLegs) {
  Engine engine;
  GameObject* go = engine.Scene().CreateObject("Pilot");
  GameObject* thigh = engine.Scene().CreateObject("Thigh", &go->transform());
  auto* animator = go->AddComponent<CharacterAnimator>();
  animator->leftUpperLeg = &thigh->transform();
  animator->seatedParameter = "CarState";
  animator->seatedValue = 3;
  animator->SetInteger("CarState", 3);
  engine.Frame(0.02);
  // CarState is a parameter named at run time, yet the path reads it like a declared field, and
  // the whole number 3 comes back as a float.
  auto read = ReadFieldPath("Pilot/CharacterAnimator.CarState", nullptr);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->get<float>(), 3.0f);
  EXPECT_TRUE(animator->IsSeated());
  // The thigh is turned forward, level: its hanging direction now points ahead.
  const Vector3 hang = thigh->transform().TransformDirection(Vec::kDown);
  // A quarter turn about the side axis takes down, (0, -1, 0), to ahead, (0, 0, 1).
  EXPECT_NEAR(hang.z, 1, 1e-3f);

  // 4 differs from seatedValue, so the next frame has to take the pose off again, not merely stop
  // applying it.
  animator->SetInteger("CarState", 4);
  engine.Frame(0.02);
  EXPECT_FALSE(animator->IsSeated());
  EXPECT_NEAR(thigh->transform().TransformDirection(Vec::kDown).y, -1, 1e-3f);
}

}  // namespace
}  // namespace engine
