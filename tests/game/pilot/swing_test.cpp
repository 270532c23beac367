// The pendulum grab: a hit ties the object and the anchor with two hinges and shows the rope;
// a miss or the pilot's own layer ties nothing; letting go cuts both.
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "game/pilot/swing_controller.h"

namespace pilottest {
namespace {

using namespace engine;

class SwingTest : public ::testing::Test {
 protected:
  SwingTest() {
    engine.AddSystem(std::make_unique<PhysicsSystem>());
    ceiling = engine.Scene().CreateObject("Ceiling");
    ceiling->transform().SetPosition({0, 10, 0});
    ceiling->AddComponent<BoxCollider>()->size = {40, 1, 4};
    GameObject* anchorObject = engine.Scene().CreateObject("Anchor");
    anchorObject->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* ball = engine.Scene().CreateObject("Ball");
    ball->AddComponent<Rigidbody>();
    ball->AddComponent<SphereCollider>();
    ball->AddComponent<LineRenderer>();
    swing = ball->AddComponent<game::SwingController>();
    swing->anchor = anchorObject;
    engine.Frame(0.02);
  }
  Engine engine;
  GameObject* ceiling = nullptr;
  game::SwingController* swing = nullptr;
};

TEST_F(SwingTest, AHitHangsTheObjectFromTheAnchorUntilReleased) {
  ASSERT_TRUE(swing->Grab({3, 9.4f, 0}));
  ASSERT_TRUE(swing->joint && swing->anchorJoint);
  EXPECT_EQ(swing->joint->axis, (Vector3{0, 0, -1}));
  EXPECT_EQ(swing->joint->connectedBody.Get(), swing->anchor->GetComponent<Rigidbody>());
  EXPECT_NEAR(swing->anchor->transform().Position().y, 9.5f, 1e-3f);  // the ceiling's underside
  EXPECT_EQ(swing->anchor->transform().Position().z, 0);
  EXPECT_TRUE(swing->lr->IsEnabled());
  for (int i = 0; i < 50; ++i)
    engine.Frame(0.02);
  // Held by the rope, the ball swings instead of falling away.
  EXPECT_GT(swing->transform().Position().y, -1);
  swing->Release();
  engine.Frame(0.02);
  EXPECT_FALSE(swing->joint);
  EXPECT_EQ(swing->GetComponent<HingeJoint>(), nullptr);
  EXPECT_FALSE(swing->lr->IsEnabled());
}

TEST_F(SwingTest, NothingIsGrabbedThroughThePilotsLayerOrThinAir) {
  EXPECT_FALSE(swing->Grab({0, -5, 0}));  // nothing below
  ceiling->SetLayer(swing->ignoredLayer);
  engine.Frame(0.02);
  EXPECT_FALSE(swing->Grab({0, 9.4f, 0}));
  EXPECT_FALSE(swing->joint);
}

}  // namespace
}  // namespace pilottest
