#include "app/window_loop.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include <SDL2/SDL.h>

#include "app/app_setup.h"
#include "app/frame_time_readout.h"
#include "app/play_console.h"
#include "engine/core/log.h"
#include "engine/core/scene_file.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/input/input_state.h"
#include "engine/input/sdl_input_feeder.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render_system.h"
#include "engine/render/window.h"
#include "engine/scenario/scenario_runner.h"
#include "game/flight/key_tilt.h"
#include "toolkit/app_settings.h"
#include "toolkit/device_platform.h"

namespace app {
namespace {

volatile std::sig_atomic_t g_interrupted = 0;
void OnSignal(int) {
  g_interrupted = 1;
}

// Reads and parses a scenario file; discarded JSON (after a message) when it cannot.
engine::Json ReadScenario(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "cannot read " << path << '\n';
    return engine::Json(engine::Json::value_t::discarded);
  }
  std::stringstream text;
  text << in.rdbuf();
  return engine::ParseJson(text.str(), path);
}

}  // namespace

int RunWindow(std::vector<std::string> args) {
  RunOptions options;
  std::string error;
  if (!TakeRunOptions(args, options, error)) {
    std::cerr << "play: " << error << '\n';
    return 2;
  }
  // --scenario FILE plays a scenario in the real window (real events still arrive): the window
  // test drives the game this way while sending X key events.
  std::string scenarioPath;
  for (std::size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "--scenario") scenarioPath = args[i + 1];
  // --frame-log (or ROTORCITY_FRAME_LOG=1) logs the average frame time every ten seconds.
  const char* frameLogEnv = std::getenv("ROTORCITY_FRAME_LOG");
  bool frameLog = frameLogEnv && *frameLogEnv && std::string(frameLogEnv) != "0";
  for (const std::string& a : args)
    if (a == "--frame-log") frameLog = true;
  engine::Json scenario;
  if (!scenarioPath.empty()) {
    scenario = ReadScenario(scenarioPath);
    if (scenario.is_discarded()) return 2;
  }
  options.headless = false;
  // Nothing would be seen: say so at once rather than run on unseen.
  if (!DisplayReachable()) {
    std::cerr << NoDisplayLine() << '\n';
    return 1;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  // Before the engine starts, so its start-up lines follow the play console's level.
  StartPlayConsole(options.verbose || VerboseFromEnvironment());
  AnnounceLog(LogFilePath(options).string());

  // A tap arrives as a touch; SDL's made-up mouse events for it would press widgets twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  engine::Engine engine(app::GameDataFiles());
  SetUpEngine(engine, options);
  // The player's key bindings: written with the defaults on first start, read on every start
  // (scenarios and tests keep the defaults, so they repeat on every machine).
  engine::Input::LoadBindings((UserDataFolder(options) / "bindings.json").string());
  engine::RenderSystemOptions renderOptions;
  renderOptions.output = engine::RenderOutput::Window;
  renderOptions.window.width = options.width;
  renderOptions.window.height = options.height;
  auto* render = engine.AddSystem(std::make_unique<engine::RenderSystem>(renderOptions));
  engine::render::Window* window = render->GetWindow();
  if (!window) {
    ReportFatal("play: no window could be opened on this display");
    ShutDownEngine(engine);
    return 1;
  }
  engine::SdlInputFeeder feeder(engine::CurrentInput());
  feeder.SetWindow(window->Handle());
  feeder.OpenDevices();

  bool running = true;
  FrameTimeReadout readout(frameLog ? 10.0 : 0.0);
  auto pumpEvents = [&] {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (feeder.Feed(event)) {
        if (event.type == SDL_KEYDOWN && !event.key.repeat) {
          if (event.key.keysym.sym == SDLK_F11) window->ToggleFullscreen();
          if (event.key.keysym.sym == SDLK_F3) readout.Toggle();
        }
        continue;
      }
      if (event.type == SDL_QUIT) running = false;
    }
    // A phone build on a machine with no accelerometer steers its tilt with the keys.
    if (toolkit::DevicePlatform::IsMobile() && !feeder.HasAccelerometer())
      engine::CurrentInput().SetAcceleration(
          game::KeyTilt(engine::Input::GetAxis("Roll"), engine::Input::GetAxis("Pitch")));
  };
  using Clock = std::chrono::steady_clock;
  // Frames are paced to the game's target rate (vsync alone fails under Xvfb and on some
  // drivers), and the screen saver stays off while the game asks for it. Each frame waits for
  // its own start on a steady beat rather than for a period after the last one ended, so the
  // sleeps' overshoot does not pile up into a lower rate; a frame that ran late starts the beat
  // again rather than rushing the frames after it.
  Clock::time_point beat = Clock::now();
  auto pace = [&] {
    if (toolkit::ScreenNeverSleeps()) SDL_DisableScreenSaver();
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / std::max(1, toolkit::TargetFrameRate())));
    beat += period;
    const auto now = Clock::now();
    if (now > beat + period)
      beat = now;
    else if (now < beat)
      std::this_thread::sleep_until(beat);
  };
  Clock::time_point lastStart = Clock::now();
  auto frameDone = [&](Clock::time_point start) {
    readout.FrameDone(engine, std::chrono::duration<double>(start - lastStart).count(),
                      render->LastFrameMilliseconds());
    lastStart = start;
  };

  int code = 0;
  if (!scenarioPath.empty()) {
    code = engine::RunScenario(scenario, engine, std::cout, options.dt, [&] {
      auto start = Clock::now();
      frameDone(start);
      pumpEvents();
      engine.Frame(options.dt);
      pace();
    });
  } else {
    if (!engine.Scenes().BuildList().empty())
      engine.Scenes().LoadSceneNow(engine.Scenes().BuildList().front());
    auto last = Clock::now();
    beat = last;
    lastStart = last;
    while (running && !g_interrupted && !engine.QuitRequested()) {
      auto now = Clock::now();
      frameDone(now);
      pumpEvents();
      double dt = std::chrono::duration<double>(now - last).count();
      last = now;
      engine.Frame(dt);
      pace();
    }
  }
  ShutDownEngine(engine);
  return code;
}

int RunShot(std::vector<std::string> args) {
  RunOptions options;
  std::string error;
  if (!TakeRunOptions(args, options, error)) {
    std::cerr << "shot: " << error << '\n';
    return 2;
  }
  if (args.empty() || args.size() > 2) {
    std::cerr << "usage: rotorcity_app shot OUT.png [SCENARIO.json] [--size WxH]\n";
    return 2;
  }
  engine::Json scenario;
  if (args.size() == 2) {
    scenario = ReadScenario(args[1]);
    if (scenario.is_discarded()) return 2;
    if (scenario.contains("seed") && scenario["seed"].is_number_unsigned())
      options.seed = scenario["seed"].get<unsigned long long>();
  }
  engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
  engine::Engine engine(app::GameDataFiles());
  SetUpEngine(engine, options);
  engine::RenderSystemOptions renderOptions;
  renderOptions.output = engine::RenderOutput::Offscreen;
  renderOptions.size = {options.width, options.height};
  renderOptions.window.width = options.width;
  renderOptions.window.height = options.height;
  auto* render = engine.AddSystem(std::make_unique<engine::RenderSystem>(renderOptions));
  int code = 0;
  if (args.size() == 2) {
    code = engine::RunScenario(scenario, engine, std::cout, options.dt);
  } else if (!engine.Scenes().BuildList().empty()) {
    engine.Scenes().LoadSceneNow(engine.Scenes().BuildList().back());
    for (int i = 0; i < 30; ++i)
      engine.Frame(options.dt);
  }
  if (code != 2 && !render->Shot(args[0], {options.width, options.height})) {
    std::cerr << "shot: could not render or write " << args[0] << '\n';
    code = 1;
  }
  ShutDownEngine(engine);
  return code;
}

}  // namespace app
