#pragma once
// Puts an engine together for one run of the game: data folders, preferences, the random seed
// and the platform systems.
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
};

// Reads --seed N, --dt S, --data-dir DIR, --platform NAME, --size WxH out of args (removing
// them); false with a message on a malformed value.
bool TakeRunOptions(std::vector<std::string>& args, RunOptions& options, std::string& error);

// Configures the current engine: data roots, asset folder, prefs folder, log file, seed,
// systems. Call once after constructing the engine.
void SetUpEngine(engine::Engine& engine, const RunOptions& options);
// Flushes the preference store and closes the log: the end of a run.
void ShutDownEngine(engine::Engine& engine);

}  // namespace app
