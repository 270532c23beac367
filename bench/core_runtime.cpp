// The engine runtime's per-frame costs: many components, a large Instantiate, many timers.
#include <benchmark/benchmark.h>

#include "engine/core/core.h"

namespace {

using namespace engine;

struct Empty : Component {
  RC_COMPONENT(Empty)
  void Update() override {}
  void LateUpdate() override {}
  void FixedUpdate() override {}
};
RC_REGISTER_COMPONENT(Empty);

struct Holder : Component {
  RC_COMPONENT(Holder)
  float a = 1, b = 2;
  Vector3 v{1, 2, 3};
  Ref<Transform> target;
  std::string label = "part";
  void Describe(Fields& f) override {
    f.Field("a", a);
    f.Field("b", b);
    f.Field("v", v);
    f.Field("target", target);
    f.Field("label", label);
    f.Method("Tick", &Holder::Tick);
  }
  void Tick() {}
};
RC_REGISTER_COMPONENT(Holder);

// A frame (one physics step included) over 10,000 components with empty handlers.
void BM_FrameTenThousandComponents(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < 1000; ++i) {
    GameObject* go = engine.Scene().CreateObject("o");
    for (int j = 0; j < 10; ++j)
      go->AddComponent<Empty>();
  }
  engine.Frame(0.02);
  for (auto _ : state)
    engine.Frame(0.02);
  state.counters["components"] = 10000;
}
BENCHMARK(BM_FrameTenThousandComponents)->Unit(benchmark::kMicrosecond);

// Instantiate of a 200-object tree (each object with a component holding a reference inside the
// tree), then its destruction at the end of the frame.
void BM_InstantiateTwoHundredObjects(benchmark::State& state) {
  Engine engine;
  World& store = engine.Templates();
  GameObject* root = store.CreateObject("tpl");
  std::vector<GameObject*> all{root};
  for (int i = 1; i < 200; ++i) {
    GameObject* parent = all[static_cast<std::size_t>(i / 4)];
    GameObject* go = store.CreateObject("part" + std::to_string(i), &parent->transform());
    all.push_back(go);
  }
  for (GameObject* go : all)
    go->AddComponent<Holder>()->target.Reset(&root->transform());
  for (auto _ : state) {
    GameObject* copy = engine.Scene().Instantiate(*root);
    benchmark::DoNotOptimize(copy);
    state.PauseTiming();
    DestroyImmediate(copy);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InstantiateTwoHundredObjects)->Unit(benchmark::kMicrosecond);

// A frame with 10,000 pending timers, none due.
void BM_FrameTenThousandTimers(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < 100; ++i) {
    GameObject* go = engine.Scene().CreateObject("o");
    Holder* h = go->AddComponent<Holder>();
    for (int j = 0; j < 100; ++j)
      h->Invoke("Tick", 1e6f + static_cast<float>(j));
  }
  engine.Frame(0.02);
  for (auto _ : state)
    engine.Frame(0.02);
  state.counters["timers"] = static_cast<double>(engine.Scene().Timers().Count());
}
BENCHMARK(BM_FrameTenThousandTimers)->Unit(benchmark::kMicrosecond);

}  // namespace
