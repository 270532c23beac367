// The game's own frame in a steady flight: the main scene, belli47 started by the scenario
// tests/scenarios/flight_cruise_start.json and held in a cruise over the city, every system
// the game runs headless (input, physics, tweens, UI with the HUD, audio), as `rotorcity sim`
// runs it. Budgets: a frame at most 0.10 ms (a headless flight 160 times real time), the UI
// pass of the HUD at most 0.04 ms when nothing in it changed, and no allocation per frame.
#include <execinfo.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include "engine/core/core.h"
#include "engine/ui/ui_system.h"
#include "fixture/game_engine.h"

// Every allocation of the program, counted so a benchmark can report those made per frame.
// ROTORCITY_BENCH_ALLOC_TRACE=N prints the call stacks of the first N allocations made inside
// the measured frames (resolve the addresses with addr2line -Cfe bench_flight).
namespace {
std::atomic<long long> g_allocations{0};
bool g_tracing = false;
int g_traceLeft = 0;

void TraceAllocation() {
  if (!g_tracing || g_traceLeft <= 0) return;
  g_tracing = false;  // backtrace allocates on its first call
  --g_traceLeft;
  void* frames[24];
  const int n = ::backtrace(frames, 24);
  std::fprintf(stderr, "allocation in a frame:\n");
  ::backtrace_symbols_fd(frames, n, 2);
  g_tracing = true;
}

// Starts tracing for the measured loop, when asked.
void BeginTrace() {
  const char* n = std::getenv("ROTORCITY_BENCH_ALLOC_TRACE");
  g_traceLeft = n ? std::atoi(n) : 0;
  g_tracing = g_traceLeft > 0;
}
void EndTrace() {
  g_tracing = false;
}
}  // namespace

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  TraceAllocation();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  const std::size_t a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return operator new(size, align);
}
// These replace the library's own pair, so memory from operator new above is malloc's to free;
// GCC cannot see that and warns at every inlined delete.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}

namespace {

using Clock = std::chrono::steady_clock;

// Wall time inside the physics system's steps, from two hooks around it.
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

// The flight started and climbed out to its cruise before anything is measured.
struct Flight {
  fixture::GameEngine game;
  fixture::Cruise cruise;
  StepClock clock;
  std::size_t objects = 0;
  bool ok = false;
  std::string error;

  Flight() {
    game.Engine().AddSystem(std::make_unique<StepStart>(clock));
    game.Engine().AddSystem(std::make_unique<StepEnd>(clock));
    if (game.PlayScenarioFile("flight_cruise_start.json") != 0 || !cruise.Attach()) {
      error = "the flight did not start: " + game.Output();
      return;
    }
    objects = game.Engine().Scene().ObjectCount();
    for (int i = 0; i < 60 * 20; ++i)
      Frame();
    ok = true;
  }
  void Frame() {
    cruise.Fly();
    game.Frame();
  }
  void Report(benchmark::State& state) {
    state.counters["objects"] = double(objects);
    // The flight creates nothing that lingers: the scene holds as many objects at the end.
    state.counters["objects_end"] = double(game.Engine().Scene().ObjectCount());
    state.counters["altitude_m"] = cruise.Altitude();
    state.counters["speed_ms"] = cruise.Speed();
  }
};

// Whole frames at 60 per simulated second.
void BM_FlightFrame(benchmark::State& state) {
  Flight flight;
  if (!flight.ok) {
    state.SkipWithError(flight.error.c_str());
    return;
  }
  flight.clock = {};
  const long long allocationsBefore = g_allocations.load();
  BeginTrace();
  for (auto _ : state)
    flight.Frame();
  EndTrace();
  const double frames = double(state.iterations());
  state.counters["allocs_per_frame"] = double(g_allocations.load() - allocationsBefore) / frames;
  state.counters["sim_s_per_wall_s"] =
      benchmark::Counter(frames / 60.0, benchmark::Counter::kIsRate);
  state.counters["physics_step_us"] =
      flight.clock.steps ? flight.clock.seconds / double(flight.clock.steps) * 1e6 : 0;
  flight.Report(state);
}
BENCHMARK(BM_FlightFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// The UI system's pass of a frame (layout of the HUD and every other canvas, fades) over the
// cruise's HUD, with nothing changed since the last pass.
void BM_FlightUiPass(benchmark::State& state) {
  Flight flight;
  if (!flight.ok) {
    state.SkipWithError(flight.error.c_str());
    return;
  }
  engine::ui::UiSystem* ui = engine::ui::UiSystem::Find();
  const long long allocationsBefore = g_allocations.load();
  for (auto _ : state)
    ui->Render();
  state.counters["allocs_per_pass"] =
      double(g_allocations.load() - allocationsBefore) / double(state.iterations());
  state.counters["drawn_widgets"] = double(ui->Walk().Entries().size());
  flight.Report(state);
}
BENCHMARK(BM_FlightUiPass)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// Only the physics system's step of that world, one step per frame of 0.02 s.
void BM_FlightPhysicsStep(benchmark::State& state) {
  Flight flight;
  if (!flight.ok) {
    state.SkipWithError(flight.error.c_str());
    return;
  }
  for (auto _ : state) {
    const double before = flight.clock.seconds;
    flight.cruise.Fly();
    flight.game.Frame(0.02);
    state.SetIterationTime(flight.clock.seconds - before);
  }
  flight.Report(state);
}
BENCHMARK(BM_FlightPhysicsStep)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
