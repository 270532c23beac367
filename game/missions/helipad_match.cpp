#include "game/missions/helipad_match.h"

#include "game/state/mission_styles.h"

namespace game {

std::string_view TrimAsciiSpace(std::string_view text) {
  constexpr std::string_view kSpace = " \t\n\r\v\f";
  const std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::optional<int> FindHelipadIndex(std::span<const std::string> helipadNames,
                                    std::string_view text) {
  const std::string wanted = ToLowerAscii(TrimAsciiSpace(text));
  std::optional<int> found;
  for (std::size_t i = 0; i < helipadNames.size(); ++i)
    if (ToLowerAscii(TrimAsciiSpace(helipadNames[i])).find(wanted) != std::string::npos)
      found = static_cast<int>(i);
  return found;
}

}  // namespace game
