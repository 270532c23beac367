/*
 * Turns platform names into targets and holds the target this run behaves as. The build setting
 * passes through PlatformFromName at start-up to give BUILD_PLATFORM. OverridePlatform takes a
 * name through the same lookup later, and also switches the running platform so that the two
 * agree.
 */
#include "toolkit/build_config.h"

#include <array>
#include <cctype>

#include "engine/core/field_path.h"
#include "engine/core/log.h"
#include "toolkit/device_platform.h"

#ifndef ROTORCITY_BUILD_PLATFORM
#define ROTORCITY_BUILD_PLATFORM "desktop"
#endif

namespace toolkit {
namespace {

std::string Lower(std::string_view text) {
  std::string out;
  for (char c : text)
    out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return out;
}

struct Alias {
  const char* name;
  QZPlatformTarget target;
};
constexpr std::array<Alias, 11> kAliases{{
    {"desktop", QZPlatformTarget::Desktop},
    {"linux", QZPlatformTarget::Desktop},
    {"android", QZPlatformTarget::Android_GooglePlay},
    {"googleplay", QZPlatformTarget::Android_GooglePlay},
    {"amazon", QZPlatformTarget::Android_Amazon},
    {"blackberry", QZPlatformTarget::Android_BlackBerry},
    {"ios", QZPlatformTarget::Apple_iOS},
    {"macos", QZPlatformTarget::Apple_MacOSX},
    {"webgl", QZPlatformTarget::HTML5_WebGL},
    {"html5", QZPlatformTarget::HTML5_WebGL},
    {"windows_store", QZPlatformTarget::Windows_Store},
}};

// A misspelt build setting logs an error and falls back to the desktop instead of stopping the
// program.
QZPlatformTarget Configured() {
  if (auto t = PlatformFromName(ROTORCITY_BUILD_PLATFORM)) return *t;
  engine::Log::Error(std::string("QZBuildConfig: unknown build platform \"") +
                     ROTORCITY_BUILD_PLATFORM + "\"; building for the desktop");
  return QZPlatformTarget::Desktop;
}

}  // namespace

bool IsMobileTarget(QZPlatformTarget target) {
  switch (target) {
    case QZPlatformTarget::Apple_MacOSX:
    case QZPlatformTarget::HTML5_WebGL:
    case QZPlatformTarget::Desktop:
      return false;
    // Targets not listed above count as mobile, so a new non-mobile target must be added to the
    // cases.
    default:
      return true;
  }
}

std::optional<QZPlatformTarget> PlatformFromName(std::string_view name) {
  const std::string lower = Lower(name);
  for (const Alias& a : kAliases)
    if (lower == a.name) return a.target;
  // Aliases come first, then the enumeration's own names. The index found becomes the value, so
  // the name list must follow the enumerators from 0 without gaps: "apple_ios" matches index 3,
  // Apple_iOS.
  const auto names = EnumNamesOf(QZPlatformTarget{});
  for (std::size_t i = 0; i < names.size(); ++i)
    if (lower == Lower(names[i])) return static_cast<QZPlatformTarget>(i);
  return std::nullopt;
}

std::string PlatformName(QZPlatformTarget target) {
  const auto names = EnumNamesOf(QZPlatformTarget{});
  const auto i = static_cast<std::size_t>(target);
  // A negative value becomes a huge index in the cast, so this one test catches both ends.
  return i < names.size() ? names[i] : "Unknown";
}

// Set by code that runs during static initialisation, so start-up code in another source file may
// read it too early. ConfiguredPlatform works the value out afresh and does not depend on it.
QZPlatformTarget QZBuildConfig::BUILD_PLATFORM = Configured();

QZPlatformTarget QZBuildConfig::ConfiguredPlatform() {
  return Configured();
}

bool QZBuildConfig::OverridePlatform(std::string_view name) {
  // An empty name counts as success and leaves both the target and the running platform untouched.
  if (name.empty()) return true;
  auto target = PlatformFromName(name);
  if (!target) {
    engine::Log::Error("QZBuildConfig: unknown platform \"" + std::string(name) +
                       "\"; staying on " + PlatformName(BUILD_PLATFORM));
    return false;
  }
  BUILD_PLATFORM = *target;
  DevicePlatform::SetRunning(RuntimeFor(*target));
  engine::Log::Info("QZBuildConfig: running as " + PlatformName(*target));
  return true;
}

namespace {
const bool registered [[maybe_unused]] = [] {
  engine::RegisterStaticField("QZBuildConfig.BUILD_PLATFORM", QZBuildConfig::BUILD_PLATFORM);
  return true;
}();
}  // namespace

}  // namespace toolkit
