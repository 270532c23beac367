#include "game/flight/device_info.h"

#include <cctype>
#include <string>

#include "engine/core/field_path.h"

#ifndef ROTORCITY_BUILD_PLATFORM
#define ROTORCITY_BUILD_PLATFORM "desktop"
#endif

namespace game {

bool DeviceInfo::IsMobilePlatformName(std::string_view name) {
  std::string lower;
  for (char c : name) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return lower == "android" || lower == "ios";
}

bool DeviceInfo::mobile = DeviceInfo::IsMobilePlatformName(ROTORCITY_BUILD_PLATFORM);
int DeviceInfo::qualityLevel = 3;

void DeviceInfo::SetPlatform(std::string_view name) { mobile = IsMobilePlatformName(name); }

namespace {
const bool registered [[maybe_unused]] = [] {
  engine::RegisterStaticField("DeviceInfo.mobile", DeviceInfo::mobile);
  engine::RegisterStaticField("DeviceInfo.qualityLevel", DeviceInfo::qualityLevel);
  return true;
}();
}  // namespace

}  // namespace game
