/*
 * Checks the key text that the controls card shows for each action, as ControlsCardRows builds it
 * from the input bindings. One test reads the current bindings, the other a set parsed from JSON,
 * and both pick out single rows by action name.
 */
#include "game/menu/controls_card.h"

#include <gtest/gtest.h>

#include "engine/input/input_state.h"

namespace {

// A missing action gives a text of its own, so a failure is not mistaken for the "-" of an unbound
// one.
std::string KeysOf(const std::vector<game::ControlsCardRow>& rows, const std::string& action) {
  for (const auto& row : rows)
    if (row.action == action) return row.keys;
  return "(no row)";
}

TEST(ControlsCard, ReadsTheKeysFromTheBindings) {
  const auto rows = game::ControlsCardRows(engine::CurrentInput().Bindings());
  struct Case {
    const char* action;
    const char* keys;
  };
  const Case cases[] = {
      {"nose down / up (walk)", "W / S or Up / Down"},
      {"bank left / right", "A / D or Left / Right"},
      {"yaw left / right", "Z / X"},
      {"throttle up / down", "Shift / Ctrl or PageUp / PageDown"},
      {"board / leave", "E"},
      {"back / pause", "Esc"},
      {"full screen", "F11"},
      {"this card", "F1"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KeysOf(rows, c.action), c.keys) << c.action;
}

TEST(ControlsCard, ARebindingShowsAndAnUnboundActionSaysSo) {
  engine::InputBindings bindings = engine::CurrentInput().Bindings();
  const auto rebound = engine::ParseBindings(
      R"({"bindings": {"Board": {"positive": ["f", "pad y"]}, "Camera": {"positive": []},
                       "yaw": {"positive": ["right ctrl"], "negative": ["q", "[4]"]}}})",
      "test");
  const auto rows = game::ControlsCardRows(rebound);
  EXPECT_EQ(KeysOf(rows, "board / leave"), "F");  // the gamepad button is not a key
  EXPECT_EQ(KeysOf(rows, "cameras"), "-");
  // Keys pair up by position, negative before positive: "q" with "right ctrl", then "[4]" with
  // nothing, which shows as "-".
  EXPECT_EQ(KeysOf(rows, "yaw left / right"), "Q / Ctrl or [4] / -");
}

}  // namespace
