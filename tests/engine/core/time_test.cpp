/*
 * Checks how frame time turns into fixed steps, clock readings and timer calls. PlanFixedSteps and
 * TimerQueue are tested on plain numbers, the rest through a running engine with Probe's log and
 * counter as evidence. Steps and timers follow scaled time, so the expected counts come from real
 * seconds multiplied by the time scale.
 */
#include <gtest/gtest.h>

#include "probe.h"

namespace enginetest {
namespace {

struct PlanCase {
  double accumulator, delta;
  int maxSteps;
  int steps;
  double left;
};

TEST(FixedStepPlan, ConsumesWholeStepsAndCapsStalls) {
  const PlanCase cases[] = {
      {0.0, 1.0 / 60.0, 16, 0, 1.0 / 60.0},
      {0.01, 0.01, 16, 1, 0.0},
      {0.0, 0.05, 16, 2, 0.01},
      {0.0, 0.0, 16, 0, 0.0},
      {0.0, -1.0, 16, 0, 0.0},          // a clock going backwards runs nothing
      {0.0, 1.0, 16, 16, 0.0},          // a stall: 16 steps, the rest dropped
      {0.02 - 1e-12, 0.0, 16, 1, 0.0},  // rounding does not lose a step
  };
  for (const auto& c : cases) {
    // With a step of 0.02, a delta of 0.05 gives 2 steps and leaves 0.01 for the next frame. A
    // delta of 1.0 holds 50 steps but is cut to 16.
    FixedStepPlan p = PlanFixedSteps(c.accumulator, c.delta, 0.02, c.maxSteps);
    EXPECT_EQ(p.steps, c.steps) << c.accumulator << " + " << c.delta;
    EXPECT_NEAR(p.accumulator, c.left, 1e-9) << c.accumulator << " + " << c.delta;
  }
}

class TimeTest : public EngineTest {};

TEST_F(TimeTest, ClocksAdvanceAndTimeScaleZeroStopsPhysicsButNotFrames) {
  GameObject* go = engine.Scene().CreateObject("A");
  Probe* p = go->AddComponent<Probe>();
  p->recordFrames = true;
  Frames(60);
  EXPECT_NEAR(Time::Now(), 1.0, 1e-6);
  EXPECT_EQ(Time::FrameCount(), 60);
  Calls().clear();
  Time::SetTimeScale(0);
  Frames(30);
  EXPECT_NEAR(Time::Now(), 1.0, 1e-6);
  // The 90 frames so far make 1.5 s of real time, while game time stays at the 1.0 s reached
  // before the pause.
  EXPECT_NEAR(Time::UnscaledNow(), 1.5, 1e-6);
  EXPECT_NEAR(Time::RealtimeSinceStartup(), 1.5, 1e-6);
  EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "p.FixedUpdate"), 0);
  EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "p.Update"), 30);
  Time::SetTimeScale(2);
  Calls().clear();
  Frames(30);  // 0.5 s real, 1 s game: 50 steps
  EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "p.FixedUpdate"), 50);
  EXPECT_NEAR(Time::Now(), 2.0, 1e-6);
}

TEST_F(TimeTest, DeltaTimeReadsTheFixedStepInsidePhysicsSteps) {
  // Both fields start at -1, which no expected delta equals, so a callback that never ran fails
  // the test.
  struct Reader : Component {
    RC_COMPONENT(Reader)
    float inStep = -1, inFrame = -1;
    void FixedUpdate() override { inStep = Time::DeltaTime(); }
    void Update() override { inFrame = Time::DeltaTime(); }
  };
  Reader* r = engine.Scene().CreateObject("A")->AddComponent<Reader>();
  Frames(3, 0.05);
  EXPECT_FLOAT_EQ(r->inStep, 0.02f);
  EXPECT_FLOAT_EQ(r->inFrame, 0.05f);
}

TEST_F(TimeTest, TimersFireOnGameTimeKeepOvershootAndCancel) {
  GameObject* go = engine.Scene().CreateObject("A");
  Probe* p = go->AddComponent<Probe>();
  p->Invoke("Bump", 0.5f);
  EXPECT_TRUE(p->IsInvoking("Bump"));
  // 29 frames end at about 0.483 s and 31 at about 0.517 s. Checking on both sides of 0.5 avoids
  // depending on how frame 30 rounds.
  Frames(29);
  EXPECT_EQ(p->counter, 0);
  Frames(2);
  EXPECT_EQ(p->counter, 1);
  EXPECT_FALSE(p->IsInvoking());

  p->counter = 0;
  // In the 1 s that follows, calls fall due at 0.05, 0.35, 0.65 and 0.95, which makes four.
  p->InvokeRepeating("Bump", 0.05f, 0.3f);
  Frames(10, 0.1);
  EXPECT_EQ(p->counter, 4);
  Time::SetTimeScale(0);
  Frames(10, 0.1);
  EXPECT_EQ(p->counter, 4) << "time scale 0 holds timers";
  Time::SetTimeScale(1);
  p->CancelInvoke("Bump");
  Frames(10, 0.1);
  EXPECT_EQ(p->counter, 4);

  p->Invoke("Nope", 0.1f);
  EXPECT_TRUE(Log::Contains("Invoke: Probe has no operation Nope"));
}

TEST(TimerQueue, RepeatsKeepTheirOvershootAndCatchUpBoundedly) {
  TimerQueue q;
  int fired = 0;
  q.Add(
      nullptr, "t", [&](const MessageArg&) { ++fired; }, 1.0, 1.0);
  // Due times stay at 1, 2, 3 and so on. Running at 1.5 leaves the next call due at 2.0, not 2.5,
  // and the jump from 3.0 to 6.2 fires those due at 4, 5 and 6.
  const std::pair<double, int> runs[] = {{0.5, 0}, {1.5, 1}, {2.0, 2},
                                         {2.9, 2}, {3.0, 3}, {6.2, 6}};
  for (auto [now, expected] : runs) {
    q.Run(now);
    EXPECT_EQ(fired, expected) << "at " << now;
  }
  q.Run(1000.0);
  EXPECT_EQ(fired, 6 + 16) << "a stall fires at most 16 catch-up calls in one frame";
}

TEST_F(TimeTest, TimersDieWithTheirComponent) {
  GameObject* go = engine.Scene().CreateObject("A");
  Probe* p = go->AddComponent<Probe>();
  p->InvokeRepeating("Bump", 0.0f, 0.1f);
  Frames(1);
  Destroy(go);
  Frames(30);
  // An empty queue shows that the repeating timer was removed, not just skipped while its target
  // is gone.
  EXPECT_EQ(engine.Scene().Timers().Count(), 0u);
}

}  // namespace
}  // namespace enginetest
