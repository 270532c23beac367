// A helicopter flown headless over the generated main scene, the way `rotorcity sim` runs it:
// how many simulated seconds pass per wall-clock second, and what one physics step of that
// world costs (the budget is 0.2 ms).
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>

#include <benchmark/benchmark.h>

#include "engine/core/core.h"
#include "engine/physics/physics_system.h"
#include "engine/prefs/prefs.h"
#include "engine/scenario/scenario_runner.h"
#include "engine/tween/tween_system.h"
#include "game/flight/chopper_controller.h"
#include "game/flight/helicopter.h"
#include "game/hud/hud_widgets.h"
#include "game/missions/mission_controller.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string EnvOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}

// Wall time spent inside the physics system's steps, measured by two hooks around it.
struct StepClock {
  Clock::time_point began;
  double seconds = 0;
  long long steps = 0;
};
class StepStart final : public engine::EngineSystem {
 public:
  explicit StepStart(StepClock& clock) : clock_(clock) {}
  int Order() const override { return -101; }  // just before physics
  void FixedStep(float) override { clock_.began = Clock::now(); }

 private:
  StepClock& clock_;
};
class StepEnd final : public engine::EngineSystem {
 public:
  explicit StepEnd(StepClock& clock) : clock_(clock) {}
  int Order() const override { return -99; }  // just after physics
  void FixedStep(float) override {
    clock_.seconds += std::chrono::duration<double>(Clock::now() - clock_.began).count();
    ++clock_.steps;
  }

 private:
  StepClock& clock_;
};

// The main scene with belli47 started in free flight from the harbour heliport, engine on,
// flying a wide circle over the city at about 150 m.
class Flight {
 public:
  Flight() {
    const std::filesystem::path source =
        std::filesystem::path(__FILE__).parent_path().parent_path();
    const std::filesystem::path build =
        std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
    engine.Files().SetDataRoot(EnvOr("ROTORCITY_ROOT", source.string()) + "/data");
    engine.Files().AddDataRoot(EnvOr("ROTORCITY_GENERATED_DATA", (build / "generated").string()));
    prefsFolder =
        std::filesystem::temp_directory_path() / ("rotorcity-bench-" + std::to_string(::getpid()));
    engine::Prefs::SetFolder(prefsFolder);
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine.AddSystem(std::make_unique<StepStart>(clock));
    engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
    engine.AddSystem(std::make_unique<StepEnd>(clock));
    engine.AddSystem(std::make_unique<engine::TweenSystem>());

    const engine::Json scenario = {
        {"scene", "Main"},
        {"steps",
         engine::Json::array({
             {{"start", {{"helicopter", "belli47"}, {"style", "freefly"}, {"mission", 0}}}},
             {{"wait", 1.5}},
             {{"set", {{"belli47(Clone)/ChopperController.engineRunning", true}}}},
             {{"wait", 3.5}},
         })}};
    std::ostringstream out;
    ok = engine::RunScenario(scenario, engine, out, 1.0 / 60) == 0;
    auto* missions = engine::FindObjectOfType<game::MissionController>();
    if (!ok || !missions || !missions->HelicopterInGame) {
      ok = false;
      error = "the flight did not start: " + out.str();
      return;
    }
    heli = missions->HelicopterInGame.Get();
    chopper = heli->GetComponent<game::ChopperController>();
    bridge = heli->GetComponent<game::Helicopter>();
    if (missions->hud)
      if (auto* t = missions->hud->transform().Find("Bottom/SliderThrottle"))
        throttle = t->gameObject().GetComponent<game::HudSlider>();
    objects = engine.Scene().ObjectCount();
    // Climb out before anything is measured.
    for (int i = 0; i < 60 * 12; ++i)
      Frame(1.0 / 60);
  }
  ~Flight() {
    engine::Prefs::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(prefsFolder, ec);
  }

  // One frame of the headless loop, with the autopilot's hands on the controls first.
  void Frame(double dt) {
    Fly();
    engine.Frame(dt);
  }

  // Where the flight is, so a run that crashed or stalled shows in the counters.
  float Altitude() const { return heli->transform().Position().y; }
  float Speed() const {
    return engine::Vec::Magnitude(heli->GetComponent<engine::Rigidbody>()->Velocity());
  }

  bool ok = false;
  std::string error;
  std::size_t objects = 0;
  StepClock clock;
  engine::Engine engine;

 private:
  // Holds 150 m with the throttle, a nose-down attitude of 12 degrees for speed, and a 5 degree
  // bank, which the flight model turns into a wide, steady turn over the city and the harbour.
  void Fly() {
    const engine::Transform& t = heli->transform();
    const engine::Vector3 e = t.LocalEulerAngles();
    const float pitch = e.x > 180 ? e.x - 360 : e.x;
    const float bank = e.z > 180 ? e.z - 360 : e.z;
    const float climb = chopper->altitudeSpeed;
    const float power = 0.51f + (150 - t.Position().y) * 0.01f - climb * 0.04f;
    if (throttle) throttle->value = engine::Math::Clamp(power, 0.0f, 1.0f);
    bridge->inputNose = engine::Math::Clamp((12 - pitch) * 0.05f, -0.5f, 0.5f);
    bridge->inputAileron = engine::Math::Clamp((5 - bank) * 0.05f, -0.5f, 0.5f);
    bridge->inputRudder = 0;
  }

  std::filesystem::path prefsFolder;
  engine::GameObject* heli = nullptr;
  game::ChopperController* chopper = nullptr;
  game::Helicopter* bridge = nullptr;
  game::HudSlider* throttle = nullptr;
};

// Whole frames at 60 per simulated second, as `rotorcity sim` runs them.
void BM_FlightOverMainScene(benchmark::State& state) {
  Flight flight;
  if (!flight.ok) {
    state.SkipWithError(flight.error.c_str());
    return;
  }
  const double dt = 1.0 / 60;
  flight.clock = {};
  for (auto _ : state)
    flight.Frame(dt);
  state.counters["sim_s_per_wall_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * dt, benchmark::Counter::kIsRate);
  state.counters["physics_step_us"] =
      flight.clock.steps ? flight.clock.seconds / flight.clock.steps * 1e6 : 0;
  state.counters["objects"] = static_cast<double>(flight.objects);
  // The flight creates nothing that lingers: the scene holds as many objects at the end.
  state.counters["objects_end"] = static_cast<double>(flight.engine.Scene().ObjectCount());
  state.counters["altitude_m"] = flight.Altitude();
  state.counters["speed_ms"] = flight.Speed();
}
BENCHMARK(BM_FlightOverMainScene)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// Only the physics system's step of that world, one step per frame of 0.02 s.
void BM_PhysicsStepSpineWorld(benchmark::State& state) {
  Flight flight;
  if (!flight.ok) {
    state.SkipWithError(flight.error.c_str());
    return;
  }
  for (auto _ : state) {
    const double before = flight.clock.seconds;
    flight.Frame(0.02);
    state.SetIterationTime(flight.clock.seconds - before);
  }
}
BENCHMARK(BM_PhysicsStepSpineWorld)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
