// The switcher: the first selection, the per-view rules of a selection, the C key and the
// gamepad, and hiding the current view while the pilot is on foot.
#include "tests/game/cameras/camera_fixture.h"

namespace cameratest {
namespace {

TEST_F(CameraTest, FirstSelectionKeepsEveryViewAwakeForTwoSeconds) {
  Frames(1);  // the rig starts: no HUD panel, so it chooses its own current view
  EXPECT_EQ(rig->indexCamera, kChase);
  EXPECT_EQ(camera->transform().Parent(), &ViewOf(kChase));
  for (GameObject* view : views)
    EXPECT_TRUE(view->ActiveSelf()) << view->Name();
  EXPECT_TRUE(Log::Contains("-----mainCamera 2500"));
  // 125 frames at 1/60 s are about 2.08 s, just past the two seconds, after which only the current
  // view stays awake.
  Frames(125);
  for (int v = 0; v < 9; ++v)
    EXPECT_EQ(views[v]->ActiveSelf(), v == kChase) << views[v]->Name();
}

TEST_F(CameraTest, EachSelectionSetsLayersGlassAndClipping) {
  Frames(1);
  Board();
  // The cockpit comes twice, so its mask, glass and near plane are also checked after outside
  // views have changed them.
  struct Case {
    View view;
    int mask;
    float glass, nearClip;
  } cases[] = {{kCockpit, kWithoutPilot, 0, 0.2f},
               {kChase, -1, 0.709f, 2},
               {kTower, -1, 0.709f, 2},
               {kCockpit, kWithoutPilot, 0, 0.2f},
               {kTop, -1, 0.709f, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(views[c.view]->Name());
    rig->setMainCameraToCameraIndex(c.view);
    EXPECT_EQ(camera->cullingMask, c.mask);
    EXPECT_FLOAT_EQ(Glass(), c.glass);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, c.nearClip);
    // This is the default MAX_CAMERA_FAR, a static value, so a test that changes it has to restore
    // it or this line fails.
    EXPECT_FLOAT_EQ(camera->farClipPlane, 2500);
    EXPECT_EQ(camera->transform().Parent(), &ViewOf(c.view));
    EXPECT_EQ(camera->transform().LocalPosition(), Vector3(0, 0, 0));
    for (int v = 0; v < 9; ++v)
      EXPECT_EQ(views[v]->ActiveSelf(), v == c.view);
  }
  rig->setMainCameraToCameraIndex(9);  // no such view: nothing changes
  rig->setMainCameraToCameraIndex(-1);
  EXPECT_EQ(rig->indexCamera, kTop);
  EXPECT_TRUE(views[kTop]->ActiveSelf());
}

TEST_F(CameraTest, CockpitEyeSitsBehindTheHeadAtAnyHeading) {
  Frames(1);
  heli->transform().SetRotation(Quat::Euler(0, 90, 0));  // facing +x
  Board();
  rig->setMainCameraToCameraIndex(kCockpit);
  const Vector3 head = heli->transform().Find("PivotHead")->Position();
  // Behind means against the heading: facing +x, the eye is 0.5 lower in world x. In the
  // helicopter's own axes the same step is along z, 1.7 - 0.5 = 1.2.
  EXPECT_LT(Vec::Distance(ViewOf(kCockpit).Position(), head - Vector3{0.5f, 0, 0}), 1e-4f);
  EXPECT_LT(Vec::Distance(ViewOf(kCockpit).LocalPosition(), {-0.45f, 1.9f, 1.2f}), 1e-4f);
}

TEST_F(CameraTest, ClearViewHidesOnlyWhatWasShownAndGivesItBack) {
  Frames(1);
  Board();
  rig->setMainCameraToCameraIndex(kClear);
  // Unlike the cockpit eye, this view stands on the head anchor itself.
  EXPECT_LT(Vec::Distance(ViewOf(kClear).LocalPosition(), {-0.45f, 1.9f, 1.7f}), 1e-4f);
  EXPECT_FALSE(body->IsEnabled());
  EXPECT_TRUE(look->canCenterView);
  rig->setMainCameraToCameraIndex(kChase);
  EXPECT_TRUE(body->IsEnabled());
  EXPECT_FALSE(hiddenAlready->IsEnabled()) << "a part hidden before stays hidden";
}

TEST_F(CameraTest, CameraButtonAndGamepadStepThroughTheViewsOnlyWhileSeated) {
  Frames(1);
  Board();
  // Holds the control for one frame and releases it for one, so each call counts as a single fresh
  // press.
  auto press = [&](auto&& hold) {
    hold(true);
    Frames(1);
    hold(false);
    Frames(1);
  };
  auto key = [](bool down) { CurrentInput().SetKey(KeyCode::C, down); };
  auto pad = [](bool down) { CurrentInput().SetGamepadButton(GamepadButton::X, down); };
  press(key);
  EXPECT_EQ(rig->indexCamera, kClear);
  press(pad);
  EXPECT_EQ(rig->indexCamera, kFlyBy);
  rig->setMainCameraToCameraIndex(kTop);
  press(key);
  EXPECT_EQ(rig->indexCamera, kCockpit) << "the last view wraps to the first";

  rig->ShowCurrentView(false);  // the pilot steps out
  EXPECT_FALSE(views[kCockpit]->ActiveSelf());
  // The cockpit view is now inactive, so the camera can be active in the hierarchy only if it has
  // been moved out from under it.
  EXPECT_TRUE(camera->gameObject().ActiveInHierarchy()) << "the main camera stays for the chase";
  // On foot the key must not change the index, so boarding again returns to the same view.
  press(key);
  EXPECT_EQ(rig->indexCamera, kCockpit);
  rig->ShowCurrentView(true);  // and boards again
  EXPECT_TRUE(views[kCockpit]->ActiveSelf());
  EXPECT_EQ(camera->transform().Parent(), &ViewOf(kCockpit));
}

TEST_F(CameraTest, GoingRigTakesTheTowerViewAndTheMainCameraWithIt) {
  Frames(1);
  Board();
  rig->setMainCameraToCameraIndex(kTower);
  // The tower view hangs on a helipad, outside the rig, so destroying the rig does not take it
  // along by itself. This is an ASSERT because the child count below would prove nothing if the
  // view had never been there.
  ASSERT_EQ(ViewOf(kTower).Parent(), &missions->Helipads[0]->transform());
  // From here on the fixture's rig, camera and view pointers refer to destroyed objects, so the
  // checks go through the hub and Camera::Main instead.
  Destroy(rigObject);
  Frames(2);
  EXPECT_EQ(Camera::Main(), nullptr);
  EXPECT_EQ(missions->Helipads[0]->transform().ChildCount(), 0);
}

}  // namespace
}  // namespace cameratest
