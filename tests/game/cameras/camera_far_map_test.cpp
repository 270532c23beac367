// The view distance by quality level, and the corner map's cadence and tracking.
#include "engine/render/render_settings.h"
#include "engine/ui/rect_transform.h"
#include "game/cameras/camera_far_controller.h"
#include "game/cameras/camera_mini_map.h"
#include "tests/game/cameras/camera_fixture.h"
#include "toolkit/quality_settings.h"

namespace cameratest {
namespace {

// The quality level and MAX_CAMERA_FAR are static state that later tests share, so both are saved
// here and put back at the end. The checks are all EXPECTs, so a failing row still reaches the
// lines that restore them.
TEST_F(CameraTest, ViewDistanceFollowsTheQualityLevel) {
  const int saved = toolkit::QualitySettings::GetQualityLevel();
  const float savedFar = game::CameraFarController::MAX_CAMERA_FAR;
  auto* controller =
      Child(nullptr, "CameraFarController")->AddComponent<game::CameraFarController>();
  struct Case {
    int level;
    // In each row the fog starts at the view distance divided by 1.2, so 2500 gives 2083.333.
    // Apply also puts the clip plane 100 beyond the fog's end.
    float far, fogStart;
  } cases[] = {{0, 1000, 833.333f},  {1, 1000, 833.333f},  {2, 2500, 2083.333f},
               {3, 2500, 2083.333f}, {4, 3500, 2916.667f}, {6, 3500, 2916.667f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    toolkit::QualitySettings::SetQualityLevel(c.level, false);
    controller->Apply();
    EXPECT_FLOAT_EQ(game::CameraFarController::MAX_CAMERA_FAR, c.far);
    EXPECT_NEAR(RenderSettings::FogStartDistance(), c.fogStart, 1e-2);
    EXPECT_FLOAT_EQ(RenderSettings::FogEndDistance(), c.far);
    EXPECT_FLOAT_EQ(camera->farClipPlane, c.far + 100);
  }
  // The second argument is the distance to fall back on, and it comes back unchanged for a level
  // without an entry.
  EXPECT_FLOAT_EQ(game::CameraFarController::FarFor(7, 1234), 1234) << "an unknown level keeps it";
  Frames(1);
  // The loop ended on level 6, so the distance is 3500. Selecting a view overwrites the 3600 that
  // Apply left on the camera.
  rig->setMainCameraToCameraIndex(kChase);
  EXPECT_FLOAT_EQ(camera->farClipPlane, 3500) << "a selected view clips at the distance itself";
  toolkit::QualitySettings::SetQualityLevel(saved, false);
  game::CameraFarController::MAX_CAMERA_FAR = savedFar;
}

TEST_F(CameraTest, MiniMapFollowsTheHelicopterOnTwoFramesOfThree) {
  // The image hangs under the rotor, so it turns with it, while the compass sits beside the rotor
  // and has to be turned on its own.
  GameObject* window = Child(nullptr, "MiniMap");
  window->AddComponent<ui::RectTransform>();
  GameObject* rotor = Child(window, "MapRotor");
  auto* turning = rotor->AddComponent<ui::RectTransform>();
  auto* image = Child(rotor, "MapImage")->AddComponent<ui::RectTransform>();
  auto* compass = Child(window, "Compass")->AddComponent<ui::RectTransform>();
  auto* map = window->AddComponent<game::CameraMiniMap>();
  map->miniMap = turning;
  map->Raw = image;
  map->compass = compass;

  heli->transform().SetPositionAndRotation({1000, 50, -500}, Quat::Euler(0, 30, 0));
  Frames(1);  // it starts and finds the mission hub
  // The frame above may have moved the counter, so it is set back before counting. From 0 the
  // cycle is update, update, skip, so nine steps give 3 * 2 = 6 updates.
  map->skipFrame = 0;
  int updates = 0;
  for (int i = 0; i < 9; ++i)
    updates += map->Step();
  EXPECT_EQ(updates, 6);
  EXPECT_EQ(map->helicopterTransform.Get(), &heli->transform()) << "taken from the mission hub";
  // The map slides against the helicopter. World x becomes map x and world z becomes map y, both
  // negated and scaled.
  const Vector2 want = -Vector2{1000, -500} * game::CameraMiniMap::kScale;
  EXPECT_NEAR(image->anchoredPosition.x, want.x, 1e-3);
  EXPECT_NEAR(image->anchoredPosition.y, want.y, 1e-3);
  EXPECT_NEAR(turning->transform().LocalEulerAngles().z, 30, 1e-3);
  EXPECT_NEAR(compass->transform().LocalEulerAngles().z, 30, 1e-3);

  // The objective's marker is placed once, when the objective first exists.
  auto* point = Child(&image->gameObject(), "MapPoint")->AddComponent<ui::RectTransform>();
  // The marker is a child of the image, so its place is the objective's world x and z times the
  // scale, without the minus sign, and it slides along with the map.
  map->point = point;
  GameObject* objective = Child(nullptr, "Objective", {400, 30, 900});
  missions->objMissao0 = objective;
  map->skipFrame = 0;
  map->Step();
  EXPECT_NEAR(point->anchoredPosition.x, 400 * game::CameraMiniMap::kScale, 1e-3);
  EXPECT_NEAR(point->anchoredPosition.y, 900 * game::CameraMiniMap::kScale, 1e-3);
  objective->transform().SetPosition({-700, 30, 100});
  map->Step();
  EXPECT_NEAR(point->anchoredPosition.x, 400 * game::CameraMiniMap::kScale, 1e-3);

  heli->transform().SetPosition({0, 50, 0});
  map->skipFrame = 2;  // the frame it skips: nothing moves
  map->Step();
  EXPECT_NEAR(image->anchoredPosition.x, want.x, 1e-3);
  map->Step();
  EXPECT_NEAR(image->anchoredPosition.x, 0, 1e-3);
}

}  // namespace
}  // namespace cameratest
