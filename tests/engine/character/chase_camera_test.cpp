#include "engine/character/chase_camera.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/core.h"

namespace {
using namespace engine;

class ChaseCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pilot = engine.Scene().CreateObject("Pilot");
    GameObject* cam = engine.Scene().CreateObject("Camera");
    cam->transform().SetPosition({0, 2, -3});
    chase = cam->AddComponent<ChaseCamera>();
    chase->target = &pilot->transform();
  }
  Transform& Cam() { return chase->transform(); }
  // Degrees between where the camera looks and the direction to a point.
  float LookError(const Vector3& point) {
    return Vec::Angle(Cam().Forward(), point - Cam().Position());
  }
  void Frames(int n, const Vector3& targetVelocity = {0, 0, 0}) {
    for (int i = 0; i < n; ++i) {
      pilot->transform().Translate(targetVelocity * kDt, Space::World);
      engine.Frame(kDt);
    }
  }
  static constexpr float kDt = 1.0f / 60.0f;
  Engine engine;
  GameObject* pilot = nullptr;
  ChaseCamera* chase = nullptr;
};

TEST_F(ChaseCameraTest, ConvergesBehindAMovingTargetAndSwingsRoundAsItTurns) {
  Frames(600, {0, 0, 3});  // 10 s walking north at 3 m/s
  Vector3 p = pilot->transform().Position();
  Vector3 c = Cam().Position();
  EXPECT_NEAR(c.x, p.x, 0.01f);
  EXPECT_NEAR(c.y, p.y + chase->height, 0.01f);
  // Behind by the distance plus the lag of easing after a moving target (speed / damping).
  EXPECT_NEAR(p.z - c.z, chase->distance + 3.0f / chase->positionDamping, 0.1f);
  EXPECT_LT(LookError(p + chase->lookAtOffset), 0.1f);

  // It turns east and stops: the camera ends up west of it, at the distance.
  pilot->transform().SetRotation(Quat::Euler(0, 90, 0));
  Frames(600);
  p = pilot->transform().Position();
  c = Cam().Position();
  EXPECT_NEAR(p.x - c.x, chase->distance, 0.05f);
  EXPECT_NEAR(c.z, p.z, 0.05f);
  // A tumbling target (a ragdoll falling nose down) keeps the last heading, not a rolled view.
  pilot->transform().SetRotation(Quat::Euler(90, 90, 40));
  Frames(120);
  EXPECT_NEAR(p.x - Cam().Position().x, chase->distance, 0.05f);
  EXPECT_NEAR(Cam().Right().y, 0, 1e-4f);  // no roll
}

TEST_F(ChaseCameraTest, ReTargetingEasesAcrossWithoutAJump) {
  GameObject* other = engine.Scene().CreateObject("Hips");
  other->transform().SetPosition({12, 0, 4});
  Frames(300);
  chase->target = &other->transform();
  Vector3 previous = Cam().Position();
  Vector3 previousForward = Cam().Forward();
  float maxStep = 0, maxTurn = 0, previousStep = 0, maxStepChange = 0;
  for (int i = 0; i < 360; ++i) {
    Frames(1);
    float step = Vec::Distance(Cam().Position(), previous);
    maxStep = std::fmax(maxStep, step);
    maxStepChange = std::fmax(maxStepChange, std::fabs(step - previousStep));
    maxTurn = std::fmax(maxTurn, Vec::Angle(previousForward, Cam().Forward()));
    previous = Cam().Position();
    previousForward = Cam().Forward();
    previousStep = step;
  }
  EXPECT_LT(maxStep, 0.3f);         // under 18 m/s across a 12 m change of target
  EXPECT_LT(maxStepChange, 0.02f);  // and the speed builds up and dies away
  EXPECT_LT(maxTurn, 3.0f);         // degrees per frame
  EXPECT_LT(LookError(other->transform().Position() + chase->lookAtOffset), 0.5f);
  EXPECT_NEAR(Vec::Distance(Cam().Position(), Vector3(12, 2.5f, 4 - 6)), 0, 0.05f);
}

TEST_F(ChaseCameraTest, SwitchingOnLooksFromWhereTheCameraWasLooking) {
  Cam().SetRotation(Quat::Euler(0, 180, 0));  // facing away from the pilot
  Vector3 before = Cam().Forward();
  Frames(1);
  EXPECT_LT(Vec::Angle(before, Cam().Forward()), 3.0f);
  Frames(240);
  EXPECT_LT(LookError(pilot->transform().Position() + chase->lookAtOffset), 0.5f);
}

TEST_F(ChaseCameraTest, FixedPositionModeStaysAndOnlyLooks) {
  chase->mode = ChaseCameraMode::FixedPosition;
  Frames(1);
  const Vector3 stand = Cam().Position();
  Frames(300, {2, 0, 1});
  EXPECT_EQ(Cam().Position(), stand);
  EXPECT_LT(LookError(pilot->transform().Position() + chase->lookAtOffset), 0.5f);

  // With a point to stand at, it stands there.
  GameObject* tower = engine.Scene().CreateObject("Tower");
  tower->transform().SetPosition({40, 30, 0});
  chase->targetFixedPosition = &tower->transform();
  Frames(2, {2, 0, 1});
  EXPECT_EQ(Cam().Position(), Vector3(40, 30, 0));
}

TEST_F(ChaseCameraTest, OffOrWithoutATargetItLeavesTheCameraAlone) {
  Frames(30);
  chase->SetEnabled(false);
  const Vector3 p = Cam().Position();
  const Quaternion q = Cam().Rotation();
  Frames(120, {3, 0, 3});
  EXPECT_EQ(Cam().Position(), p);
  EXPECT_EQ(Cam().Rotation(), q);

  // Switched on for another object it follows that one.
  GameObject* heli = engine.Scene().CreateObject("Heli");
  heli->transform().SetPosition({0, 20, 50});
  chase->Follow(&heli->transform());
  EXPECT_TRUE(chase->IsEnabled());
  EXPECT_EQ(chase->targetFixedPosition.Get(), &heli->transform());
  chase->Snap();
  EXPECT_EQ(Cam().Position(), Vector3(0, 22.5f, 44));

  DestroyImmediate(heli);
  const Vector3 stay = Cam().Position();
  Frames(30);
  EXPECT_EQ(Cam().Position(), stay);
}

}  // namespace
