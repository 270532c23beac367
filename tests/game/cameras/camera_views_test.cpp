// Where the views stand: the tower's zoom and helipad, the fly-by's stations, the close views'
// anchors (blinking lights, or the beacons of the alien craft).
#include <cmath>

#include "engine/core/random.h"
#include "game/cameras/camera_sway.h"
#include "tests/game/cameras/camera_fixture.h"

namespace cameratest {
namespace {

TEST(CameraTowerZoom, FieldOfViewByDistance) {
  struct Case {
    // Up to and including 200 m the lens narrows from its current angle by one degree per 100 m,
    // so 200 m from 45 gives 43. Beyond that it starts from 30 whatever the current angle: 201 m
    // gives 30 - 2.01 = 27.99. The floor is 1, where 3000 m would give 0.
    float distance, current, want;
  } cases[] = {{150, 60, 58.5f}, {150, 30, 28.5f}, {200, 45, 43}, {201, 45, 27.99f},
               {1000, 60, 20},   {3000, 60, 1},    {9000, 60, 1}};
  for (const Case& c : cases)
    EXPECT_NEAR(game::CameraTower::FieldOfViewFor(c.distance, c.current), c.want, 1e-4)
        << c.distance << " m from " << c.current << " degrees";
}

TEST_F(CameraTest, TowerUsesTheNearestHelipadTheFirstOnTiesAndGivesTheLensBack) {
  Frames(1);
  Board();  // the helicopter stands 100 m from both helipads
  rig->setMainCameraToCameraIndex(kTower);
  EXPECT_EQ(ViewOf(kTower).Parent(), &missions->Helipads[0]->transform());
  EXPECT_EQ(ViewOf(kTower).LocalPosition(), Vector3(0, 50, 0));
  // The distance runs from the helicopter to the pad itself, not to the camera 50 m above it:
  // about 100.5 m, which takes the lens from 60 to about 58.995.
  EXPECT_NEAR(tower->distance, Vec::Distance({0, 20, 0}, {100, 10, 0}), 1e-3);
  EXPECT_NEAR(camera->fieldOfView, 60 - tower->distance / 100, 1e-4);

  heli->transform().SetPosition({-90, 20, 0});
  // The tower is already showing, so it has to return the lens before taking it again; otherwise
  // the second reduction would start from about 58.995 instead of 60.
  rig->setMainCameraToCameraIndex(kTower);
  EXPECT_EQ(ViewOf(kTower).Parent(), &missions->Helipads[1]->transform());
  EXPECT_NEAR(camera->fieldOfView, 60 - tower->distance / 100, 1e-4)
      << "choosing it again starts from the lens it gave back";
  Frames(2);  // aimed at the helicopter's camera point, a little below it
  const Vector3 toPoint =
      Vec::Normalized(chopper->CameraPoint->transform().Position() - ViewOf(kTower).Position());
  EXPECT_NEAR(Vec::Angle(ViewOf(kTower).Forward(), toPoint), 6, 0.01);

  camera->fieldOfView = 60;
  rig->setMainCameraToCameraIndex(kChase);
  rig->setMainCameraToCameraIndex(kGear);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 60) << "a view not showing leaves the lens alone";
}

TEST_F(CameraTest, FlyByChangesStationEachTimeAndRestoresTheLens) {
  Random::InitState(11);
  Frames(1);
  Board();
  // 48 differs from the fly-by's own 20 and from the 60 used elsewhere, so the check after leaving
  // shows that this very value was kept.
  camera->fieldOfView = 48;
  rig->setMainCameraToCameraIndex(kFlyBy);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 20);
  EXPECT_EQ(flyBy->lstMovimentos.size(), 30u);
  int last = flyBy->indice;
  for (int i = 0; i < 40; ++i) {
    flyBy->updatePosition();
    EXPECT_NE(flyBy->indice, last);
    last = flyBy->indice;
    EXPECT_LT(Vec::Distance(ViewOf(kFlyBy).LocalPosition(), flyBy->lstPositions[last]), 1e-4);
  }
  rig->setMainCameraToCameraIndex(kChase);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 48);
  // Leaving clears the station to -1 and stops the timed updatePosition calls, which would
  // otherwise go on moving a view that is not shown.
  EXPECT_EQ(flyBy->indice, -1);
  EXPECT_FALSE(flyBy->IsInvoking());
}

TEST_F(CameraTest, FlyByCirclesTheHelicopterAtTheStationsSpeed) {
  Frames(1);
  Board();
  rig->setMainCameraToCameraIndex(kFlyBy);
  // Set by hand because the station picked on entry is random; the position has to be set with it,
  // as the circling starts from where the view stands.
  flyBy->indice = 2;  // -5 degrees per second
  ViewOf(kFlyBy).SetLocalPosition(flyBy->lstPositions[2]);
  flyBy->sp = 0;  // no sway and no change of station, to see the circling alone
  flyBy->CancelInvoke("updatePosition");
  const Vector3 start = ViewOf(kFlyBy).Position() - heli->transform().Position();
  Frames(60);
  const Vector3 now = ViewOf(kFlyBy).Position() - heli->transform().Position();
  // Height is dropped so that only the turn about the vertical is measured: 5 degrees a second
  // over 60 frames, one second, gives 5.
  EXPECT_NEAR(Vec::SignedAngle({start.x, 0, start.z}, {now.x, 0, now.z}, Vec::kUp), 5, 0.1);
}

TEST_F(CameraTest, CloseViewsStandOnTheirAnchors) {
  Frames(1);
  Board();
  rig->setMainCameraToCameraIndex(kGear);
  EXPECT_LT(Vec::Distance(ViewOf(kGear).LocalPosition(), {1, 0.58f, -5.9f}), 1e-4);
  rig->setMainCameraToCameraIndex(kRudder);
  EXPECT_LT(Vec::Distance(ViewOf(kRudder).LocalPosition(), {0, 3.05f, -5.75f}), 1e-4);
  EXPECT_NEAR(ViewOf(kRudder).LocalEulerAngles().x, 15, 1e-3);
  rig->setMainCameraToCameraIndex(kExhaust);
  EXPECT_LT(Vec::Distance(ViewOf(kExhaust).LocalPosition(), {2, 2.35f, -3.2f}), 1e-4);
  rig->setMainCameraToCameraIndex(kTop);
  EXPECT_LT(Vec::Distance(ViewOf(kTop).LocalPosition(), {0, 26.2f, 0.3f}), 1e-4);
  EXPECT_NEAR(ViewOf(kTop).Forward().y, -1, 1e-4);

  // The helicopter moves and turns: the cached offsets ride with it.
  heli->transform().SetPositionAndRotation({30, 80, -5}, Quat::Euler(0, 120, 0));
  rig->setMainCameraToCameraIndex(kGear);
  EXPECT_LT(Vec::Distance(ViewOf(kGear).LocalPosition(), {1, 0.58f, -5.9f}), 1e-4);
  EXPECT_NEAR(ViewOf(kGear).LocalEulerAngles().x, 0, 1e-3);
}

TEST_F(CameraTest, AlienCraftUsesItsBeaconsAndViewsWithoutAnchorsStayPut) {
  // All the renaming happens before the first frame and boarding, so no view can have cached the
  // ordinary anchors yet.
  heli->SetName("ufo(Clone)");
  // Its beacons carry no blinking light; the lights' names would mislead the search.
  heli->transform().Find("HELICOPTER_LIGHTS/BEACON_BOTTOM")->gameObject().SetName("LAMP_BOTTOM");
  heli->transform().Find("HELICOPTER_LIGHTS/BEACON_RUDDER")->gameObject().SetName("LAMP_RUDDER");
  Child(heli, "BEACON_BOTTOM", {0, 0.2f, 0});
  Child(heli, "BEACON_RUDDER", {0, 3, -4});
  heli->transform().Find("Exhausts")->gameObject().SetName("Nozzles");
  Frames(1);
  Board();
  rig->setMainCameraToCameraIndex(kGear);
  // The beacon at (0, 0.2, 0) plus an offset of (1, 0, -6); the rudder view below stands 0.5 above
  // its beacon at (0, 3, -4).
  EXPECT_LT(Vec::Distance(ViewOf(kGear).LocalPosition(), {1, 0.2f, -6}), 1e-4);
  rig->setMainCameraToCameraIndex(kRudder);
  EXPECT_LT(Vec::Distance(ViewOf(kRudder).LocalPosition(), {0, 3.5f, -4}), 1e-4);
  const Vector3 before = ViewOf(kExhaust).LocalPosition();
  rig->setMainCameraToCameraIndex(kExhaust);
  EXPECT_EQ(ViewOf(kExhaust).LocalPosition(), before) << "no exhaust: the view stays where it is";
}

}  // namespace
}  // namespace cameratest

namespace cameratest {
namespace {

TEST(CameraSwayWalk, ClimbsToTheLastEntryTurnsAndComesBackDown) {
  int index = 0;
  bool up = true;
  std::vector<int> seen;
  // seen[i] holds the index after i + 1 steps. Each end is held for one extra step, so a full
  // round takes 60 steps, and 62 show the climb starting over.
  for (int i = 0; i < 62; ++i) {
    game::CameraSway::Step(index, up, 30);
    seen.push_back(index);
  }
  EXPECT_EQ(seen[28], 29);
  EXPECT_EQ(seen[29], 29) << "at the top the direction turns and the index stays";
  EXPECT_EQ(seen[30], 28);
  EXPECT_EQ(seen[58], 0);
  EXPECT_EQ(seen[59], 0) << "and at the bottom";
  EXPECT_EQ(seen[60], 1);
  const auto list = game::CameraSway::BuildList(200);
  ASSERT_EQ(list.size(), 30u);
  for (int i = 0; i < 15; ++i) {
    // The second half mirrors the first, so the entries cancel out over the whole list. Only the
    // first half is range-checked: a -30 there becomes +30 in the mirror, outside [-30, 29].
    EXPECT_EQ(list[i + 15], -list[i]);
    for (int axis = 0; axis < 3; ++axis) {
      const float steps = list[i][axis] * 200;  // a whole number in [-30, 29]
      // The entries are floats, so multiplying back can miss the whole number slightly; hence the
      // tolerance here and the rounding before the range checks.
      EXPECT_NEAR(steps, std::round(steps), 1e-3);
      EXPECT_GE(std::round(steps), -30);
      EXPECT_LE(std::round(steps), 29);
    }
  }
}

}  // namespace
}  // namespace cameratest
