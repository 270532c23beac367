/*
 * Reads the remembered menu choices and replaces an empty text with a default, so callers always
 * get a usable button name.
 */
#include "game/state/pref_keys.h"

#include "engine/prefs/prefs.h"

namespace game::PrefKeys {

std::string LastStyleButton() {
  std::string v = engine::Prefs::GetString(kLastStyleMission, "");
  return v.empty() ? std::string(kDefaultStyleButton) : v;
}

std::string LastMissionToggle() {
  std::string v = engine::Prefs::GetString(kLastMission, "");
  return v.empty() ? std::string(kDefaultMissionToggle) : v;
}

}  // namespace game::PrefKeys
