// The input-driven controllers: the chase orbit's drag, idle centring and wheel; the free
// look's limits and centring; the pinch zoom's clamp.
#include "game/cameras/pinch_zoom.h"
#include "tests/game/cameras/camera_fixture.h"

namespace cameratest {
namespace {

TEST(OrbitCentring, WrapsThenStepsTowardBehindAndLevel) {
  struct Case {
    float x, y;  // before the step
    float wantX, wantY;
  } cases[] = {
      {725, 0, 15.5f, 0},        // wrapped to 5 first
      {-725, 20, 5.5f, 9.5f},    // wrapped to -5
      {175, -4, 180, 0},         // within a step: straight to the rest angles
      {359.5f, 359.95f, 10, 0},  // x wraps above 359, y only above 359.9
      {359.5f, 359.5f, 10, 349},
  };
  for (const Case& c : cases) {
    game::QZMouseOrbit orbit;
    orbit.CameraAngleX = c.x;
    orbit.CameraAngleY = c.y;
    orbit.CenterStep();
    EXPECT_NEAR(orbit.CameraAngleX, c.wantX, 1e-3) << c.x << ", " << c.y;
    EXPECT_NEAR(orbit.CameraAngleY, c.wantY, 1e-3) << c.x << ", " << c.y;
  }
}

TEST_F(CameraTest, ChaseTurnsWithADragOnTheWorldAndSwingsBackWhenLeftAlone) {
  Frames(1);
  Board();
  Frames(30);  // the selection's centring is done
  EXPECT_FLOAT_EQ(orbit->CameraAngleX, 180);
  EXPECT_FALSE(orbit->canCenterView);
  const Vector3 behind = ViewOf(kChase).LocalPosition();
  EXPECT_NEAR(behind.z, -13.8f, 0.01);
  EXPECT_NEAR(behind.y, 9.9f, 0.01);

  // On the world it turns at a rate set by the pointer's distance from where the drag began.
  game::HUDClickManager::clickOutsideUI = true;
  CurrentInput().SetMousePosition({400, 300});
  CurrentInput().SetMouseButton(0, true);
  Frames(1);
  CurrentInput().SetMousePosition({500, 300});
  Frames(60);
  EXPECT_NEAR(orbit->CameraAngleX, 180 + 100 * 0.45f, 0.05);
  CurrentInput().SetMouseButton(0, false);
  game::HUDClickManager::clickOutsideUI = false;
  Frames(140);  // under 2.5 s idle: it holds
  EXPECT_NEAR(orbit->CameraAngleX, 225, 0.05);

  // A press that began on a HUD widget turns nothing, and while it is held the view waits.
  CurrentInput().SetMouseButton(0, true);
  Frames(1);
  CurrentInput().SetMousePosition({900, 300});
  Frames(200);
  EXPECT_NEAR(orbit->CameraAngleX, 225, 0.05);
  CurrentInput().SetMouseButton(0, false);
  Frames(5);  // left alone long enough: back in steps of 10.5 a frame
  EXPECT_FLOAT_EQ(orbit->CameraAngleX, 180);
  Frames(1);  // the view stands where the angles of the frame before put it
  EXPECT_LT(Vec::Distance(ViewOf(kChase).LocalPosition(), behind), 1e-3);
}

TEST_F(CameraTest, WheelBringsTheChaseNearerOrFarther) {
  Frames(1);
  Board();
  CurrentInput().AddScroll({0, 2});
  Frames(1);
  EXPECT_NEAR(rig->CameraZOffset, 14 * 0.8f, 1e-4);
  Frames(1);
  EXPECT_NEAR(rig->CameraZOffset, 14 * 0.8f, 1e-4) << "one turn of the wheel, one zoom";
  CurrentInput().AddScroll({0, -100});
  Frames(1);
  EXPECT_FLOAT_EQ(rig->CameraZOffset, game::QZMouseOrbit::kMaxDistance);
}

TEST(FreeLookLimits, ForbiddenAnglesSnapToTheBoundOnTheirSide) {
  struct Case {
    Vector3 in, want;
  } cases[] = {
      {{30, 100, 0}, {30, 100, 0}},   {{60, 0, 0}, {50, 0, 0}},   {{170, 0, 0}, {50, 0, 0}},
      {{190, 0, 0}, {290, 0, 0}},     {{300, 0, 0}, {300, 0, 0}}, {{0, 116, 0}, {0, 115, 0}},
      {{0, 179, 0}, {0, 115, 0}},     {{0, 181, 0}, {0, 230, 0}}, {{0, 240, 0}, {0, 240, 0}},
      {{180, 180, 0}, {180, 180, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::MouseLook::Limit(c.in), c.want) << c.in.x << ", " << c.in.y;
}

TEST_F(CameraTest, FreeLookTurnsWithinItsLimitsAndEasesBackWhenCentred) {
  Frames(1);
  Board();
  rig->setMainCameraToCameraIndex(kClear);
  Frames(40);
  game::HUDClickManager::clickOutsideUI = true;
  CurrentInput().SetMousePosition({400, 300});
  CurrentInput().SetMouseButton(0, true);
  Frames(1);
  CurrentInput().SetMousePosition({1400, 300});  // far right: the yaw runs into its limit
  Frames(120);
  EXPECT_NEAR(ViewOf(kClear).LocalEulerAngles().y, 115, 1e-3);
  CurrentInput().SetMouseButton(0, false);
  game::HUDClickManager::clickOutsideUI = false;
  Frames(1);
  EXPECT_FLOAT_EQ(look->CameraAngleX, 0) << "released, the rates stop";

  look->centerView();
  Frames(32);
  EXPECT_FALSE(look->canCenterView);
  EXPECT_NEAR(Quat::Angle(ViewOf(kClear).LocalRotation(), look->resetQuaternion), 0, 1e-3);
}

TEST(PinchZoomClamp, FieldOfViewStaysWithinItsRange) {
  struct Case {
    float fov, before, after, want;
  } cases[] = {{60, 100, 120, 50}, {60, 120, 100, 70}, {1, 0, 400, 0.1f}, {170, 400, 0, 179.9f}};
  for (const Case& c : cases)
    EXPECT_NEAR(game::PinchZoom::Zoomed(c.fov, c.before, c.after, 0.5f), c.want, 1e-4);
}

}  // namespace
}  // namespace cameratest
