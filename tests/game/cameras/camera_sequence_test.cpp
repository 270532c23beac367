// Shot lists: the order of repeatable and one-off shots, the drifts of the three drifting
// kinds, the pivot offset, a forced finish, and the player's hand-over from shot to shot.
#include "game/cameras/camera_sequence.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "game/cameras/camera_animator.h"
#include "game/cameras/camera_motion.h"
#include "game/menu/rotate_node.h"

namespace {

using namespace engine;
using game::CameraPivot;
using Kind = CameraPivot::AnimationType;

// Gives shots a camera to drive, a pivot under a holder that is off the origin and turned, and a
// target to look at. The animator, which keeps the sequences, and the player, which runs them, sit
// on one Director object. Tests either activate a shot directly or add a sequence and let the
// player step through it.
class SequenceTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.02;  // one physics step a frame
  SequenceTest() {
    Log::ClearMemory();
    GameObject* director = engine.Scene().CreateObject("Director");
    camera = engine.Scene().CreateObject("Camera")->AddComponent<Camera>();
    animator = director->AddComponent<game::CameraAnimator>();
    animator->cameraToAnimate = camera;
    player = director->AddComponent<game::CameraAnimationPlayer>();
    holder = engine.Scene().CreateObject("Holder");
    holder->transform().SetPosition({3, 7, 9});
    holder->transform().SetRotation(Quat::Euler(0, 90, 0));
    pivot = engine.Scene().CreateObject("Pivot", &holder->transform());
    target = engine.Scene().CreateObject("Target");
    target->transform().SetPosition({50, 0, 0});
  }
  // Every shot made here shares the one pivot and target, so a test that activates shots directly
  // resets one before it starts the next.
  CameraPivot Shot(Kind kind, float time, bool repeat = true) {
    CameraPivot s;
    s.animationType = kind;
    s.time = time;
    s.repeateThisPoint = repeat;
    s.pivot = &pivot->transform();
    s.targetLookAt = &target->transform();
    s.eventTarget = &animator->gameObject();
    return s;
  }
  // The reference points into the animator's list, and a later Add may move the elements. Finish
  // with one sequence before adding another, as the first test does.
  game::Sequence& Add(std::vector<CameraPivot> shots) {
    game::Sequence s;
    s.sequenceName = "tour";
    s.listOfCameraPivots = std::move(shots);
    animator->listOfCameraPivotsController.push_back(std::move(s));
    return animator->listOfCameraPivotsController.back();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      engine.Frame(kFrame);
  }

  Engine engine;
  Camera* camera = nullptr;
  game::CameraAnimator* animator = nullptr;
  game::CameraAnimationPlayer* player = nullptr;
  GameObject *holder = nullptr, *pivot = nullptr, *target = nullptr;
};

TEST_F(SequenceTest, OneOffShotsPlayOnceAndAListOfPlayedOneOffsStops) {
  game::Sequence& s = Add({Shot(Kind::fix, 1), Shot(Kind::fix, 1, false)});
  std::vector<int> order;
  for (int i = 0; i < 5; ++i) {
    // The test marks the shot as played in the player's place. The pointer cannot be null here,
    // since shot 0 is repeatable and remains available.
    s.GetCameraPoints()->played = true;
    order.push_back(s.cameraPivot);
  }
  // Shot 0, then the one-off 1, then round to 0. After that shot 1 is skipped as already played,
  // so 0 follows itself.
  EXPECT_EQ(order, (std::vector<int>{0, 1, 0, 0, 0}));

  game::Sequence& once = Add({Shot(Kind::fix, 1, false), Shot(Kind::fix, 1, false)});
  // Add names every sequence "tour", so this one needs a name of its own to be found below.
  once.sequenceName = "once";
  once.listOfCameraPivots[0].played = once.listOfCameraPivots[1].played = true;
  EXPECT_EQ(once.GetCameraPoints(), nullptr);

  EXPECT_EQ(animator->GetSequence("  once \t"), &once) << "names compare trimmed";
  EXPECT_EQ(animator->GetSequence("nowhere"), nullptr);
  EXPECT_TRUE(Log::Contains("Dependence sequence not found"));
}

TEST_F(SequenceTest, DriftingKindsMoveAlongTheirAxes) {
  struct Case {
    Kind kind;
    bool looks;
    // Both fixed rows expect one unit along world x, even though the fixture turns the holder by
    // 90 degrees.
    Vector3 worldStep;  // where 1 s of drift at (1, 0, 0) takes the camera
  } cases[] = {{Kind::linear_move, false, {1, 0, 0}},
               {Kind::linear_move_look_at, true, {0, 0, 0}},  // its own right: computed below
               {Kind::linear_move_look_at_global, true, {1, 0, 0}}};
  Frames(1);  // the director gives the camera its drift and look-at
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    CameraPivot shot = Shot(c.kind, 100);
    shot.linearSpeed = {1, 0, 0};
    shot.Activate(camera, 1, false);
    EXPECT_EQ(camera->transform().Parent(), &pivot->transform());
    EXPECT_EQ(camera->GetComponent<game::SmoothLookAt>()->IsEnabled(), c.looks);
    // One frame lets the newly activated shot settle before the start is measured. The 50 frames
    // after it are exactly 1 s at 0.02 s each.
    Frames(1);
    const Vector3 start = camera->transform().Position();
    // The look-at goes on turning the camera while it drifts, so its right changes slightly. One
    // unit of travel with the target about 50 away turns it by roughly 0.02 radians, which the
    // 0.05 tolerance covers.
    const Vector3 right = camera->transform().Right();
    Frames(50);
    const Vector3 moved = camera->transform().Position() - start;
    const Vector3 want = c.kind == Kind::linear_move_look_at ? right : c.worldStep;
    EXPECT_LT(Vec::Distance(moved, want), 0.05f) << moved.x << " " << moved.y << " " << moved.z;
    // The same camera serves the next row, so drift and look-at must both be off before another
    // shot chooses its own.
    shot.ResetCamera();
    EXPECT_FALSE(camera->GetComponent<game::LinearMove>()->IsEnabled());
    EXPECT_FALSE(camera->GetComponent<game::SmoothLookAt>()->IsEnabled());
  }
}

TEST_F(SequenceTest, PivotOffsetScalesOnlyWhenAShotStarts) {
  CameraPivot shot = Shot(Kind::fix, 5);
  shot.pivotPosition = {4, 2, -6};
  shot.pivotRotation = {0, 45, 0};
  shot.fieldOfView = 33;
  holder->transform().SetLocalPosition({3, 7, 9});
  // The second argument scales the pivot offset: (4, 2, -6) * 0.5 = (2, 1, -3). The third says
  // whether the shot is hidden.
  shot.Activate(camera, 0.5f, false);
  EXPECT_EQ(pivot->transform().LocalPosition(), Vector3(2, 1, -3));
  // Only x and z go to zero; the holder keeps its height of 7.
  EXPECT_EQ(holder->transform().LocalPosition(), Vector3(0, 7, 0)) << "the holder is re-centred";
  EXPECT_FLOAT_EQ(camera->fieldOfView, 33);
  // Switching the view back on applies the offset again at full size, without the 0.5 given to
  // Activate.
  shot.SwitchViewOn();
  EXPECT_EQ(pivot->transform().LocalPosition(), Vector3(4, 2, -6));
  shot.ResetCamera();
  EXPECT_EQ(pivot->transform().LocalPosition(), Vector3(0, 0, 0));
  EXPECT_NEAR(Quat::Angle(pivot->transform().LocalRotation(), Quat::Identity()), 0, 1e-3);

  // A hidden shot keeps its clock without touching the camera.
  camera->fieldOfView = 60;
  // The earlier activation left 33 on the camera, so it was set to 60 first. If the hidden shot
  // touched the camera, 33 would come back.
  shot.Activate(camera, 1, true);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
}

TEST_F(SequenceTest, PlayerHandsOverFromShotToShotAndAForcedFinishEndsTheShotNextFrame) {
  GameObject* spinnerObject = engine.Scene().CreateObject("Spinner");
  auto* spinner = spinnerObject->AddComponent<game::RotateNode>();
  spinner->SetEnabled(false);
  // This kind of shot puts the camera under the spinner's first child, so turning the spinner
  // carries the camera round.
  engine.Scene().CreateObject("OrbitPoint", &spinnerObject->transform());
  CameraPivot orbit = Shot(Kind::rotate_look_at, 1);
  orbit.pivotSpinner = spinner;
  orbit.axisRotationSpeed = {0, 90, 0};
  game::Sequence& s = Add({orbit, Shot(Kind::look_at, 10), Shot(Kind::fix, 10)});
  s.listOfCameraPivots[0].eventTarget = &player->gameObject();
  s.listOfCameraPivots[1].eventTarget = &player->gameObject();
  s.listOfCameraPivots[2].eventTarget = &player->gameObject();
  Frames(1);
  player->StartCameraAnimation("tour");
  EXPECT_EQ(s.cameraPivot, 0);
  EXPECT_TRUE(spinner->IsEnabled());
  EXPECT_EQ(camera->transform().Parent(), &spinnerObject->transform().GetChild(0)->transform());
  Frames(25);  // past 0.5 s: the spin has turned the pivot
  // 25 frames are 0.5 s, and at 90 degrees a second that is 45. One frame turns it 1.8 degrees, so
  // the tolerance of 3 allows a start one frame early or late.
  EXPECT_NEAR(spinnerObject->transform().LocalEulerAngles().y, 45, 3);
  // 25 + 26 = 51 frames, or 1.02 s, just past the first shot's length of 1 s.
  Frames(26);  // past 1 s: the next shot
  EXPECT_EQ(s.cameraPivot, 1);
  EXPECT_FALSE(spinner->IsEnabled());
  // Leaving the shot also undoes the turn, so the spinner is ready to start again from zero.
  EXPECT_NEAR(Quat::Angle(spinnerObject->transform().LocalRotation(), Quat::Identity()), 0, 1e-3);

  // Shot 1 lasts 10 s and has barely begun, so only the forced finish can end it. The call itself
  // leaves the index alone, and the next frame makes the change.
  player->ForceFinishAnimation("tour");
  EXPECT_EQ(s.cameraPivot, 1);
  Frames(1);
  EXPECT_EQ(s.cameraPivot, 2);
  player->StopCameraAnimation("tour");
  EXPECT_TRUE(Log::Contains("Not implemented yet."));
}

}  // namespace
