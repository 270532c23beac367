#pragma once
// The build's configuration constants and the store platform it targets.
//
// BUILD_PLATFORM follows the CMake setting ROTORCITY_BUILD_PLATFORM ("desktop" by default;
// also "android", "amazon", "blackberry", "ios", "macos", "webgl", "windows_store", or any
// QZPlatformTarget name). The desktop build is its own target, not mobile: 60 frames per
// second and keyboard axes. A desktop run can take a mobile target's code paths with
// OverridePlatform("android"), which the app calls for its --platform flag.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/fields.h"

namespace toolkit {

enum class QZPlatformTarget : int {
  Android_GooglePlay = 0,
  Android_Amazon = 1,
  Android_BlackBerry = 2,
  Apple_iOS = 3,
  Apple_MacOSX = 4,
  HTML5_WebGL = 5,
  Windows_Store = 6,
  Desktop = 7,  // Linux and other desktops run from this repository
};
RC_ENUM_NAMES(QZPlatformTarget, "Android_GooglePlay", "Android_Amazon", "Android_BlackBerry",
              "Apple_iOS", "Apple_MacOSX", "HTML5_WebGL", "Windows_Store", "Desktop")

// Whether a store platform is a phone or tablet target (frame rate 30, touch controls).
bool IsMobileTarget(QZPlatformTarget target);
// A platform by build-setting or enumeration name, any case; nothing for an unknown name.
std::optional<QZPlatformTarget> PlatformFromName(std::string_view name);
std::string PlatformName(QZPlatformTarget target);

struct QZBuildConfig {
  static constexpr const char* BUILD_VERSION = "2.8.2";
  static constexpr const char* BUILD_CODE_VERSION = "28226";
  static constexpr bool SPLIT_ANDROID_BINARY = false;
  static constexpr const char* APP_PACKAGE = "com.rotorcity.game";
  // Store identifiers the leaderboard service would use.
  static constexpr const char* IOS_FREE_APP_ID = "rotorcity.free";
  static constexpr const char* IOS_PAID_APP_ID = "rotorcity.paid";
  static constexpr const char* GOOGLE_PLAY_APP_ID = "rotorcity-gplay";

  // The store platform of this build (readable by scenarios as "QZBuildConfig.BUILD_PLATFORM").
  static QZPlatformTarget BUILD_PLATFORM;

  // Makes this run behave as a build for the named platform; "" keeps the build's own. An
  // unknown name logs one line, keeps the current platform and returns false.
  static bool OverridePlatform(std::string_view name);
  // The platform the build was configured for.
  static QZPlatformTarget ConfiguredPlatform();
};

}  // namespace toolkit
