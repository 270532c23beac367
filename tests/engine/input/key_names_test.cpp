/*
 * Checks that key, mouse and pad names turn into control codes and back again. A table pins down
 * accepted spellings and near misses, then loops walk the key and pad button ranges and send each
 * value through its name and back. A key or pad button added to those ranges without a usable name
 * therefore fails here.
 */
#include <gtest/gtest.h>

#include "engine/input/controls.h"
#include "engine/input/key_code.h"

namespace engine {
namespace {

TEST(KeyNames, StepNamesMapToKeys) {
  struct Case {
    const char* name;
    KeyCode code;
  };
  const Case cases[] = {
      {"w", KeyCode::W},
      {"A", KeyCode::A},
      {"space", KeyCode::Space},
      {"escape", KeyCode::Escape},
      {"esc", KeyCode::Escape},
      {"e", KeyCode::E},
      {"c", KeyCode::C},
      {"F1", KeyCode::F1},
      {"f12", KeyCode::F12},
      {"up", KeyCode::UpArrow},
      {"left", KeyCode::LeftArrow},
      {"left shift", KeyCode::LeftShift},
      {"Left Ctrl", KeyCode::LeftControl},
      {"1", KeyCode::Alpha1},
      {"0", KeyCode::Alpha0},
      {"/", KeyCode::Slash},
      {"[5]", KeyCode::Keypad5},
      {"enter", KeyCode::Return},
      {"page up", KeyCode::PageUp},
  };
  for (const auto& c : cases) {
    // Letter case does not matter, and one key may have several names: "esc" and "escape" both
    // give Escape.
    auto code = KeyCodeFromName(c.name);
    ASSERT_TRUE(code.has_value()) << c.name;
    EXPECT_EQ(*code, c.code) << c.name;
  }
  // Near misses give no value instead of a best guess: "ww" is not cut down to "w", and the double
  // space in "left  shift" is not folded into one.
  for (const char* bad : {"", "none", "hyper", "ww", "f13", "left  shift"})
    EXPECT_FALSE(KeyCodeFromName(bad).has_value()) << bad;
}

TEST(KeyNames, EveryKeyHasANameThatLeadsBackToIt) {
  for (std::size_t i = 1; i < kKeyCodeCount; ++i) {
    const auto code = static_cast<KeyCode>(i);
    const auto name = KeyName(code);
    // Stops at the first nameless key and prints its index, as there is no name to print.
    ASSERT_NE(name, "none") << i;
    EXPECT_EQ(KeyCodeFromName(name), code) << name;
    EXPECT_EQ(DigitalControlFromName(name), DigitalControl::Key(code)) << name;
  }
}

TEST(KeyNames, MouseAndPadControlsHaveNamesToo) {
  EXPECT_EQ(DigitalControlFromName("mouse 1"), DigitalControl::Mouse(1));
  EXPECT_FALSE(DigitalControlFromName("mouse 9").has_value());
  EXPECT_EQ(DigitalControlFromName("Pad Left Shoulder"),
            DigitalControl::Pad(GamepadButton::LeftShoulder));
  for (std::size_t i = 0; i < kGamepadButtonCount; ++i) {
    const auto pad = DigitalControl::Pad(static_cast<GamepadButton>(i));
    EXPECT_EQ(DigitalControlFromName(DigitalControlName(pad)), pad);
  }
  EXPECT_EQ(AnalogControlFromName("pad right trigger"), AnalogControl::PadRightTrigger);
  EXPECT_EQ(AnalogControlFromName(AnalogControlName(AnalogControl::MouseWheel)),
            AnalogControl::MouseWheel);
}

}  // namespace
}  // namespace engine
