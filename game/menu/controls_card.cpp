/*
 * Builds the text of the controls card. A fixed table sets the order and wording of the rows; for
 * a row with a binding, the controls bound to it are reduced to their keyboard keys, named through
 * KeyLabel and joined into one string. Nothing is kept between calls, so the rows reflect the
 * bindings as they are when passed in.
 */
#include "game/menu/controls_card.h"

#include <algorithm>
#include <cctype>

namespace game {
namespace {

// How a row reads its binding: a pair of directions ("W / S"), the negative direction first
// ("Z / X" for left / right), or a plain button.
enum class RowKind {
  PositiveFirst,
  NegativeFirst,
  Button
};

struct RowSpec {
  const char* binding;  // null: a key the game reads directly (`fixedKeys`)
  RowKind kind;
  const char* action;
  const char* fixedKeys;
};

constexpr RowSpec kRows[] = {
    {"Pitch", RowKind::PositiveFirst, "nose down / up (walk)", nullptr},
    {"Roll", RowKind::PositiveFirst, "bank left / right", nullptr},
    {"yaw", RowKind::NegativeFirst, "yaw left / right", nullptr},
    {"Throttle", RowKind::PositiveFirst, "throttle up / down", nullptr},
    {"Board", RowKind::Button, "board / leave", nullptr},
    {"Camera", RowKind::Button, "cameras", nullptr},
    {"Jump", RowKind::Button, "jump (on foot)", nullptr},
    {"Back", RowKind::Button, "back / pause", nullptr},
    {nullptr, RowKind::Button, "full screen", "F11"},
    {nullptr, RowKind::Button, "play (menu)", "Enter"},
    {"Help", RowKind::Button, "this card", nullptr},
};

// The keys among a binding's controls, as labels, each once ("left shift" and "right shift" are
// both "Shift").
std::vector<std::string> KeyLabels(const std::vector<engine::DigitalControl>& controls) {
  std::vector<std::string> labels;
  for (const auto& control : controls) {
    // Controls that aren't keys are dropped, so a binding with only those gives an empty list,
    // which Joined shows as "-".
    if (control.kind != engine::DigitalControl::Kind::Key) continue;
    std::string label = KeyLabel(static_cast<engine::KeyCode>(control.index));
    if (std::find(labels.begin(), labels.end(), label) == labels.end()) labels.push_back(label);
  }
  return labels;
}

// The parts "W" and "Up" give "W or Up"; an empty list gives "-", so a row is not left blank.
std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& part : parts)
    out += (out.empty() ? "" : " or ") + part;
  return out.empty() ? "-" : out;
}

// Sets the i-th key of one direction beside the i-th of the other: positive W, Up and negative S,
// Down give "W / S or Up / Down". Where one side has fewer keys its place reads "-", as in "Up /
// -". With no keys on either side there are no pairs, and Joined returns a single "-".
std::string PairKeys(const engine::AxisBinding& binding, bool negativeFirst) {
  const auto positive = KeyLabels(binding.positive);
  const auto negative = KeyLabels(binding.negative);
  const auto& first = negativeFirst ? negative : positive;
  const auto& second = negativeFirst ? positive : negative;
  std::vector<std::string> pairs;
  for (std::size_t i = 0; i < std::max(first.size(), second.size()); ++i) {
    const std::string a = i < first.size() ? first[i] : "-";
    const std::string b = i < second.size() ? second[i] : "-";
    pairs.push_back(a + " / " + b);
  }
  return Joined(pairs);
}

}  // namespace

std::string KeyLabel(engine::KeyCode code) {
  std::string name(engine::KeyName(code));
  for (const char* side : {"left ", "right "}) {
    const std::string prefix = side;
    // The min keeps the start within the name, since substr throws past the end: for "left",
    // shorter than the prefix "left ", rest is empty. Only the three modifiers lose their side, so
    // the arrow key "left" goes on to become "Left".
    const std::string rest = name.substr(std::min(name.size(), prefix.size()));
    if (name.starts_with(prefix) && (rest == "shift" || rest == "ctrl" || rest == "alt"))
      name = rest;
  }
  if (name == "escape") return "Esc";
  if (name == "return") return "Enter";
  // Words capitalised and joined: "page up" is "PageUp", "w" is "W", "f1" is "F1".
  std::string label;
  bool startOfWord = true;
  for (char c : name) {
    if (c == ' ') {
      startOfWord = true;
      continue;
    }
    // The cast matters because toupper is undefined for the negative values a plain char can hold.
    label += startOfWord ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    startOfWord = false;
  }
  return label;
}

std::vector<ControlsCardRow> ControlsCardRows(const engine::InputBindings& bindings) {
  std::vector<ControlsCardRow> rows;
  for (const RowSpec& entry : kRows) {
    // This text stays when the row has no binding or when Find knows none by that name.
    ControlsCardRow row{entry.fixedKeys ? entry.fixedKeys : "-", entry.action};
    if (entry.binding) {
      if (const engine::AxisBinding* binding = bindings.Find(entry.binding))
        row.keys = entry.kind == RowKind::Button
                       ? Joined(KeyLabels(binding->positive))
                       : PairKeys(*binding, entry.kind == RowKind::NegativeFirst);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace game
