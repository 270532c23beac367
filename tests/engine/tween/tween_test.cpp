#include "engine/tween/tween.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/tween/camera_fade.h"
#include "engine/tween/tween_system.h"

namespace {
using namespace engine;

class Receiver : public Component {
  RC_COMPONENT(Receiver)
 public:
  int done = 0;
  int lastArg = 0;
  void Describe(Fields& f) override { f.Method("Done", &Receiver::Done); }
  void Done(int arg) {
    ++done;
    lastArg = arg;
  }
};

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::ClearMemory(); }
  // Quarter-second frames add up exactly, so times in the tests are exact too.
  void Frames(int n, double dt = 0.25) {
    for (int i = 0; i < n; ++i)
      engine.Frame(dt);
  }
  GameObject* Make(const char* name, Vector3 at = {0, 0, 0}) {
    GameObject* go = engine.Scene().CreateObject(name);
    go->transform().SetPosition(at);
    return go;
  }
  Engine engine;
};

TEST_F(TweenTest, MoveReachesItsTargetExactlyAtItsTime) {
  GameObject* box = Make("Box", {1, 2, 3});
  bool completed = false;
  Tween::Move(box->transform(), {11, -8, 3}, 1.0f).OnComplete([&] { completed = true; });
  for (int i = 0; i < 59; ++i)
    engine.Frame(1.0 / 60.0);
  Vector3 p = box->transform().Position();
  EXPECT_GT(p.x, 10.5f);
  EXPECT_LT(p.x, 11.0f);
  EXPECT_FALSE(completed);
  engine.Frame(1.0 / 60.0);
  EXPECT_EQ(box->transform().Position(), Vector3(11, -8, 3));
  EXPECT_TRUE(completed);
  EXPECT_EQ(TweenSystem::Current().Count(), 0u);
}

TEST_F(TweenTest, HalfwayWithEaseAndDelay_StartReadWhenTheDelayEnds) {
  GameObject* box = Make("Box");
  Tween::MoveY(box, 10, 2.0f).SetDelay(1.0f).SetEase("easeInQuad");
  Frames(2);  // 0.5 s of the delay
  EXPECT_EQ(box->transform().Position().y, 0);
  box->transform().SetPosition({5, 2, 7});  // moved by other code during the delay
  Frames(6);                                // delay over, then 1 s of 2
  Vector3 p = box->transform().Position();
  EXPECT_FLOAT_EQ(p.y, 2 + 8 * 0.25f);  // eased: a quarter of the way
  EXPECT_EQ(p.x, 5);                    // one axis only
  EXPECT_EQ(p.z, 7);
  Frames(4);
  EXPECT_EQ(box->transform().Position().y, 10);
}

TEST_F(TweenTest, LoopKinds) {
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    std::vector<std::pair<int, float>> samples;  // after n quarter-second frames, the value
    bool endsActive;
  };
  const Case cases[] = {
      {"once", 1, LoopType::Restart, {{1, 0.25f}, {3, 0.75f}, {4, 1}, {8, 1}}, false},
      {"restart x3", 3, LoopType::Restart, {{1, 0.25f}, {5, 0.25f}, {11, 0.75f}, {12, 1}}, false},
      {"ping-pong x2", 2, LoopType::PingPong, {{1, 0.25f}, {5, 0.75f}, {7, 0.25f}, {8, 0}}, false},
      {"ping-pong x3", 3, LoopType::PingPong, {{6, 0.5f}, {10, 0.5f}, {12, 1}}, false},
      {"ping-pong for ever", -1, LoopType::PingPong, {{5, 0.75f}, {401, 0.25f}, {406, 0.5f}}, true},
      {"restart for ever", -1, LoopType::Restart, {{5, 0.25f}, {403, 0.75f}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float value = -1;
    int completions = 0;
    TweenHandle h = Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { value = v; })
                        .SetLoops(c.loops, c.type)
                        .OnComplete([&] { ++completions; });
    int frame = 0;
    for (auto [at, expected] : c.samples) {
      Frames(at - frame);
      frame = at;
      EXPECT_FLOAT_EQ(value, expected) << "after " << at << " frames";
    }
    EXPECT_EQ(h.IsActive(), c.endsActive);
    EXPECT_EQ(completions, c.endsActive ? 0 : 1);
    h.Kill();
    Frames(1);
  }
}

TEST_F(TweenTest, TimeScaleZeroHoldsGameTweensButNotRealTimeOnes) {
  float game = 0, real = 0;
  Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { game = v; });
  Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { real = v; }).SetRealTime();
  Frames(1);
  Time::SetTimeScale(0);
  Frames(2);
  EXPECT_FLOAT_EQ(game, 0.25f);
  EXPECT_FLOAT_EQ(real, 0.75f);
  Time::SetTimeScale(1);
  Frames(1);
  EXPECT_FLOAT_EQ(game, 0.5f);
  EXPECT_FLOAT_EQ(real, 1.0f);
}

TEST_F(TweenTest, KillAndPausePerTargetLeaveOtherObjectsAlone) {
  GameObject* a = Make("A");
  GameObject* b = Make("B");
  auto* receiver = a->AddComponent<Receiver>();
  int aCompleted = 0;
  Tween::MoveX(a, 4, 1.0f).OnComplete([&] { ++aCompleted; });
  // A fade tied to another component of A counts as A's too.
  float alpha = 1;
  Tween::Alpha(*receiver, {[&] { return alpha; }, [&](float v) { alpha = v; }}, 0, 1.0f);
  Tween::MoveX(b, 4, 1.0f);
  Frames(1);
  EXPECT_TRUE(Tween::IsTweening(a));
  EXPECT_EQ(Tween::Kill(&a->transform()), 2);  // a component stands for its object
  Frames(1);
  EXPECT_FALSE(Tween::IsTweening(a));
  EXPECT_EQ(a->transform().Position().x, 1);
  EXPECT_FLOAT_EQ(alpha, 0.75f);
  EXPECT_EQ(aCompleted, 0);  // killed tweens do not complete
  EXPECT_EQ(b->transform().Position().x, 2);

  EXPECT_EQ(Tween::Pause(b), 1);
  Frames(2);
  EXPECT_EQ(b->transform().Position().x, 2);
  Tween::Resume(b);
  Frames(1);
  EXPECT_EQ(b->transform().Position().x, 3);

  // Killing with completion jumps to the end and runs the callbacks.
  int bCompleted = 0;
  Tween::Kill(b);
  Tween::Scale(b, {2, 2, 2}, 5.0f).OnComplete([&] { ++bCompleted; });
  Frames(1);
  Tween::Kill(b, true);
  EXPECT_EQ(b->transform().LocalScale(), Vector3(2, 2, 2));
  EXPECT_EQ(bCompleted, 1);

  Tween::MoveX(a, 0, 1.0f);
  Tween::MoveX(b, 0, 1.0f);
  Tween::KillAll();
  EXPECT_EQ(TweenSystem::Current().Count(), 0u);
}

TEST_F(TweenTest, DestroyedTargetsEndQuietly) {
  GameObject* a = Make("A");
  GameObject* b = Make("B");
  auto* receiver = b->AddComponent<Receiver>();
  int completed = 0;
  Tween::Move(a, {5, 5, 5}, 1.0f).OnComplete([&] { ++completed; });
  Tween::PunchScale(a, {1, 1, 1}, 1.0f).SetDelay(0.5f);
  float alpha = 1;
  Tween::Alpha(*receiver, {[&] { return alpha; }, [&](float v) { alpha = v; }}, 0, 1.0f)
      .OnComplete([&] { ++completed; });
  // A value tween tied to A goes with it.
  int updatesAfterDestroy = 0;
  bool destroyed = false;
  Tween::Value(0.0f, 1.0f, 1.0f, [&](float) { updatesAfterDestroy += destroyed; }).SetTarget(*a);
  Frames(1);
  Destroy(a);                  // at the end of the frame
  DestroyImmediate(receiver);  // the object stays, the faded component goes
  Frames(1);                   // A still moves in this frame, and goes at its end
  destroyed = true;
  Frames(7);
  EXPECT_EQ(updatesAfterDestroy, 0);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(TweenSystem::Current().Count(), 0u);
  EXPECT_FLOAT_EQ(alpha, 0.75f);
  EXPECT_FALSE(Log::Contains("rror"));
}

TEST_F(TweenTest, CompletionByMessageAndChainedTweens) {
  GameObject* box = Make("Box");
  GameObject* hub = Make("Hub");
  auto* receiver = hub->AddComponent<Receiver>();
  // The completion of one tween starts the next; the new one runs from the next frame.
  Tween::MoveX(box, 1, 0.5f).OnComplete([box] { Tween::MoveX(box, 3, 0.5f); });
  Tween::Value(0.0f, 1.0f, 0.75f, nullptr).OnComplete(*hub, "Done", 7);
  Frames(2);
  EXPECT_EQ(box->transform().Position().x, 1);
  Frames(1);
  EXPECT_EQ(receiver->done, 1);
  EXPECT_EQ(receiver->lastArg, 7);
  EXPECT_EQ(box->transform().Position().x, 2);
  Frames(1);
  EXPECT_EQ(box->transform().Position().x, 3);
  // A receiver that has gone is skipped.
  Tween::Value(0.0f, 1.0f, 0.25f, nullptr).OnComplete(*hub, "Done", 1);
  Destroy(hub);
  Frames(2);
  EXPECT_FALSE(Log::Contains("rror"));
}

TEST_F(TweenTest, RotationsTakeTheShortWayOrTheGivenAmount) {
  GameObject* ship = Make("Ship");
  ship->transform().SetLocalEulerAngles({0, 350, 0});
  Tween::Rotate(ship, {0, 10, 0}, 1.0f);
  Frames(2);
  EXPECT_NEAR(Math::DeltaAngle(ship->transform().LocalEulerAngles().y, 0), 0, 1e-3f);
  Frames(2);
  EXPECT_NEAR(ship->transform().LocalEulerAngles().y, 10, 1e-3f);

  Tween::RotateZ(ship, -50, 1.0f);
  Frames(4);
  Vector3 e = ship->transform().LocalEulerAngles();
  EXPECT_NEAR(e.z, 310, 1e-3f);
  EXPECT_NEAR(e.y, 10, 1e-3f);

  GameObject* wheel = Make("Wheel");
  Tween::RotateBy(wheel, {0, 720, 0}, 1.0f);
  Frames(1);  // a quarter: 180 degrees
  EXPECT_NEAR(wheel->transform().LocalEulerAngles().y, 180, 1e-3f);
  Frames(3);
  EXPECT_NEAR(Math::DeltaAngle(wheel->transform().LocalEulerAngles().y, 0), 0, 1e-3f);
}

TEST_F(TweenTest, RepeatedPunchesNeverLeaveTheObjectResized) {
  GameObject* marker = Make("Marker");
  marker->transform().SetLocalScale({2, 2, 2});
  // A punch every second, each lasting two: they overlap, as a pulse routine makes them.
  for (int i = 0; i < 4; ++i) {
    Tween::PunchScale(marker, {250, 250, 250}, 2.0f);
    Frames(4);
    EXPECT_GT(Vec::Magnitude(marker->transform().LocalScale() - Vector3(2, 2, 2)), 0.0f);
  }
  Frames(8);
  EXPECT_EQ(marker->transform().LocalScale(), Vector3(2, 2, 2));
}

TEST_F(TweenTest, CameraFadeOutAndBackIn) {
  // Out to black over 0.1 s, then back to clear over 0.3 s after a 0.2 s delay, asked at once.
  Tween::FadeCamera(1.0f, 0.1f, Color::Black());
  Tween::FadeCamera(0.0f, 0.3f).SetDelay(0.2f);
  const double dt = 0.05;
  std::vector<float> alphas;
  for (int i = 0; i < 12; ++i) {
    engine.Frame(dt);
    alphas.push_back(CameraFade::Alpha());
  }
  EXPECT_NEAR(alphas[0], 0.5f, 1e-4f);  // 0.05 s
  EXPECT_NEAR(alphas[1], 1.0f, 1e-4f);  // 0.10 s
  EXPECT_NEAR(alphas[3], 1.0f, 1e-4f);  // 0.20 s: the second starts from opaque
  EXPECT_NEAR(alphas[6], 0.5f, 1e-4f);  // 0.35 s
  EXPECT_NEAR(alphas[9], 0.0f, 1e-4f);  // 0.50 s
  EXPECT_EQ(CameraFade::Color(), Color::Black());

  // A fade that starts while another runs ends that one: its completion never comes.
  bool firstDone = false;
  Tween::FadeCamera(1.0f, 1.0f, Color::White()).OnComplete([&] { firstDone = true; });
  Frames(1);
  Tween::FadeCamera(0.0f, 0.25f);
  Frames(8);
  EXPECT_FALSE(firstDone);
  EXPECT_EQ(CameraFade::Alpha(), 0.0f);
  CameraFade::Set(0.4f, Color::Red());
  EXPECT_EQ(CameraFade::Alpha(), 0.4f);
  EXPECT_EQ(CameraFade::Color(), Color::Red());
}

TEST_F(TweenTest, BadArgumentsLogAndDoNoHarm) {
  Transform* none = nullptr;
  TweenHandle h = Tween::Move(none, {1, 1, 1}, 1.0f).SetEase(Ease::OutBack).SetLoops(2);
  EXPECT_FALSE(h.IsActive());
  EXPECT_TRUE(Log::Contains("Tween Move has no transform"));
  GameObject* box = Make("Box");
  Tween::MoveX(box, 3, -2.0f);  // a negative time: done at once
  Tween::MoveZ(box, 3, 1.0f).SetLoops(0);
  EXPECT_TRUE(Log::Contains("Tween duration"));
  EXPECT_TRUE(Log::Contains("loop count 0"));
  Frames(1);
  EXPECT_EQ(box->transform().Position().x, 3);
  Frames(3);
  EXPECT_EQ(box->transform().Position().z, 3);
  EXPECT_EQ(TweenSystem::Current().Count(), 0u);
}

}  // namespace

namespace {
using namespace engine;

// Starts a move from its Update on its first frame, as game code does.
class Starter : public Component {
  RC_COMPONENT(Starter)
 protected:
  void Update() override {
    if (started_) return;
    started_ = true;
    Tween::MoveX(transform(), 4, 1.0f);
  }

 private:
  bool started_ = false;
};

TEST(TweenFrames, ATweenMadeDuringAFrameFirstMovesOnTheNext) {
  Engine engine;
  GameObject* box = engine.Scene().CreateObject("Box");
  box->AddComponent<Starter>();
  engine.Frame(0.25);  // made in this frame's Update: the time of this frame came before it
  EXPECT_EQ(box->transform().Position().x, 0);
  engine.Frame(0.25);
  EXPECT_EQ(box->transform().Position().x, 1);
  for (int i = 0; i < 3; ++i)
    engine.Frame(0.25);
  EXPECT_EQ(box->transform().Position().x, 4);
}

}  // namespace
