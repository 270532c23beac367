/*
 * Turns command-line words into a RunOptions and applies it to an engine. A caller first strips
 * its options with TakeRunOptions, builds the engine from GameDataFiles, passes it to SetUpEngine
 * before the first frame, and ends with ShutDownEngine. Preferences and the log share one folder,
 * because both paths come from UserDataFolder. Environment variables override the data folders
 * fixed at compile time.
 */
#include "app/app_setup.h"

#include <cstdlib>
#include <filesystem>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_system.h"
#include "toolkit/build_config.h"

#ifndef ROTORCITY_SOURCE_DIR
// Without a definition from the build, both fallback folders are relative, so they depend on the
// directory the program is started from.
#define ROTORCITY_SOURCE_DIR "."
#endif
#ifndef ROTORCITY_BUILD_DIR
#define ROTORCITY_BUILD_DIR "build"
#endif

namespace app {
namespace {
// A variable set to nothing counts as unset and gives the fallback.
std::string EnvOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : fallback;
}
}  // namespace

// Words that are not options stay in args in their order: {"a.json", "--seed", "7"} leaves
// {"a.json"} and sets the seed to 7. On failure args is untouched, but options read before the bad
// one are already stored in o.
bool TakeRunOptions(std::vector<std::string>& args, RunOptions& o, std::string& error) {
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Captures i by reference and moves it onto the value, so the loop's own ++i then steps past
    // it.
    auto value = [&](const char* flag) -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        error = std::string(flag) + " needs a value";
        return std::nullopt;
      }
      return args[++i];
    };
    try {
      if (a == "--verbose") {
        o.verbose = true;
      } else if (a == "--seed") {
        auto v = value("--seed");
        if (!v) return false;
        o.seed = std::stoull(*v);
      } else if (a == "--dt") {
        auto v = value("--dt");
        if (!v) return false;
        o.dt = std::stod(*v);
        // Written as a negated range so that NaN, which fails every comparison, is refused too. 1
        // is accepted, 0 is not.
        if (!(o.dt > 0 && o.dt <= 1)) {
          error = "--dt takes seconds between 0 and 1";
          return false;
        }
      } else if (a == "--data-dir") {
        auto v = value("--data-dir");
        if (!v) return false;
        o.dataDir = *v;
      } else if (a == "--platform") {
        auto v = value("--platform");
        if (!v) return false;
        o.platform = *v;
      } else if (a == "--size") {
        auto v = value("--size");
        if (!v) return false;
        // For "1280x720" x is 4, giving "1280" and "720". A side left blank makes std::stoi throw,
        // which the catch below reports.
        std::size_t x = v->find('x');
        if (x == std::string::npos) {
          error = "--size takes WIDTHxHEIGHT";
          return false;
        }
        o.width = std::stoi(v->substr(0, x));
        o.height = std::stoi(v->substr(x + 1));
        if (o.width < 16 || o.height < 16 || o.width > 8192 || o.height > 8192) {
          error = "--size is out of range";
          return false;
        }
      } else {
        rest.push_back(a);
      }
    } catch (const std::exception&) {
      // The number parsers throw on text without a number and on overflow. Here a still names the
      // flag, since it was bound before i moved on.
      error = "bad value for " + a;
      return false;
    }
  }
  args = std::move(rest);
  return true;
}

std::filesystem::path UserDataFolder(const RunOptions& options) {
  return options.dataDir.empty() ? engine::DefaultUserDataFolder()
                                 : std::filesystem::path(options.dataDir);
}

std::filesystem::path LogFilePath(const RunOptions& options) {
  return UserDataFolder(options) / "rotorcity.log";
}

std::shared_ptr<engine::DataFiles> GameDataFiles() {
  const std::filesystem::path build = ROTORCITY_BUILD_DIR;
  auto files = std::make_shared<engine::DataFiles>();
  // ROTORCITY_ROOT names the folder above "data", while the next two variables name their folders
  // directly.
  files->SetDataRoot(std::filesystem::path(EnvOr("ROTORCITY_ROOT", ROTORCITY_SOURCE_DIR)) / "data");
  files->AddDataRoot(EnvOr("ROTORCITY_GENERATED_DATA", (build / "generated").string()));
  files->SetAssetsFolder(EnvOr("ROTORCITY_ASSETS", (build / "assets").string()));
  return files;
}

void SetUpEngine(engine::Engine& engine, const RunOptions& options) {
  const std::filesystem::path folder = UserDataFolder(options);
  // With an error_code a failure to create the folder does not throw, so set-up carries on. The
  // folder comes first because the log and the preferences are pointed into it next.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  engine::Log::SetFile(LogFilePath(options).string());
  engine::Prefs::SetFolder(folder);
  engine::Random::InitState(options.seed);
  if (!options.platform.empty()) toolkit::QZBuildConfig::OverridePlatform(options.platform);
  engine.SetHeadless(options.headless);
  engine.AddSystem(std::make_unique<engine::InputSystem>());
  engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
  engine.AddSystem(std::make_unique<engine::TweenSystem>());
  engine.AddSystem(std::make_unique<engine::ui::UiSystem>());
  // Headless runs stay silent but keep every sound's clock, so scenarios can read them.
  engine.AddSystem(std::make_unique<engine::AudioSystem>(
      options.headless ? engine::AudioOutput::Silent : engine::AudioOutput::Device));
  // Callers read the build list straight after set-up to pick the scene they load.
  engine.Scenes().LoadBuildList();
}

void ShutDownEngine(engine::Engine&) {
  // Preferences go first, while the log file is still set.
  engine::Prefs::Shutdown();
  engine::Log::SetFile("");
}

}  // namespace app
