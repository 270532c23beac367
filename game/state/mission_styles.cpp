#include "game/state/mission_styles.h"

namespace game {

std::string ToLowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

const MissionStyle* FindMissionStyle(std::string_view id) {
  std::string lower = ToLowerAscii(id);
  for (const MissionStyle& s : kMissionStyles)
    if (s.id == lower) return &s;
  return nullptr;
}

std::string StyleIdFromButtonName(std::string_view buttonName) {
  std::size_t underscore = buttonName.find('_');
  if (underscore == std::string_view::npos) return {};
  // Everything after the first "_" is the id, so an id may itself hold a "_".
  return ToLowerAscii(buttonName.substr(underscore + 1));
}

}  // namespace game
