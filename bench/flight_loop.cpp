// The menu's Play -> flight -> back-to-menu loop, a hundred times over the generated main scene:
// every return must take the flight's objects with it, so the scene's object count, the
// process's memory and the frame time of the flight stay where the first flights left them.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <benchmark/benchmark.h>

#include "engine/core/core.h"
#include "engine/physics/physics_system.h"
#include "engine/prefs/prefs.h"
#include "engine/scenario/scenario_runner.h"
#include "engine/tween/tween_system.h"
#include "game/menu/menu_controller.h"
#include "game/missions/mission_controller.h"

namespace {

using Clock = std::chrono::steady_clock;

// An empty value is treated like a missing one, so both lead to the fallback path.
std::string EnvOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}

// Resident memory of this process, MB.
double ResidentMb() {
  // The first two numbers in statm are the total and the resident size, in pages. With 4096-byte
  // pages, 50,000 resident pages give 204.8 MB. If the file cannot be read, the result is 0.
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1e6;
}

constexpr int kLoops = 100;
constexpr int kFlightFrames = 120;  // 2 s of flight each time
// Loops 0 to 9 and 90 to 99 are sampled. The counter names below spell out 10 and 100, so they
// must change along with these constants.
constexpr int kSampled = 10;        // loops averaged at the start and at the end

void BM_PlayFlightMenuLoop(benchmark::State& state) {
  const std::filesystem::path source = std::filesystem::path(__FILE__).parent_path().parent_path();
  const std::filesystem::path build =
      std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
  engine::Engine engine;
  engine.Files().SetDataRoot(EnvOr("ROTORCITY_ROOT", source.string()) + "/data");
  engine.Files().AddDataRoot(EnvOr("ROTORCITY_GENERATED_DATA", (build / "generated").string()));
  const std::filesystem::path prefsFolder =
      std::filesystem::temp_directory_path() / ("rotorcity-bench-" + std::to_string(::getpid()));
  engine::Prefs::SetFolder(prefsFolder);
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
  engine.AddSystem(std::make_unique<engine::TweenSystem>());
  std::ostringstream out;
  const engine::Json load = {{"scene", "Main"}, {"steps", engine::Json::array({{{"frames", 5}}})}};
  if (engine::RunScenario(load, engine, out, 1.0 / 60) != 0) {
    state.SkipWithError(("the main scene did not load: " + out.str()).c_str());
    return;
  }
  // Both pointers are taken once and used in all the loops, so the two controllers must outlive
  // every return to the menu.
  auto* missions = engine::FindObjectOfType<game::MissionController>(true);
  auto* menu = engine::FindObjectOfType<game::MenuController>(true);
  if (!missions || !menu) {
    state.SkipWithError("the main scene has no mission or menu controller");
    return;
  }

  double firstFrameUs = 0, lastFrameUs = 0;
  double firstMb = 0, lastMb = 0;
  std::size_t firstObjects = 0, lastObjects = 0;
  int started = 0;
  for (auto _ : state) {
    for (int loop = 0; loop < kLoops; ++loop) {
      missions->FreeFly = true;
      // The pad id runs through 0 to 7 and starts over: loop 8 uses 0 again and loop 99 uses 3.
      menu->helipadId = loop % 8;
      menu->Gamestart();
      // A total below 100 tells that some loops timed frames with no helicopter in the game.
      if (missions->HelicopterInGame) ++started;
      // The clock starts after Gamestart, so the cost of setting up a flight is not part of the
      // frame time.
      const auto began = Clock::now();
      for (int f = 0; f < kFlightFrames; ++f)
        engine.Frame(1.0 / 60);
      const double frameUs =
          std::chrono::duration<double, std::micro>(Clock::now() - began).count() / kFlightFrames;
      // Three untimed frames follow the return, giving the flight's objects time to go before they
      // are counted.
      missions->onButtonGameOver();
      for (int f = 0; f < 3; ++f)
        engine.Frame(1.0 / 60);
      // Adding a tenth of each sampled loop builds the mean directly: ten loops at 500 us add 50
      // each and end at 500.
      if (loop < kSampled) firstFrameUs += frameUs / kSampled;
      if (loop >= kLoops - kSampled) lastFrameUs += frameUs / kSampled;
      // The baseline is taken after the tenth flight, so whatever the first flights load and keep
      // does not look like growth.
      if (loop == kSampled - 1) {
        firstMb = ResidentMb();
        firstObjects = engine.Scene().ObjectCount();
      }
    }
    lastMb = ResidentMb();
    lastObjects = engine.Scene().ObjectCount();
  }
  state.counters["flights_started"] = started;
  state.counters["frame_us_first10"] = firstFrameUs;
  state.counters["frame_us_last10"] = lastFrameUs;
  state.counters["rss_mb_after10"] = firstMb;
  state.counters["rss_mb_after100"] = lastMb;
  state.counters["objects_after10"] = static_cast<double>(firstObjects);
  state.counters["objects_after100"] = static_cast<double>(lastObjects);
  // The preferences are closed before their folder is deleted, and a failed deletion is ignored.
  engine::Prefs::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(prefsFolder, ec);
}
// One iteration already holds the hundred flights. The sums are not reset between iterations, so a
// second one would double the frame times and the started count.
BENCHMARK(BM_PlayFlightMenuLoop)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
