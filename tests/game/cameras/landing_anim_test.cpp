// The scripted landing and departure, run through at a fixed frame rate.
#include "game/cameras/landing_anim.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "game/cameras/cinematic_easing.h"
#include "game/cameras/landing_traffic.h"

namespace {

using namespace engine;
using game::LandingAnim;

class LandingAnimTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;
  void Build(LandingAnim::AnimationType type, const Vector3& from, float heading = 0) {
    // The sequence sits on an object of its own, apart from the model it moves, so it keeps
    // running while the model is hidden.
    GameObject* root = engine.Scene().CreateObject("Traffic");
    heli = engine.Scene().CreateObject("Model");
    heli->transform().SetPositionAndRotation(from, Quat::Euler(0, heading, 0));
    spot = engine.Scene().CreateObject("Spot");
    spot->transform().SetPosition({40, 10, -20});
    anim = root->AddComponent<LandingAnim>();
    anim->animationType = type;
    anim->helicopter = &heli->transform();
    anim->target = &spot->transform();
  }
  // Runs frames until `done` holds (at most `seconds`); false if it never did.
  template <class F>
  bool RunUntil(F done, double seconds) {
    // `done` is asked before each frame, so a condition that already holds uses no time, and once
    // more after the last frame. A limit of 1.6 s allows about 96 frames.
    for (int i = 0; i < seconds / kFrame; ++i) {
      if (done()) return true;
      engine.Frame(kFrame);
    }
    return done();
  }
  Vector3 At() const { return heli->transform().Position(); }

  Engine engine;
  GameObject* heli = nullptr;
  GameObject* spot = nullptr;
  LandingAnim* anim = nullptr;
};

TEST_F(LandingAnimTest, LandsOnTheSpotShortOfLevelThenClimbsTurnsAndFliesOff) {
  Build(LandingAnim::AnimationType::Landing, {0, 60, 300}, 37);
  engine.Frame(kFrame);  // starts
  EXPECT_EQ(anim->_targetPosition, Vector3(40, 60, 15)) << "35 m short along z, at its height";

  ASSERT_TRUE(
      RunUntil([&] { return anim->animationType == LandingAnim::AnimationType::Depart; }, 8));
  EXPECT_LT(Vec::Distance(At(), {40, 10, -20}), 1e-3);
  // This is the pause on the spot: `runing` has to be false here, or the wait for it below would
  // end at once.
  EXPECT_FALSE(anim->runing);
  // Angles read from 0 to 360, so the upper bound of 16 also rules out a nose tilted the other
  // way, which would read near 360.
  const float touchdownPitch = heli->transform().EulerAngles().x;
  EXPECT_GT(touchdownPitch, 0.5f) << "the level-off runs only 1.2 s of its 1.6 s";
  EXPECT_LT(touchdownPitch, 16);

  ASSERT_TRUE(RunUntil([&] { return anim->runing; }, 1.6));  // 1.5 s on the spot
  ASSERT_TRUE(RunUntil([&] { return anim->positionFlagY; }, 3));
  EXPECT_NEAR(At().y, 20, 1e-3) << "the climb ends 10 m above the spot";
  ASSERT_TRUE(RunUntil([&] { return anim->rotationFlagY; }, 3));
  EXPECT_NEAR(heli->transform().EulerAngles().y, 180, 1e-2);
  ASSERT_TRUE(RunUntil([&] { return anim->Ended(); }, 8));
  // 80 m along +z, from where it was when the climb ended (the route had begun during the climb).
  EXPECT_GT(At().z, -20 + 80);
  EXPECT_LT(At().z, -20 + 90);
  EXPECT_NEAR(At().x, 40, 1e-3);
  // A tilt below zero reads as 360 minus its size. The tilt is cut off 1.1 s into an ease of 1.5
  // s: smoothstep of 0.733 is about 0.825, and 0.825 * 23 gives about 19 degrees.
  const float bank = 360 - heli->transform().EulerAngles().x;
  EXPECT_NEAR(bank, game::Easing::Smoothstep(1.1f / 1.5f) * 23, 0.4)
      << "the route's tilt stops short of 23 degrees";
  const Vector3 end = At();
  for (int i = 0; i < 60; ++i)
    engine.Frame(kFrame);
  EXPECT_EQ(At(), end) << "nothing restarts an ended sequence";
}

TEST_F(LandingAnimTest, DepartingStartsAtTheClimbAndTrafficComesBackToLandAgain) {
  Build(LandingAnim::AnimationType::Depart, {5, 12, 5}, 250);
  auto* traffic = anim->gameObject().AddComponent<game::LandingTraffic>();
  traffic->restartDelay = 2;
  engine.Frame(kFrame);
  ASSERT_TRUE(RunUntil([&] { return anim->positionFlagY; }, 3));
  // The climb is 10 m from the helicopter's own height of 12; measured from the spot at 10 it
  // would end at 20.
  EXPECT_NEAR(At().y, 22, 1e-3);
  ASSERT_TRUE(RunUntil([&] { return anim->rotationFlagY; }, 3));
  EXPECT_NEAR(heli->transform().EulerAngles().y, 180, 1e-2) << "whatever the heading before";
  ASSERT_TRUE(RunUntil([&] { return !heli->ActiveSelf(); }, 8)) << "hidden once it has flown off";
  // The restart delay is 2 s, so this limit leaves half a second to spare.
  ASSERT_TRUE(RunUntil([&] { return heli->ActiveSelf(); }, 2.5));
  EXPECT_EQ(anim->animationType, LandingAnim::AnimationType::Landing);
  // The landing may already be under way when the model shows again, hence the half metre.
  EXPECT_LT(Vec::Distance(At(), {5, 12, 5}), 0.5) << "back where it started, coming in to land";
}

}  // namespace
