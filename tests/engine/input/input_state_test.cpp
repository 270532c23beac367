/*
 * Checks how raw device events become the per-frame state that game code reads. Calls such as
 * SetKey, TouchBegin and SetAcceleration stay invisible until BeginFrame, which publishes them,
 * works out the edges and moves the axes by the seconds it is given. The tests therefore feed
 * events, call BeginFrame and then read. All but the last build their own InputState; the last
 * uses the process-wide one and resets it before and after.
 */
#include "engine/input/input_state.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/input/input.h"

namespace engine {
namespace {

// At the Pitch rate of 3 per second, a frame of this length moves the axis by 0.3.
constexpr float kDt = 0.1f;

// What one frame reports for a key: held is its level, while down and up mark the frame in which
// it changed.
struct EdgeFrame {
  bool held, down, up;
};

// Each inner list holds the events that arrive before one BeginFrame, in order. An empty list is a
// frame without events, which shows whether an edge ends by itself.
std::vector<EdgeFrame> RunKey(InputState& in, const std::vector<std::vector<bool>>& feedsPerFrame) {
  std::vector<EdgeFrame> frames;
  for (const auto& feeds : feedsPerFrame) {
    for (bool down : feeds)
      in.SetKey(KeyCode::E, down);
    in.BeginFrame(kDt);
    frames.push_back({in.GetKey(KeyCode::E), in.GetKeyDown(KeyCode::E), in.GetKeyUp(KeyCode::E)});
  }
  return frames;
}

TEST(InputEdges, KeyEdgesLastOneFrameAndQuickTapsAreNotLost) {
  struct Case {
    const char* name;
    std::vector<std::vector<bool>> feeds;
    std::vector<EdgeFrame> expected;
  };
  // A press and release before the same frame is spread over two frames: the first reads held and
  // down, the second reads up. Taking just the final level would lose the tap. A repeated down
  // event while the key is held gives no second down edge.
  const std::vector<Case> cases = {
      {"press, hold, release",
       {{true}, {}, {false}, {}},
       {{true, true, false}, {true, false, false}, {false, false, true}, {false, false, false}}},
      {"tap between two frames",
       {{true, false}, {}, {}},
       {{true, true, false}, {false, false, true}, {false, false, false}}},
      {"repeated down while held",
       {{true}, {true}, {true}},
       {{true, true, false}, {true, false, false}, {true, false, false}}},
      {"release with nothing held", {{false}, {}}, {{false, false, false}, {false, false, false}}},
  };
  for (const auto& c : cases) {
    InputState in;
    const auto got = RunKey(in, c.feeds);
    // Stops here on a size mismatch, because the loop below indexes expected by the size of got.
    ASSERT_EQ(got.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].held, c.expected[i].held) << c.name << " frame " << i;
      EXPECT_EQ(got[i].down, c.expected[i].down) << c.name << " frame " << i;
      EXPECT_EQ(got[i].up, c.expected[i].up) << c.name << " frame " << i;
    }
  }
}

TEST(InputEdges, FeedBetweenFramesIsInvisibleUntilTheNextFrame) {
  InputState in;
  in.SetKey(KeyCode::W, true);
  in.SetMouseButton(0, true);
  // The press waits for BeginFrame, so all code that runs within one frame sees the same input.
  EXPECT_FALSE(in.GetKey(KeyCode::W));
  EXPECT_FALSE(in.GetMouseButton(0));
  in.BeginFrame(kDt);
  EXPECT_TRUE(in.GetKeyDown(KeyCode::W));
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  EXPECT_TRUE(in.AnyKeyDown());
  in.SetMouseButton(0, false);
  EXPECT_TRUE(in.GetMouseButton(0));  // still this frame's state
  in.BeginFrame(kDt);
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  EXPECT_FALSE(in.GetMouseButton(7));  // out of range reads as up
}

TEST(InputEdges, FocusLossReleasesEverythingHeld) {
  InputState in;
  in.SetKey(KeyCode::LeftShift, true);
  in.SetMouseButton(1, true);
  in.TouchBegin(0, {10, 10});
  in.BeginFrame(kDt);
  // The release is queued like other events: the up edges appear at the next BeginFrame, not at
  // once.
  in.ReleaseAll();
  in.BeginFrame(kDt);
  EXPECT_TRUE(in.GetKeyUp(KeyCode::LeftShift));
  EXPECT_TRUE(in.GetMouseButtonUp(1));
  ASSERT_EQ(in.TouchCount(), 1);
  // A touch cut off by focus loss ends as Canceled, not Ended, so game code can tell it from a
  // lifted finger. It is still listed for this one frame.
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled);
  in.BeginFrame(kDt);
  EXPECT_EQ(in.TouchCount(), 0);
  // Left shift drives Throttle, so a zero here shows that the axis has come back to rest too.
  EXPECT_EQ(in.GetAxis("Throttle"), 0.0f);
}

TEST(InputAxes, KeysRampBySensitivityFallByGravityAndSnapThroughZero) {
  InputState in;  // "Pitch": W positive, S negative, gravity 3, sensitivity 3, snap
  std::vector<float> smooth, raw;
  auto frame = [&] {
    in.BeginFrame(kDt);
    smooth.push_back(in.GetAxis("Pitch"));
    raw.push_back(in.GetAxisRaw("Pitch"));
  };
  // Each frame adds 3 * 0.1 = 0.3, and the fourth is clamped from 1.2 to 1.0. After release
  // gravity takes off 0.3, leaving 0.7. Pressing S snaps that to 0 before ramping, which gives
  // -0.3; without the snap the axis would read 0.4 and still point the wrong way.
  in.SetKey(KeyCode::W, true);
  for (int i = 0; i < 4; ++i)
    frame();  // 0.3 0.6 0.9 1.0
  in.SetKey(KeyCode::W, false);
  frame();  // 0.7
  in.SetKey(KeyCode::S, true);
  frame();  // snaps to 0, then -0.3
  in.SetKey(KeyCode::S, false);
  frame();  // back toward 0
  const std::vector<float> wantSmooth = {0.3f, 0.6f, 0.9f, 1.0f, 0.7f, -0.3f, 0.0f};
  // Raw values follow the keys directly, with no ramp, so they change in the same frame as the
  // key.
  const std::vector<float> wantRaw = {1, 1, 1, 1, 0, -1, 0};
  ASSERT_EQ(smooth.size(), wantSmooth.size());
  for (std::size_t i = 0; i < smooth.size(); ++i) {
    EXPECT_NEAR(smooth[i], wantSmooth[i], 1e-5f) << "frame " << i;
    EXPECT_EQ(raw[i], wantRaw[i]) << "frame " << i;
  }
}

TEST(InputAxes, BothDirectionsHeldCancelAndTheAlternateKeyWorks) {
  InputState in;
  in.SetKey(KeyCode::A, true);
  in.SetKey(KeyCode::RightArrow, true);
  // A full second per frame is long enough for the smoothed axis to reach its end in one step.
  in.BeginFrame(1.0f);
  EXPECT_EQ(in.GetAxisRaw("Roll"), 0.0f);
  in.SetKey(KeyCode::A, false);
  in.BeginFrame(1.0f);
  EXPECT_EQ(in.GetAxis("Roll"), -1.0f);  // right banks right: negative roll
  // The same arrow key is the negative side of Roll and the positive side of Horizontal.
  EXPECT_EQ(in.GetAxis("Horizontal"), 1.0f);
}

TEST(InputAxes, StrongestSourceWinsAndSticksHaveADeadZone) {
  struct Case {
    float stick;  // left stick y
    bool key;     // S held (Pitch -1 raw)
    float wantRaw;
  };
  // Travel beyond the dead zone is stretched back over 0 to 1, so values rise from 0 without a
  // jump and still reach 1. When stick and key disagree, the larger magnitude wins and they are
  // not added: stick 0.5 gives about 0.41, which loses to the key's -1.
  const std::vector<Case> cases = {
      {0.1f, false, 0.0f},    // inside the 0.15 dead zone
      {1.0f, false, 1.0f},    // full travel stays full
      {0.575f, false, 0.5f},  // (0.575 - 0.15) / 0.85
      {0.5f, true, -1.0f},    // the key pushes further
      {-1.0f, false, -1.0f},
  };
  for (const auto& c : cases) {
    InputState in;
    in.SetGamepadAxis(GamepadAxis::LeftY, c.stick);
    in.SetKey(KeyCode::S, c.key);
    in.BeginFrame(1.0f);
    EXPECT_NEAR(in.GetAxisRaw("Pitch"), c.wantRaw, 1e-5f) << "stick " << c.stick;
  }
}

TEST(InputAxes, MouseAxesFollowMotionAndScrollOnlyForOneFrame) {
  InputState in;
  in.SetMousePosition({100, 100});  // the first position gives no motion
  in.BeginFrame(kDt);
  EXPECT_EQ(in.GetAxis("Mouse X"), 0.0f);
  in.SetMousePosition({130, 80});
  in.AddScroll({0, 2});
  in.BeginFrame(kDt);
  // Moving from 100 to 130 reads as 3.0 and from 100 to 80 as -2.0, a factor of 0.1. The scroll
  // delta below comes through unscaled.
  EXPECT_NEAR(in.GetAxis("Mouse X"), 3.0f, 1e-5f);
  EXPECT_NEAR(in.GetAxis("Mouse Y"), -2.0f, 1e-5f);
  EXPECT_EQ(in.MouseScrollDelta(), Vector2(0, 2));
  EXPECT_EQ(in.MousePosition(), Vector2(130, 80));
  // No new events arrive before this frame, so motion and scroll must fall to zero by themselves.
  in.BeginFrame(kDt);
  EXPECT_EQ(in.GetAxis("Mouse X"), 0.0f);
  EXPECT_EQ(in.MouseScrollDelta(), Vector2(0, 0));
}

TEST(InputAxes, ScriptedValuesReadAsTheyAreAndHoldTheButton) {
  InputState in;
  // Scripted values skip the smoothing, so the smoothed and raw readings agree from the first
  // frame. A value of 1 on a button name also counts as a press with its usual edges.
  in.SetAxisValue("Roll", 0.4f);
  in.SetAxisValue("Board", 1.0f);
  in.SetAxisValue("Custom", -0.25f);
  in.BeginFrame(kDt);
  EXPECT_FLOAT_EQ(in.GetAxis("Roll"), 0.4f);
  EXPECT_FLOAT_EQ(in.GetAxisRaw("Roll"), 0.4f);
  EXPECT_FLOAT_EQ(in.GetAxis("Custom"), -0.25f);
  EXPECT_TRUE(in.GetButtonDown("Board"));
  // Board was held by its scripted value alone, so clearing it gives a normal up edge at the next
  // BeginFrame.
  in.ClearAxisValues();
  in.BeginFrame(kDt);
  EXPECT_EQ(in.GetAxis("Roll"), 0.0f);
  EXPECT_TRUE(in.GetButtonUp("Board"));
}

TEST(InputButtons, ButtonsFollowAnyBoundControl) {
  InputState in;
  in.SetGamepadButton(GamepadButton::Y, true);
  in.BeginFrame(kDt);
  EXPECT_TRUE(in.GetButtonDown("Board"));
  in.SetKey(KeyCode::E, true);  // a second control of the same button: no new edge
  in.BeginFrame(kDt);
  EXPECT_TRUE(in.GetButton("Board"));
  EXPECT_FALSE(in.GetButtonDown("Board"));
  // Both controls are let go before the same frame, so the button has nothing left holding it and
  // reports up.
  in.SetGamepadButton(GamepadButton::Y, false);
  in.SetKey(KeyCode::E, false);
  in.BeginFrame(kDt);
  EXPECT_TRUE(in.GetButtonUp("Board"));
}

TEST(InputNames, UnknownNamesLogOnceAndReadZero) {
  InputState in;
  Log::ClearMemory();
  in.BeginFrame(kDt);
  EXPECT_EQ(in.GetAxis("Rol"), 0.0f);
  EXPECT_EQ(in.GetAxis("Rol"), 0.0f);
  // Button and axis reads share the record of names already reported: three reads of "Rol" leave
  // one line.
  EXPECT_FALSE(in.GetButton("Rol"));
  EXPECT_EQ(Log::Count("\"Rol\" is not set up"), 1u);
}

TEST(InputTouches, PhasesFollowTheFingerFrameByFrame) {
  InputState in;
  in.TouchBegin(0, {10, 20});
  in.BeginFrame(kDt);
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(in.GetTouch(0).deltaPosition, Vector2(0, 0));

  in.BeginFrame(kDt);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);

  in.TouchMove(0, {15, 18});
  in.TouchBegin(1, {300, 300});
  in.BeginFrame(kDt);
  ASSERT_EQ(in.TouchCount(), 2);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  // The delta is measured from the position of the previous frame: (15, 18) - (10, 20) = (5, -2).
  EXPECT_EQ(in.GetTouch(0).deltaPosition, Vector2(5, -2));
  EXPECT_EQ(in.GetTouch(1).fingerId, 1);
  EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Began);

  in.TouchEnd(0, {16, 18});
  in.BeginFrame(kDt);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(in.GetTouch(0).deltaPosition, Vector2(1, 0));
  // The ended touch leaves the list one frame after Ended, and finger 1 moves from index 1 to
  // index 0. Code that follows a finger must match fingerId, not the index.
  in.BeginFrame(kDt);
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).fingerId, 1);
}

TEST(InputTouches, ATapBetweenFramesShowsBeganThenEnded) {
  InputState in;
  in.TouchBegin(3, {5, 5});
  // Both events arrive before the first frame. They are shown one per frame, so code that waits
  // for Began does not miss a quick tap.
  in.TouchEnd(3, {5, 5});
  in.BeginFrame(kDt);
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  in.BeginFrame(kDt);
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  in.BeginFrame(kDt);
  EXPECT_EQ(in.TouchCount(), 0);
  Log::ClearMemory();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled);  // out of range: safe value
  EXPECT_TRUE(Log::Contains("GetTouch(0)"));
}

TEST(InputTilt, LyingFaceUpUntilASensorSaysOtherwise) {
  InputState in;
  in.BeginFrame(kDt);
  EXPECT_EQ(in.Acceleration(), Vector3(0, 0, -1));
  in.SetAcceleration({0.2f, -0.5f, -0.8f});
  // The sensor value also waits for BeginFrame; until then the resting value (0, 0, -1) is read.
  EXPECT_EQ(in.Acceleration(), Vector3(0, 0, -1));
  in.BeginFrame(kDt);
  EXPECT_EQ(in.Acceleration(), Vector3(0.2f, -0.5f, -0.8f));
}

TEST(InputFacade, ReadsTheProcessInput) {
  // This state is shared by the whole process, so keys or positions left by another test would
  // leak in here, and from here into later tests without the reset at the end.
  CurrentInput().Reset();
  CurrentInput().SetKey(KeyCode::LeftShift, true);
  CurrentInput().SetMousePosition({12, 34});
  CurrentInput().BeginFrame(kDt);
  EXPECT_TRUE(Input::GetKeyDown("left shift"));
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
  EXPECT_GT(Input::GetAxis("Throttle"), 0.0f);
  // The facade returns a Vector3 with z at 0, where InputState itself gives a Vector2.
  EXPECT_EQ(Input::MousePosition(), Vector3(12, 34, 0));
  Log::ClearMemory();
  EXPECT_FALSE(Input::GetKey("hyper"));
  EXPECT_FALSE(Input::GetKey("hyper"));
  // An unknown key name reads as not pressed and is reported at the first read, so polling it in
  // each frame does not flood the log.
  EXPECT_EQ(Log::Count("no key is named \"hyper\""), 1u);
  CurrentInput().Reset();
}

}  // namespace
}  // namespace engine
