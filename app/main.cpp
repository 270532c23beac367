// The game's command line: play (the window), sim (a scenario headless), shot (a rendered
// frame), missions (the mission file tools).
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_setup.h"
#include "app/window_loop.h"
#include "engine/core/json_read.h"
#include "engine/core/log.h"
#include "engine/core/scene_file.h"
#include "engine/core/scene_manager.h"
#include "engine/scenario/scenario_runner.h"

#if __has_include("app/missions_command.h")
#include "app/missions_command.h"
// Defined only when the header is found; otherwise main has no "missions" branch and the word ends
// in Usage.
#define ROTORCITY_HAS_MISSIONS_COMMAND 1
#endif

namespace {

// A signal handler may portably write only a few types, this one among them, so the handler sets
// the flag and the loop does the stopping.
volatile std::sig_atomic_t g_interrupted = 0;
void OnSignal(int) {
  g_interrupted = 1;
}

// Returns 2, the exit code this file uses for a bad command line, so callers can return it
// directly.
int Usage() {
  std::fputs(
      "usage: rotorcity_app play [--platform NAME] [--data-dir DIR] [--size WxH]\n"
      "       rotorcity_app play-headless [--platform NAME] [--data-dir DIR]\n"
      "       rotorcity_app sim SCENARIO.json [--seed N] [--dt SECONDS]\n"
      "       rotorcity_app shot OUT.png [SCENARIO.json] [--size WxH]\n"
      "       rotorcity_app missions generate|check [--seed N]\n",
      stderr);
  return 2;
}

// Exits with 2 when the arguments, the file or its JSON are bad, all before an engine exists;
// otherwise the scenario runner's code is the exit code.
int RunSim(std::vector<std::string> args) {
  app::RunOptions options;
  std::string error;
  if (!app::TakeRunOptions(args, options, error)) {
    std::cerr << "sim: " << error << '\n';
    return 2;
  }
  // The options are already stripped, so exactly the scenario path must remain.
  if (args.size() != 1) return Usage();
  std::ifstream in(args[0], std::ios::binary);
  if (!in) {
    std::cerr << "sim: cannot read " << args[0] << '\n';
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  engine::JsonReadError readError;
  std::optional<engine::Json> parsed = engine::ReadJson(text.str(), &readError);
  if (!parsed) {
    // Written to stdout as one line of JSON, where the scenario's own output goes. The replace
    // handler matters because the error text may hold invalid UTF-8, on which dump would throw by
    // default.
    std::cout << engine::Json{{"step", -1}, {"malformed", "not valid JSON: " + readError.Text()}}
                     .dump(-1, ' ', false, engine::Json::error_handler_t::replace)
              << '\n';
    return 2;
  }
  const engine::Json& scenario = *parsed;
  // A seed in the scenario wins over --seed, and must be read before SetUpEngine seeds the
  // generator. A negative or fractional one is ignored.
  if (scenario.contains("seed") && scenario["seed"].is_number_unsigned())
    options.seed = scenario["seed"].get<unsigned long long>();
  engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
  engine::Engine engine(app::GameDataFiles());
  app::SetUpEngine(engine, options);
  int code = engine::RunScenario(scenario, engine, std::cout, options.dt);
  app::ShutDownEngine(engine);
  return code;
}

int RunPlay(std::vector<std::string> args) {
  app::RunOptions options;
  std::string error;
  if (!app::TakeRunOptions(args, options, error)) {
    std::cerr << "play: " << error << '\n';
    return 2;
  }
  // Installed before set-up, so an interrupt during loading is seen by the loop's first test and
  // still reaches ShutDownEngine.
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  engine::Engine engine(app::GameDataFiles());
  app::SetUpEngine(engine, options);
  engine::Log::Info("Running the main loop without a window (Ctrl-C ends it)");
  if (!engine.Scenes().BuildList().empty())
    engine.Scenes().LoadSceneNow(engine.Scenes().BuildList().front());
  // Each frame advances by the fixed dt, not by measured time. The flags are tested between
  // frames, so a frame in progress is finished.
  while (!g_interrupted && !engine.QuitRequested())
    engine.Frame(options.dt);
  app::ShutDownEngine(engine);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Also guards the range below, which starts at argv + 2: with argc of 2 it is empty, with less
  // it would be invalid.
  if (argc < 2) return Usage();
  std::string command = argv[1];
  std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "sim") return RunSim(args);
  if (command == "play") return app::RunWindow(args);
  if (command == "play-headless") return RunPlay(args);
  if (command == "shot") return app::RunShot(args);
#ifdef ROTORCITY_HAS_MISSIONS_COMMAND
  if (command == "missions") return RunMissionsCommand(args);
#endif
  return Usage();
}
