#pragma once
// Puts an engine together for one run of the game: data folders, preferences, the random seed
// and the platform systems.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"

namespace app {

struct RunOptions {
  unsigned long long seed = 1;
  double dt = 1.0 / 60.0;
  std::string dataDir;   // preference and log folder; empty: the user's data folder
  std::string platform;  // "", "android", "ios": a mobile build's code paths
  int width = 1280, height = 720;
  bool headless = true;
  bool verbose = false;  // every log line on the terminal (--verbose or ROTORCITY_VERBOSE=1)
};

// Reads --seed N, --dt S, --data-dir DIR, --platform NAME, --size WxH, --verbose out of args
// (removing them); false with a message on a malformed value.
bool TakeRunOptions(std::vector<std::string>& args, RunOptions& options, std::string& error);

// The game's data files: the authored data of the source tree ($ROTORCITY_ROOT/data), then what
// the build generates, and the build's baked assets (each overridable by its environment
// variable, as in DataFiles::FromEnvironment). The engine of every run is made with them.
std::shared_ptr<engine::DataFiles> GameDataFiles();

// The user data folder of this run (--data-dir, else the user's own), which holds the
// preference store, the key bindings and the log file.
std::filesystem::path UserDataFolder(const RunOptions& options);
// The log file in that folder.
std::filesystem::path LogFilePath(const RunOptions& options);

// Configures the current engine: prefs folder, log file, seed, systems. Call once after
// constructing the engine.
void SetUpEngine(engine::Engine& engine, const RunOptions& options);
// Flushes the preference store and closes the log: the end of a run.
void ShutDownEngine(engine::Engine& engine);

}  // namespace app
