/*
 * Forwards both questions straight to the toolkit on each call and keeps no copy of the answers.
 */
#include "game/flight/device_info.h"

#include "toolkit/device_platform.h"
#include "toolkit/quality_settings.h"

namespace game {

bool DeviceInfo::IsMobile() {
  return toolkit::DevicePlatform::IsMobile();
}

int DeviceInfo::QualityLevel() {
  return toolkit::QualitySettings::GetQualityLevel();
}

}  // namespace game
