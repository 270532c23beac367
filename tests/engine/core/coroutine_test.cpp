/*
 * Checks when a suspended routine resumes and what ends it early. Runner's coroutines append a
 * line to seen around their waits, and the tests advance the engine frame by frame and compare
 * those lines. Starting a routine runs it up to its first wait, and later frames carry it on.
 * SetUp spends frame 1, so the frame numbers in the expected lines count from there, at 1/60 s a
 * frame.
 */
#include <gtest/gtest.h>

#include "probe.h"

namespace enginetest {
namespace {

using Strings = std::vector<std::string>;

struct Runner : Component {
  RC_COMPONENT(Runner)
  std::vector<std::string> seen;
  bool flag = false;
  Coroutine Waits() {
    seen.push_back("begin@" + std::to_string(Time::FrameCount()));
    co_await NextFrame{};
    seen.push_back("next@" + std::to_string(Time::FrameCount()));
    co_await WaitForSeconds(0.5f);
    seen.push_back("seconds@" + std::to_string(Time::FrameCount()));
    co_await WaitForFixedUpdate{};
    seen.push_back(std::string("fixed:") + (Time::InFixedStep() ? "in" : "out"));
    // The condition reads the member through this, so a test can release the wait from outside by
    // setting flag; the runner has to outlive the wait.
    co_await WaitUntil([this] { return flag; });
    seen.push_back("until@" + std::to_string(Time::FrameCount()));
    co_await WaitForEndOfFrame{};
    seen.push_back("end");
  }
  Coroutine Child() {
    seen.push_back("child.begin");
    co_await WaitForSeconds(0.1f);
    seen.push_back("child.end");
  }
  Coroutine Parent() {
    seen.push_back("parent.begin");
    co_await Child();
    seen.push_back("parent.end");
  }
  Coroutine Realtime() {
    co_await WaitForSecondsRealtime(0.5f);
    seen.push_back("real");
  }
  // Has no end of its own, so it stops only when something stops it; the first tick comes a frame
  // after the start.
  Coroutine Forever() {
    for (;;) {
      co_await NextFrame{};
      seen.push_back("tick");
    }
  }
};

class CoroutineTest : public EngineTest {
 protected:
  Runner* runner = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    runner = engine.Scene().CreateObject("R")->AddComponent<Runner>();
    Frames(1);
  }
};

TEST_F(CoroutineTest, EachWaitResumesAtItsPoint) {
  runner->StartCoroutine(runner->Waits());
  EXPECT_EQ(runner->seen, (Strings{"begin@1"})) << "runs at once up to its first wait";
  Frames(1);
  EXPECT_EQ(runner->seen.back(), "next@2");
  Frames(29);  // 31 frames: 0.5 s after frame 2
  EXPECT_EQ(runner->seen.back(), "next@2");
  Frames(1);
  EXPECT_EQ(runner->seen.back(), "seconds@32");
  // Three frames last 0.05 s, longer than one 0.02 s physics step, whereas a single 1/60 s frame
  // may contain no step at all. The routine then stays at the flag.
  Frames(3);
  EXPECT_EQ(runner->seen.back(), "fixed:in");
  runner->flag = true;
  // Frame 36 releases two waits: the condition holds, then the end of that same frame is reached,
  // so "until@36" is followed by "end".
  Frames(1);
  EXPECT_EQ(runner->seen.back(), "end");
  EXPECT_EQ(runner->seen[runner->seen.size() - 2], "until@36");
}

TEST_F(CoroutineTest, TimeScaleZeroHoldsGameWaitsOnlyAndNestedRoutinesChain) {
  Time::SetTimeScale(0);
  runner->StartCoroutine(runner->Parent());
  runner->StartCoroutine(runner->Realtime());
  // 40 frames are 0.67 s unscaled, enough for the 0.5 s real-time wait, while the child's 0.1 s of
  // game time has not begun to pass.
  Frames(40);
  EXPECT_EQ(runner->seen, (Strings{"parent.begin", "child.begin", "real"}));
  Time::SetTimeScale(1);
  // 0.1 s takes 6 frames at 1/60 s, and the seventh is slack. The parent goes on as soon as the
  // child ends.
  Frames(7);
  EXPECT_EQ(runner->seen,
            (Strings{"parent.begin", "child.begin", "real", "child.end", "parent.end"}));
}

TEST_F(CoroutineTest, StopsByHandleAllOnDeactivateAndOnDestroy) {
  CoroutineHandle h = runner->StartCoroutine(runner->Forever());
  Frames(2);
  EXPECT_EQ(runner->seen.size(), 2u);
  runner->StopCoroutine(h);
  Frames(2);
  EXPECT_EQ(runner->seen.size(), 2u);

  runner->StartCoroutine(runner->Forever());
  runner->StartCoroutine(runner->Parent());
  runner->gameObject().SetActive(false);
  // Activating again must not revive the stopped routines.
  runner->gameObject().SetActive(true);
  Frames(3);
  EXPECT_EQ(engine.Scene().Routines().Count(), 0u) << "deactivation stops every routine";

  runner->StartCoroutine(runner->Forever());
  Destroy(&runner->gameObject());
  // The runner is gone after these frames, so the scheduler's count is checked instead of seen.
  Frames(3);
  EXPECT_EQ(engine.Scene().Routines().Count(), 0u);
}

TEST_F(CoroutineTest, InactiveObjectsCannotStartRoutinesAndNamedStartWorks) {
  runner->gameObject().SetActive(false);
  EXPECT_FALSE(runner->StartCoroutine(runner->Forever()));
  EXPECT_TRUE(Log::Contains("inactive"));
  GameObject* go = engine.Scene().CreateObject("P");
  Probe* p = go->AddComponent<Probe>();
  p->StartCoroutine("Routine");
  // Just over 1 s of game time, enough for Routine to finish.
  Frames(61);
  EXPECT_EQ(Calls().back(), "p.Routine.end");

  // A routine started by name can be stopped by the handle it gave back.
  Calls().clear();
  const CoroutineHandle handle = p->StartCoroutine("Routine");
  ASSERT_TRUE(handle);
  p->StopCoroutine(handle);
  Frames(61);
  EXPECT_TRUE(std::find(Calls().begin(), Calls().end(), "p.Routine.end") == Calls().end());
  // An unknown name gives an empty handle.
  EXPECT_FALSE(p->StartCoroutine("NoSuchRoutine"));
}

}  // namespace
}  // namespace enginetest
