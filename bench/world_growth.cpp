// How the game's frame grows with the world: the cruise of bench/flight (the main scene, the
// HUD, every system) with extra helicopters parked about the city, extra physics props (crates
// resting on the ground, each a rigid body with a box collider and a mesh), or extra looping
// particle emitters (40 particles each). The frame cost should rise by a fixed amount per item
// (us_per_item, from the difference to the cruise alone), not faster.
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/core.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "fixture/game_engine.h"

namespace {

using engine::Vector3;

enum class Item {
  Helicopter,
  Prop,
  Particles
};

struct World {
  fixture::GameEngine game;
  fixture::Cruise cruise;
  bool ok = false;
  std::string error;

  World(Item item, int count) {
    if (game.PlayScenarioFile("flight_cruise_start.json") != 0 || !cruise.Attach()) {
      error = "the flight did not start: " + game.Output();
      return;
    }
    engine::Engine& e = game.Engine();
    for (int i = 0; i < count; ++i) {
      // A grid about the harbour heliport, 12 m apart, clear of the flown helicopter.
      const Vector3 at{-200.0f + 12.0f * float(i % 16), 12.0f, 300.0f + 12.0f * float(i / 16)};
      switch (item) {
        case Item::Helicopter: {
          engine::GameObject* heli = e.Template("me24");
          if (!heli) {
            error = "no me24 template";
            return;
          }
          engine::Instantiate(*heli, at, engine::Quat::Identity());
          break;
        }
        case Item::Prop: {
          engine::GameObject* crate = e.Scene().CreateObject("Crate" + std::to_string(i));
          crate->transform().SetPosition(at);
          crate->AddComponent<engine::MeshFilter>()->SetMesh("Cube");
          crate->AddComponent<engine::MeshRenderer>();
          crate->AddComponent<engine::BoxCollider>();
          crate->AddComponent<engine::Rigidbody>()->mass = 20;
          break;
        }
        case Item::Particles: {
          engine::GameObject* smoke = e.Scene().CreateObject("Smoke" + std::to_string(i));
          smoke->transform().SetPosition(at);
          auto* ps = smoke->AddComponent<engine::ParticleSystem>();
          ps->emissionRate = 20;
          ps->startLifetime = 2;
          ps->maxParticles = 40;
          ps->startColor = {0.6f, 0.6f, 0.6f, 0.5f};
          break;
        }
      }
    }
    // Long enough for crates to settle and emitters to fill up.
    for (int i = 0; i < 60 * 5; ++i)
      Frame();
    ok = true;
  }
  void Frame() {
    cruise.Fly();
    game.Frame();
  }
};

void Grow(benchmark::State& state, Item item) {
  const int count = int(state.range(0));
  World world(item, count);
  if (!world.ok) {
    state.SkipWithError(world.error.c_str());
    return;
  }
  for (auto _ : state)
    world.Frame();
  state.counters["items"] = count;
  state.counters["objects"] = double(world.game.Engine().Scene().ObjectCount());
}

void BM_GrowHelicopters(benchmark::State& state) {
  Grow(state, Item::Helicopter);
}
void BM_GrowProps(benchmark::State& state) {
  Grow(state, Item::Prop);
}
void BM_GrowParticles(benchmark::State& state) {
  Grow(state, Item::Particles);
}
BENCHMARK(BM_GrowHelicopters)->Arg(0)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GrowProps)->Arg(0)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GrowParticles)->Arg(0)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
