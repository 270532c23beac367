/*
 * Covers on-screen axes and buttons that are read through the same Input calls as real keys. Axis
 * values show at once, while button edges appear at BeginFrame, so the button test steps frames
 * between a press and its check. All of it goes through the shared CurrentInput() state, which the
 * fixture resets around each test so that held keys do not reach the next one.
 */
#include "engine/input/virtual_input.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/input/input.h"

namespace engine {
namespace {

class VirtualInputTest : public ::testing::Test {
 protected:
  void SetUp() override { CurrentInput().Reset(); }
  void TearDown() override { CurrentInput().Reset(); }
  void Frame() { CurrentInput().BeginFrame(0.02f); }
};

TEST_F(VirtualInputTest, ARegisteredAxisIsReadBeforeTheKeysWhileItIsNonZero) {
  ASSERT_TRUE(VirtualInput::RegisterAxis("Roll"));
  VirtualInput::SetAxis("Roll", 0.5f);
  CurrentInput().SetKey(KeyCode::D, true);  // keys say -1
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Roll"), 0.5f);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Roll"), 0.5f);

  // A released stick (0) leaves the keyboard in charge.
  VirtualInput::SetAxis("Roll", 0.0f);
  // D is still held from the earlier frame, and no new frame is needed for the keys to take over
  // again.
  EXPECT_EQ(Input::GetAxisRaw("Roll"), -1.0f);

  VirtualInput::UnregisterAxis("Roll");
  EXPECT_FALSE(VirtualInput::AxisExists("Roll"));
  // Removing the virtual axis leaves the key binding of the same name working.
  EXPECT_EQ(Input::GetAxisRaw("Roll"), -1.0f);
}

TEST_F(VirtualInputTest, ValuesAreLiveAndClampedAndNamesNeedNoBinding) {
  VirtualInput::RegisterAxis("Horizontal2");
  VirtualInput::SetAxis("Horizontal2", 2.5f);
  EXPECT_EQ(Input::GetAxis("Horizontal2"), 1.0f);  // no frame needed: a stick's drag is live
  Log::ClearMemory();
  VirtualInput::SetAxis("Horizontal2", 0.0f);
  EXPECT_EQ(Input::GetAxis("Horizontal2"), 0.0f);
  EXPECT_FALSE(Log::Contains("not set up"));  // registered: known, just at rest
}

TEST_F(VirtualInputTest, RegisteringATakenNameKeepsTheFirstAndSaysSo) {
  ASSERT_TRUE(VirtualInput::RegisterAxis("Vertical"));
  VirtualInput::SetAxis("Vertical", -0.75f);
  Log::ClearMemory();
  EXPECT_FALSE(VirtualInput::RegisterAxis("Vertical"));
  EXPECT_TRUE(Log::Contains("There is already a virtual axis named Vertical registered."));
  // The refused registration must not reset the value the first owner has set.
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -0.75f);
}

TEST_F(VirtualInputTest, SettingAnUnregisteredAxisIsIgnoredWithOneLine) {
  Log::ClearMemory();
  VirtualInput::SetAxis("Nope", 1.0f);
  VirtualInput::SetAxis("Nope", 1.0f);
  // Two calls leave one line, so a caller repeating the mistake does not flood the log.
  EXPECT_EQ(Log::Count("Virtual axis Nope is not registered"), 1u);
  EXPECT_FALSE(VirtualInput::AxisExists("Nope"));
}

TEST_F(VirtualInputTest, VirtualButtonsHaveEdgesAndJoinBoundButtons) {
  VirtualInput::RegisterButton("Jump");
  VirtualInput::RegisterButton("Fire");
  VirtualInput::SetButtonDown("Jump");
  VirtualInput::SetButtonDown("Fire");
  VirtualInput::SetButtonUp("Fire");  // a tap between frames still counts once
  Frame();
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  EXPECT_TRUE(Input::GetButtonDown("Fire"));
  Frame();
  EXPECT_TRUE(Input::GetButton("Jump"));
  EXPECT_FALSE(Input::GetButtonDown("Jump"));
  // The press and release of Fire came before one frame, so they are spread over two: down in the
  // first, up in the second.
  EXPECT_TRUE(Input::GetButtonUp("Fire"));
  VirtualInput::SetButtonUp("Jump");
  Frame();
  EXPECT_TRUE(Input::GetButtonUp("Jump"));
  // Space still jumps beside the on-screen button.
  CurrentInput().SetKey(KeyCode::Space, true);
  Frame();
  // The on-screen Jump is already up, so this new edge can come only from the key.
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
}

}  // namespace
}  // namespace engine
