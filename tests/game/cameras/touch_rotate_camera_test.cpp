// The desktop drag rotation: a press that reaches the active area turns the pivot; one that
// misses does nothing; phones ignore the mouse.
#include "game/cameras/touch_rotate_camera.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/render/camera.h"
#include "toolkit/device_platform.h"

namespace {

using namespace engine;

class TouchRotateTest : public ::testing::Test {
 protected:
  TouchRotateTest() {
    // Input state, the log and the platform setting outlive a single test, so they are set afresh
    // here and the platform is put back in the destructor.
    CurrentInput().Reset();
    Log::ClearMemory();
    saved = toolkit::DevicePlatform::Running();
    toolkit::DevicePlatform::SetRunning(toolkit::RuntimePlatform::LinuxPlayer);
    engine.AddSystem(std::make_unique<InputSystem>());
    engine.AddSystem(std::make_unique<PhysicsSystem>());
    pivot = engine.Scene().CreateObject("Pivot");
    camera = engine.Scene().CreateObject("Camera", &pivot->transform())->AddComponent<Camera>();
    camera->transform().SetLocalPosition({0, 2, -10});
    area = engine.Scene().CreateObject("Area");
    area->transform().SetPosition({0, 0, 20});
    area->AddComponent<BoxCollider>()->size = {10, 10, 1};
    rotate = engine.Scene().CreateObject("Rotate")->AddComponent<game::TouchRotateCamera>();
    rotate->cameraPivot = &pivot->transform();
    rotate->activeArea = area;
    rotate->rotationSpeed = 60;
    rotate->verticalSpeed = 3;
    rotate->maxY = 4;
    // This is a static setting that outlives the test, so each fixture has to point it at its own
    // camera.
    game::TouchRotateCamera::SetCamera(camera);
    // The components get one frame to start before a press arrives.
    engine.Frame(0.02);
  }
  ~TouchRotateTest() override {
    toolkit::DevicePlatform::SetRunning(saved);
    CurrentInput().Reset();
  }
  // Presses at (400, 300) for one frame, moves in equal steps so that the last one lands on the
  // full offset, then releases for one frame. 50 steps of 0.02 s make a drag of one second.
  void Drag(Vector2 by, int frames) {
    CurrentInput().SetMousePosition({400, 300});
    CurrentInput().SetMouseButton(0, true);
    engine.Frame(0.02);
    for (int i = 1; i <= frames; ++i) {
      CurrentInput().SetMousePosition(Vector2{400, 300} + by * (float(i) / frames));
      engine.Frame(0.02);
    }
    CurrentInput().SetMouseButton(0, false);
    engine.Frame(0.02);
  }

  Engine engine;
  toolkit::RuntimePlatform saved{};
  GameObject *pivot = nullptr, *area = nullptr;
  Camera* camera = nullptr;
  game::TouchRotateCamera* rotate = nullptr;
};

TEST_F(TouchRotateTest, DragTurnsThePivotAndRaisesTheCameraWithinItsRange) {
  Drag({300, 0}, 50);  // one second to the right: 60 degrees about up
  // The tolerance covers one frame more or less: 60 * 0.02 = 1.2 degrees.
  EXPECT_NEAR(pivot->transform().EulerAngles().y, 60, 1.5);
  EXPECT_TRUE(Log::Contains("Starting..."));
  EXPECT_TRUE(Log::Contains("Ending..."));
  // INT_MIN marks that no press is being followed any more.
  EXPECT_EQ(rotate->fingerId, INT_MIN);
  // From a height of 2 the rise would reach 5 after one second; maxY stops it at 4.
  Drag({0, 300}, 50);  // upward: 3 m a second, held at 4
  EXPECT_FLOAT_EQ(camera->transform().LocalPosition().y, 4);
  EXPECT_TRUE(Log::Contains("Moving..."));
}

TEST_F(TouchRotateTest, CockpitModePitchesWithoutRollAndAMissedAreaOrAPhoneDoesNothing) {
  rotate->coockpitCamera = true;
  Drag({0, 300}, 50);
  // 60 degrees upward is a pitch of -60, which reads as 300.
  EXPECT_NEAR(pivot->transform().LocalEulerAngles().x, 300, 1.5) << "dragging up looks up";
  EXPECT_NEAR(pivot->transform().LocalEulerAngles().z, 0, 1e-3);

  // Undoes the pitch from the first drag, which would otherwise fail the comparison with no
  // rotation.
  pivot->transform().SetRotation(Quat::Identity());
  area->transform().SetPosition({0, 200, 20});  // beyond the press's reach
  Drag({300, 0}, 20);
  EXPECT_NEAR(Quat::Angle(pivot->transform().Rotation(), Quat::Identity()), 0, 1e-3);

  // Back within reach, so the platform is the only thing left that can stop the drag.
  area->transform().SetPosition({0, 0, 20});
  toolkit::DevicePlatform::SetRunning(toolkit::RuntimePlatform::Android);
  Drag({300, 0}, 20);
  EXPECT_NEAR(Quat::Angle(pivot->transform().Rotation(), Quat::Identity()), 0, 1e-3);
}

}  // namespace
