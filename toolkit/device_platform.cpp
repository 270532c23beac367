/*
 * Maps a build target to the player it runs in and holds the running platform for the whole
 * process. The value starts from the configured target, SetRunning replaces it, and IsMobile
 * judges the current value on each call, so a change takes effect at once.
 */
#include "toolkit/device_platform.h"

#include "engine/core/field_path.h"

namespace toolkit {
namespace {

// The running platform, first the player of the configured build platform. A function-local
// value so its first use during start-up never sees it unset.
RuntimePlatform& RunningValue() {
  // Asks ConfiguredPlatform instead of reading BUILD_PLATFORM, whose initialisation in another
  // source file may not have happened yet.
  static RuntimePlatform running = RuntimeFor(QZBuildConfig::ConfiguredPlatform());
  return running;
}

const bool registered [[maybe_unused]] = [] {
  engine::RegisterStaticField("DevicePlatform.running", RunningValue());
  return true;
}();

}  // namespace

RuntimePlatform RuntimeFor(QZPlatformTarget target) {
  switch (target) {
    case QZPlatformTarget::Android_GooglePlay:
    case QZPlatformTarget::Android_Amazon:
    case QZPlatformTarget::Android_BlackBerry:
      return RuntimePlatform::Android;
    case QZPlatformTarget::Apple_iOS:
      return RuntimePlatform::IPhonePlayer;
    case QZPlatformTarget::Apple_MacOSX:
      return RuntimePlatform::OSXPlayer;
    case QZPlatformTarget::HTML5_WebGL:
      return RuntimePlatform::WebGLPlayer;
    case QZPlatformTarget::Windows_Store:
      return RuntimePlatform::WSAPlayerX64;
    case QZPlatformTarget::Desktop:
      // Desktop shares the final return with values outside the enumeration. Without a default
      // label, compilers can warn when a new target has no case.
      break;
  }
  return RuntimePlatform::LinuxPlayer;
}

bool DevicePlatform::IsMobile() {
  switch (RunningValue()) {
    case RuntimePlatform::Android:
    case RuntimePlatform::IPhonePlayer:
    case RuntimePlatform::Tizen:
    case RuntimePlatform::WindowsPhone:
      return true;
    default:
      return false;
  }
}

RuntimePlatform DevicePlatform::Running() {
  return RunningValue();
}
void DevicePlatform::SetRunning(RuntimePlatform platform) {
  RunningValue() = platform;
}

}  // namespace toolkit
