// Cost of one engine physics step with components: taking Transform and field changes, the
// simulation step, writing poses back and sending contacts.
#include <cmath>

#include <benchmark/benchmark.h>

#include "engine/core/core.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"

namespace {

using namespace engine;

// The game's habit: the helicopter's own script turns its Transform and pushes it every step.
class Flyer final : public Component {
  RC_COMPONENT(Flyer)

 protected:
  void FixedUpdate() override {
    transform().Rotate(Vector3{0, 0.5f, 0});
    GetComponent<Rigidbody>()->AddRelativeForce({0, 1200 * 9.81f, 0});
  }
};

// A city of static buildings (every tenth a trigger zone) and one flying body with a hull, two
// skids and a wide range trigger.
void BuildCity(World& scene, int buildings) {
  GameObject* ground = scene.CreateObject("Ground");
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->size = {9000, 1, 9000};
  int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(buildings))));
  for (int i = 0; i < buildings; ++i) {
    GameObject* b = scene.CreateObject("Building");
    b->transform().SetPosition(
        {(i % side) * 40.0f - 20 * side, 15, (i / side) * 40.0f - 20 * side});
    auto* box = b->AddComponent<BoxCollider>();
    box->size = {12, 30, 12};
    box->isTrigger = i % 10 == 0;
  }
  GameObject* heli = scene.CreateObject("Heli");
  heli->transform().SetPosition({5, 60, 5});
  auto* body = heli->AddComponent<Rigidbody>();
  body->mass = 1200;
  body->drag = 0.5f;
  heli->AddComponent<BoxCollider>()->size = {2.5f, 2.5f, 9};
  for (float x : {-1.2f, 1.2f}) {
    GameObject* skid = scene.CreateObject("Skid", &heli->transform());
    skid->transform().SetLocalPosition({x, -1.5f, 0});
    skid->AddComponent<BoxCollider>()->size = {0.2f, 0.2f, 3};
  }
  GameObject* range = scene.CreateObject("Range", &heli->transform());
  auto* sphere = range->AddComponent<SphereCollider>();
  sphere->radius = 80;
  sphere->isTrigger = true;
  heli->AddComponent<Flyer>();
  body->SetVelocity({15, 0, 10});
}

void BM_EngineStepOverCity(benchmark::State& state) {
  Engine engine;
  auto* physics = engine.AddSystem(std::make_unique<PhysicsSystem>());
  BuildCity(engine.Scene(), static_cast<int>(state.range(0)));
  engine.Frame(0.02);
  for (auto _ : state)
    engine.Frame(0.02);
  state.counters["colliders"] = static_cast<double>(state.range(0) + 4);
  (void)physics;
}
BENCHMARK(BM_EngineStepOverCity)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The parts of that step: taking changes, and the simulation step with its contact diff.
void BM_SyncOverCity(benchmark::State& state) {
  Engine engine;
  auto* physics = engine.AddSystem(std::make_unique<PhysicsSystem>());
  BuildCity(engine.Scene(), static_cast<int>(state.range(0)));
  engine.Frame(0.02);
  for (auto _ : state)
    physics->SyncTransforms();
}
BENCHMARK(BM_SyncOverCity)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_SimulationStepOverCity(benchmark::State& state) {
  Engine engine;
  auto* physics = engine.AddSystem(std::make_unique<PhysicsSystem>());
  BuildCity(engine.Scene(), static_cast<int>(state.range(0)));
  engine.Frame(0.02);
  for (auto _ : state)
    physics->Simulation().Step(0.02f);
}
BENCHMARK(BM_SimulationStepOverCity)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Many crates resting on the ground, each heard by its ground contact every step.
void BM_EngineStepRestingCrates(benchmark::State& state) {
  Engine engine;
  engine.AddSystem(std::make_unique<PhysicsSystem>());
  GameObject* ground = engine.Scene().CreateObject("Ground");
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->size = {1000, 1, 1000};
  int n = static_cast<int>(state.range(0));
  int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  for (int i = 0; i < n; ++i) {
    GameObject* c = engine.Scene().CreateObject("Crate");
    c->transform().SetPosition({(i % side) * 1.5f, 0.5f, (i / side) * 1.5f});
    c->AddComponent<BoxCollider>();
    c->AddComponent<Rigidbody>();
  }
  for (int i = 0; i < 200; ++i)
    engine.Frame(0.02);
  for (auto _ : state)
    engine.Frame(0.02);
}
BENCHMARK(BM_EngineStepRestingCrates)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
