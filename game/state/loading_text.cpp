/*
 * Turns plain numbers into the loading screen's strings and keeps no state.
 */
#include "game/state/loading_text.h"

#include <cmath>

#include "toolkit/build_config.h"

namespace game {

std::string ProgressText(float progress) {
  // Infinity and NaN have no whole percent, so they show as "0%".
  if (!std::isfinite(progress)) progress = 0;
  // Whole percent, halves away from zero.
  const long long whole = std::llround(static_cast<double>(progress) * 100.0);
  std::string digits = std::to_string(whole < 0 ? -whole : whole);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where a multiple of three digits is left: "1234" becomes "1,234".
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped.push_back(',');
    grouped.push_back(digits[i]);
  }
  return (whole < 0 ? "-" : "") + grouped + "%";
}

std::string VersionLine(int qualityLevel) {
  return std::string("V") + toolkit::QZBuildConfig::BUILD_VERSION + " (" +
         toolkit::QZBuildConfig::BUILD_CODE_VERSION + ") Q" + std::to_string(qualityLevel);
}

}  // namespace game
