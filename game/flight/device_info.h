#pragma once
// What the flight controls ask of the device: whether the game runs as a mobile build (phone or
// tablet: tilt steering, on-screen buttons instead of keys) and the graphics quality level
// (0 lowest; ground dust needs 2 and more). Process-wide, readable and writable by scenarios as
// "DeviceInfo.mobile" and "DeviceInfo.qualityLevel".
//
// A mobile build is the build platform "android" or "ios" (ROTORCITY_BUILD_PLATFORM), or a
// desktop build started as one (the app hands its --platform here with SetPlatform). On such a
// desktop run the tilt comes from the scripted or fed acceleration like a phone's sensor.
#include <string_view>

namespace game {

struct DeviceInfo {
  static bool mobile;
  static int qualityLevel;  // 3 until the loading scene picks a profile

  static bool IsMobile() { return mobile; }
  static int QualityLevel() { return qualityLevel; }
  // "android" and "ios" (any case) are mobile; anything else, "" included, is the desktop.
  static void SetPlatform(std::string_view name);
  static bool IsMobilePlatformName(std::string_view name);
};

}  // namespace game
