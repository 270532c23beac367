// Per-frame costs of the motion modules: many running tweens, the sky's update, chase cameras.
#include <benchmark/benchmark.h>

#include "engine/character/chase_camera.h"
#include "engine/core/core.h"
#include "engine/sky/sky.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"

namespace {

using namespace engine;

// One tick of N tweens on N objects (moves, scales and punches, looping for ever).
void BM_TweenTick(benchmark::State& state) {
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    GameObject* go = engine.Scene().CreateObject("o");
    switch (i % 3) {
      case 0:
        Tween::Move(go, {1, 2, 3}, 2.0f).SetLoops(-1, LoopType::PingPong);
        break;
      case 1:
        Tween::Scale(go, {2, 2, 2}, 1.5f).SetEase(Ease::OutBack).SetLoops(-1);
        break;
      default:
        Tween::PunchScale(go, {1, 1, 1}, 1.0f).SetLoops(-1);
        break;
    }
  }
  TweenSystem& tweens = TweenSystem::Current();
  engine.Frame(1.0 / 60);
  for (auto _ : state)
    tweens.Tick(1.0 / 60, 1.0 / 60);
  state.counters["tweens"] = static_cast<double>(tweens.Count());
}
BENCHMARK(BM_TweenTick)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Making and finishing short tweens: the churn of a HUD that pulses and fades.
void BM_TweenChurn(benchmark::State& state) {
  Engine engine;
  GameObject* go = engine.Scene().CreateObject("o");
  for (auto _ : state) {
    for (int i = 0; i < 50; ++i)
      Tween::MoveX(go, 1, 0.01f).SetEase(Ease::InOutSine);
    engine.Frame(1.0 / 60);
    engine.Frame(1.0 / 60);
  }
}
BENCHMARK(BM_TweenChurn)->Unit(benchmark::kMicrosecond);

// The sky's model alone (the sky runs it once per frame).
void BM_SkyCompute(benchmark::State& state) {
  SkyInputs in;
  WeatherMix mix = WeatherMix::For(RainType::LightRain, CloudType::Broken, AtmosphereType::Storm);
  float hour = 0;
  for (auto _ : state) {
    in.Hour = hour;
    hour = hour >= 24 ? 0 : hour + 0.01f;
    benchmark::DoNotOptimize(SkyModel::Compute(in, mix));
  }
}
BENCHMARK(BM_SkyCompute);

// Chase cameras following moving targets, a frame each.
void BM_ChaseCameraFrame(benchmark::State& state) {
  Engine engine;
  std::vector<Transform*> targets;
  for (int i = 0; i < 100; ++i) {
    GameObject* t = engine.Scene().CreateObject("target");
    GameObject* cam = engine.Scene().CreateObject("cam");
    cam->AddComponent<ChaseCamera>()->target = &t->transform();
    targets.push_back(&t->transform());
  }
  for (auto _ : state) {
    for (Transform* t : targets)
      t->Translate({0, 0, 0.05f}, Space::World);
    engine.Frame(1.0 / 60);
  }
  state.counters["cameras"] = 100;
}
BENCHMARK(BM_ChaseCameraFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
