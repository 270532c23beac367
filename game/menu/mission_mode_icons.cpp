#include "game/menu/mission_mode_icons.h"

#include <array>

namespace game {

int MissionModeIcon(MissionModes mode) {
  // Indexed by the mode's value, BombTransport (0) to CompleteTour (16).
  static constexpr std::array<int, 17> kIcons{0, 6, 3, 6, 6, 0, 9, 7, 1, 6, 5, 5, 7, 8, 3, 2, 1};
  const int v = static_cast<int>(mode);
  return v >= 0 && v < static_cast<int>(kIcons.size()) ? kIcons[v] : -1;
}

}  // namespace game
