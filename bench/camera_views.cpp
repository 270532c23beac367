// Whole frames of a flight over the generated main scene, HUD included, rendered offscreen at
// 1280x720, seen from the flight views that cost the most to draw: the cockpit (its instrument
// panel close in front of the eye) and the tower (a long lens over the city), with the chase
// view as the reference. The budget is a 30 fps phone's frame: 33 ms.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "engine/core/core.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render_system.h"
#include "engine/scenario/scenario_runner.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_system.h"
#include "game/cameras/camera_manager.h"

namespace {

using Clock = std::chrono::steady_clock;

// A variable that is set but empty counts as unset, so ROTORCITY_ROOT= still gives the fallback.
std::string EnvOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}

// belli47 in free flight from the harbour heliport, climbed out over the city.
class ViewedFlight {
 public:
  ViewedFlight() {
    const std::filesystem::path source =
        std::filesystem::path(__FILE__).parent_path().parent_path();
    // The link to the running binary is resolved first, then its name and its folder are dropped,
    // which leaves the build tree.
    const std::filesystem::path build =
        std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
    const std::string data = EnvOr("ROTORCITY_ROOT", source.string()) + "/data";
    const std::string generated = EnvOr("ROTORCITY_GENERATED_DATA", (build / "generated").string());
    engine.Files().SetDataRoot(data);
    engine.Files().AddDataRoot(generated);
    engine.Files().SetAssetsFolder(EnvOr("ROTORCITY_ASSETS", (build / "assets").string()));
    // The process id keeps benchmarks running side by side out of each other's preferences, and
    // the destructor deletes the folder.
    prefsFolder = std::filesystem::temp_directory_path() /
                  ("rotorcity-bench-views-" + std::to_string(::getpid()));
    engine::Prefs::SetFolder(prefsFolder);
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine.AddSystem(std::make_unique<engine::InputSystem>());
    engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
    engine.AddSystem(std::make_unique<engine::TweenSystem>());
    engine::ui::UiSystem::Ensure(engine);
    engine::RenderSystemOptions options;
    options.output = engine::RenderOutput::Offscreen;
    options.size = {1280, 720};
    options.window.vsync = false;
    render = engine.AddSystem(std::make_unique<engine::RenderSystem>(options));
    // Returning rather than throwing lets the object finish construction, so the destructor still
    // runs and removes the preferences folder. ok stays false, and BM_FlightView skips with this
    // error.
    if (!render->HasGpu()) {
      error = "no GL context";
      return;
    }
    // The key is released as the last step, so the measured frames do not run with it held down.
    const engine::Json scenario = {
        {"scene", "Main"},
        {"prefs", {{"Control", 0}, {"Tutorialok", 1}}},
        {"steps",
         engine::Json::array({
             {{"start", {{"helicopter", "belli47"}, {"style", "freefly"}, {"mission", 0}}}},
             {{"wait", 4}},
             {{"key", "left shift"}, {"down", true}},
             {{"wait", 5}},
             {{"key", "left shift"}, {"down", false}},
         })}};
    std::ostringstream out;
    const bool started = engine::RunScenario(scenario, engine, out, 1.0 / 60) == 0;
    // The camera rig can be looked up only after the run, because the scenario is what loads the
    // scene.
    rig = engine::FindObjectOfType<game::CameraManager>();
    if (!started || !rig) {
      error = "the flight did not start: " + out.str();
      return;
    }
    ok = true;
  }
  // The preferences are shut down before their folder goes. The error_code overload keeps a failed
  // removal from throwing out of the destructor, which would end the program.
  ~ViewedFlight() {
    engine::Prefs::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(prefsFolder, ec);
  }

  bool ok = false;
  std::string error;
  engine::Engine engine;
  // Neither pointer owns its object: the engine was handed the render system, and the rig was
  // found in the scene.
  engine::RenderSystem* render = nullptr;
  game::CameraManager* rig = nullptr;

 private:
  std::filesystem::path prefsFolder;
};

// The library may call this several times while it looks for an iteration count. Each call builds
// a new flight, outside the timed loop.
void BM_FlightView(benchmark::State& state) {
  ViewedFlight flight;
  if (!flight.ok) {
    state.SkipWithError(flight.error.c_str());
    return;
  }
  flight.rig->setMainCameraToCameraIndex(static_cast<int>(state.range(0)));
  // Half a simulated second (30 frames at 1/60) passes after the switch, so its first frames stay
  // out of the figures.
  for (int i = 0; i < 30; ++i)
    flight.engine.Frame(1.0 / 60);
  if (const char* dir = std::getenv("RENDER_BENCH_SHOT_DIR"))
    flight.render->Shot(std::string(dir) + "/view_" + std::to_string(state.range(0)) + ".png");
  double renderMs = 0, frameMs = 0, worst = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    flight.engine.Frame(1.0 / 60);
    // GL may return before the drawing is done. Waiting here makes the time cover the finished
    // frame and not just the issuing of its commands.
    glFinish();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    frameMs += ms;
    worst = std::max(worst, ms);
    renderMs += flight.render->LastFrameMilliseconds();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["frame_ms"] = frameMs / n;
  state.counters["render_ms"] = renderMs / n;
  state.counters["worst_ms"] = worst;
  // Draw calls and triangles are those of the last frame alone, while the two times above are
  // means over the run.
  state.counters["draw_calls"] = flight.render->LastFrameStats().drawCalls;
  state.counters["triangles"] = static_cast<double>(flight.render->LastFrameStats().triangles);
  // The verdict rests on the mean: frames averaging 33.0 ms give 1 even if the worst took 50 ms,
  // so read it beside worst_ms.
  state.counters["within_33ms"] = frameMs / n <= 33.3 ? 1 : 0;
}
// 0 the cockpit, 1 the chase view, 4 the tower.
BENCHMARK(BM_FlightView)
    ->ArgName("view")
    ->Arg(0)
    ->Arg(4)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace
