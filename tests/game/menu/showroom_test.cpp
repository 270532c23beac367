// The showroom's moving parts: the cinematic player's clip order and detail windows, the easing
// curves, the drifting camera rigs and the display spin of the "ufo".
#include <numeric>

#include "game/cameras/cinematic_manager.h"
#include "game/cameras/cinematics.h"
#include "game/cameras/menu_camera_rigs.h"
#include "game/menu/helicopter_menu_generator.h"
#include "game/menu/offscreen_widget_culler.h"
#include "menu_fixture.h"

namespace menutest {
namespace {

TEST(Cinematics, ClipTenIsSkippedAndThePlayerWrapsRound) {
  std::vector<int> order;
  int clip = 0;
  for (int i = 0; i < 12; ++i)
    order.push_back(clip = game::NextClipIndex(clip, 12));
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 0, 1}));
  // With 11 clips the last index is 10. After 9 the skip leads to 11, which is past the end, so
  // the order starts again at 0.
  EXPECT_EQ(game::NextClipIndex(9, 11), 0) << "no clip 11 to go to";
  EXPECT_EQ(game::NextClipIndex(0, 1), 0);
}

TEST(Cinematics, TheDefaultCurveIsSmoothstep) {
  const game::CinematicCurve curve;
  // Smoothstep is 3t^2 - 2t^3, so at 0.25 both sides should give about 0.15625.
  for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f})
    EXPECT_NEAR(curve.Evaluate(t), game::Easing::Smoothstep(t), 1e-5) << t;
  EXPECT_FLOAT_EQ(game::Easing::Sinerp(1), 1);
  EXPECT_FLOAT_EQ(game::Easing::Coserp(0), 0);
  EXPECT_FLOAT_EQ(game::Easing::Smootherstep(0.5f), 0.5f);
  // 2 + (6 - 2) x 0.25 = 3.
  EXPECT_FLOAT_EQ(game::LerpDecente(2, 6, 0.25f), 3);
}

class CinematicsTest : public MenuTest {};

// The two details move the same axis, 0 to 10 and then 10 to 20, with a gap of 0.05 s between
// them. The first must hold its end value through the gap, and the second must not act before its
// own start.
TEST_F(CinematicsTest, ADetailMovesInItsWindowAndALaterOneOnTheSameAxisFollows) {
  GameObject* holder = engine.Scene().CreateObject("Carrier");
  GameObject* target = engine.Scene().CreateObject("Target");
  auto* player = holder->AddComponent<game::Cinematics>();
  player->main = &target->transform();
  player->helicompter = &holder->transform();
  game::CinematicsClips clip;
  clip.objects.resize(1);
  // Longer than the last reading at 4.05 s, so the clip is still the current one at every check.
  clip.objects[0].duration = 5;
  clip.objects[0].isPositionLocal = true;
  game::AnimationDetail first;
  first.initialPosition = 0;
  first.finalPosition = 10;
  first.timeStart = 2;
  first.timeEnd = 3;
  game::AnimationDetail second = first;
  second.initialPosition = 10;
  second.finalPosition = 20;
  second.timeStart = 3.05f;
  second.timeEnd = 4;
  clip.objects[0].detail = {first, second};
  player->animations = {clip};
  player->StartAnim();
  // Steps whole frames until the player's clock reaches the asked time, so the reading may be up
  // to a frame late. The clock is not turned back, so the calls must ask for rising times.
  auto xAt = [&](double seconds) {
    while (player->_deltaTime < seconds)
      engine.Frame(kFrame);
    return target->transform().LocalPosition().x;
  };
  EXPECT_FLOAT_EQ(xAt(1.9), 0);
  EXPECT_GT(xAt(2.5), 1);
  EXPECT_NEAR(xAt(3.02), 10, 1e-3);
  EXPECT_NEAR(xAt(3.04), 10, 1e-3) << "between the two windows nothing moves";
  EXPECT_NEAR(xAt(4.05), 20, 1e-3);
}

TEST_F(CinematicsTest, WithoutAHelicopterNoClipRuns) {
  auto* player = engine.Scene().CreateObject("Carrier")->AddComponent<game::Cinematics>();
  // helicompter is left unset, and the three empty clips are there only to give the index
  // something to step through.
  player->animations.resize(3);
  Frames(4);
  EXPECT_FALSE(player->Running);
  EXPECT_EQ(player->animationIndex, 1) << "a clip is set up every frame: 1, 2, 0, 1";
}

TEST_F(CinematicsTest, AShowcaseWithoutLocationsPlaysNothingAndSaysSoOnce) {
  GameObject* carrier = engine.Scene().CreateObject("Carrier");
  GameObject* heli = engine.Scene().CreateObject("Heli", &carrier->transform());
  heli->transform().SetLocalPosition({0, 5, 0});
  auto* showcase = carrier->AddComponent<game::CinematicManager>();
  showcase->mainObject = &carrier->transform();
  // Many frames, so that a message repeated per frame would show in the count. The fixture cleared
  // the log, so the count starts from zero.
  Frames(30);
  EXPECT_FALSE(showcase->running);
  EXPECT_EQ(Log::Count("No location inserted"), 1);
  EXPECT_FLOAT_EQ(heli->transform().Position().y, 5) << "nothing moves";
}

TEST(MenuCameras, TheDriftListSumsToZeroAndTheWalkTurnsAtBothEnds) {
  const std::vector<Vector3> list = game::MakeDriftList();
  ASSERT_EQ(list.size(), 30u);
  // A zero sum means that adding up one whole pass of the list leaves no net offset.
  const Vector3 sum = std::accumulate(list.begin(), list.end(), Vector3{0, 0, 0});
  EXPECT_NEAR(sum.x, 0, 1e-5);
  EXPECT_NEAR(sum.y, 0, 1e-5);
  for (const Vector3& v : list) {
    EXPECT_GE(v.x, -0.3f);
    EXPECT_LE(v.x, 0.29f + 1e-6f);
  }
  int index = 0;
  bool up = true;
  std::vector<int> walk;
  for (int i = 0; i < 7; ++i) {
    game::StepDriftIndex(index, up, 3);
    walk.push_back(index);
  }
  // With three entries each end comes up twice: the call that finds itself at an end only turns
  // the direction round, and the next one moves away. Both index and direction are kept by the
  // caller between calls.
  EXPECT_EQ(walk, (std::vector<int>{1, 2, 2, 1, 0, 0, 1}));
}

class MenuCameraTest : public MenuTest {
 protected:
  game::HeadMovementMenu* Rig(int id) {
    GameObject* rig = engine.Scene().CreateObject("Rig" + std::to_string(id));
    auto* head = rig->AddComponent<game::HeadMovementMenu>();
    head->idCamera = id;
    return head;
  }
  // Reads camera, which is null until a case creates it, so the case must do that first.
  Transform* CameraHolder() const { return camera->transform().Parent(); }
  GameObject* camera = nullptr;
};

TEST_F(MenuCameraTest, TheCameraPassesFromRigToRigInNumberOrder) {
  camera = engine.Scene().CreateObject("MenuCamera");
  camera->AddComponent<game::GameCameraMenu>();
  std::vector<game::HeadMovementMenu*> rigs{Rig(0), Rig(1), Rig(2)};
  // The first frame is what puts the camera under rig 0.
  Frames(1);
  ASSERT_EQ(CameraHolder(), &rigs[0]->transform());
  std::vector<int> visited;
  for (int i = 0; i < 4; ++i) {
    for (auto* rig : rigs)
      if (rig->cameraEnable) {
        rig->changeCamera();
        // changeCamera enables the next rig at once. Without the break, the same round would reach
        // that rig too and pass the camera on again.
        break;
      }
    for (int r = 0; r < 3; ++r)
      if (CameraHolder() == &rigs[r]->transform()) visited.push_back(r);
  }
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 0, 1}));
  EXPECT_EQ(std::count_if(rigs.begin(), rigs.end(), [](auto* r) { return r->cameraEnable; }), 1);
}

TEST_F(MenuCameraTest, ASingleRigTakesTheCameraBackAndStartsItsDriftAgain) {
  camera = engine.Scene().CreateObject("MenuCamera");
  camera->AddComponent<game::GameCameraMenu>();
  game::HeadMovementMenu* rig = Rig(0);
  // Set before the first frame, so these are the angles the drift starts from and later returns
  // to.
  rig->transform().SetLocalEulerAngles({10, 20, 0});
  Frames(30);
  EXPECT_NE(rig->transform().LocalEulerAngles(), (Vector3{10, 20, 0})) << "it drifts";
  // With one rig the next in order is the rig itself, so it gets the camera back and its angles
  // are reset without waiting for a frame.
  rig->changeCamera();
  EXPECT_TRUE(rig->cameraEnable);
  EXPECT_NEAR(rig->transform().LocalEulerAngles().x, 10, 1e-3);
  EXPECT_NEAR(rig->transform().LocalEulerAngles().y, 20, 1e-3);
}

TEST_F(MenuTest, OnlyTheUfoTurnsSlowlyBackwards) {
  // The name is matched by case: "UFO" spins like an ordinary helicopter.
  for (auto [name, spin] : {std::pair{"ufo", -150.0f}, {"UFO", 1350.0f}, {"belli47", 1350.0f}}) {
    GameObject* heli = engine.Templates().CreateObject(name);
    EXPECT_FLOAT_EQ(game::MenuRotorSpin(*heli), spin) << name;
  }
}

TEST(Showroom, AWidgetShowsWhileAnyPartOfItCouldBeOnScreen) {
  struct Case {
    float x, width;
    bool shown;
  };
  // A full width is allowed on both sides of x, wherever the widget's pivot lies: it shows while x
  // + width >= 0 and x - width <= 1280. So -10 + 10 = 0 still shows and -10.5 + 10 = -0.5 does
  // not; 1290 - 10 = 1280 shows and 1290.5 - 10 does not.
  for (const Case& c : {Case{0, 10, true}, Case{-10, 10, true}, Case{-10.5f, 10, false},
                        Case{1290, 10, true}, Case{1290.5f, 10, false}}) {
    EXPECT_EQ(game::WidgetOnScreen(c.x, c.width, 0, 1280), c.shown) << c.x;
  }
}

}  // namespace
}  // namespace menutest
