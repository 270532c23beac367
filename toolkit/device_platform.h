#pragma once
// The platform the game is running on, as opposed to the store platform it was built for
// (QZBuildConfig::BUILD_PLATFORM). On this desktop build it is the desktop player unless the run
// was started as another platform (QZBuildConfig::OverridePlatform).
#include "engine/core/fields.h"
#include "toolkit/build_config.h"

namespace toolkit {

enum class RuntimePlatform : int {
  LinuxPlayer = 0,
  OSXPlayer = 1,
  Android = 2,
  IPhonePlayer = 3,
  WebGLPlayer = 4,
  WSAPlayerX64 = 5,  // Windows store
  Tizen = 6,
  WindowsPhone = 7,
};
RC_ENUM_NAMES(RuntimePlatform, "LinuxPlayer", "OSXPlayer", "Android", "IPhonePlayer", "WebGLPlayer",
              "WSAPlayerX64", "Tizen", "WindowsPhone")

// The player a build for that store platform runs in.
RuntimePlatform RuntimeFor(QZPlatformTarget target);

struct DevicePlatform {
  // Android, iOS, Tizen or Windows Phone: touch and tilt controls, the phone cameras.
  static bool IsMobile();
  static RuntimePlatform Running();
  static void SetRunning(RuntimePlatform platform);
};

}  // namespace toolkit
