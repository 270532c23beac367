#include "game/missions/mission.h"

#include <charconv>

namespace game {

std::optional<int> ParseMissionPosition(std::string_view text) {
  std::string_view digits = text;
  const bool plus = !digits.empty() && digits.front() == '+';
  if (plus) digits.remove_prefix(1);
  // from_chars takes a '-' of its own; "+-3" is not a number.
  if (digits.empty() || (plus && digits.front() == '-')) return std::nullopt;
  int value = 0;
  const char* end = digits.data() + digits.size();
  auto [stop, error] = std::from_chars(digits.data(), end, value);
  if (error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

}  // namespace game
