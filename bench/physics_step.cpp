// Cost of one 0.02 s physics step, with contact and trigger bookkeeping included.
#include <cmath>

#include <benchmark/benchmark.h>

#include "engine/physics/bullet_world.h"

namespace {

using namespace engine;
using namespace engine::physics;

constexpr float kStep = 0.02f;

void AddGround(BulletWorld& world) {
  ColliderDesc ground;
  ground.shape = ShapeDesc::Box({500, 0.5f, 500});
  ground.pose.position = {0, -0.5f, 0};
  world.AddCollider({}, ground);
}

// n boxes on a grid, resting on the ground 1.5 m apart.
std::vector<BodyId> AddBoxes(BulletWorld& world, int n) {
  std::vector<BodyId> bodies;
  int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  for (int i = 0; i < n; ++i) {
    BodyDesc desc;
    desc.pose.position = {(i % side) * 1.5f, 0.5f, (i / side) * 1.5f};
    BodyId id = world.CreateBody(desc);
    ColliderDesc box;
    box.shape = ShapeDesc::Box({0.5f, 0.5f, 0.5f});
    world.AddCollider(id, box);
    bodies.push_back(id);
  }
  return bodies;
}

// Every body is pushed each step, as the game pushes its helicopter, so none ever sleeps.
void BM_StepAwakeBodies(benchmark::State& state) {
  BulletWorld world;
  AddGround(world);
  std::vector<BodyId> bodies = AddBoxes(world, static_cast<int>(state.range(0)));
  auto push = [&] {
    for (BodyId b : bodies)
      world.AddForce(b, {0, 0.1f, 0});
  };
  for (int i = 0; i < 50; ++i)
    push(), world.Step(kStep);
  for (auto _ : state) {
    push();
    world.Step(kStep);
  }
  state.counters["bodies"] = static_cast<double>(bodies.size());
}
BENCHMARK(BM_StepAwakeBodies)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same boxes left alone: after settling they sleep.
void BM_StepRestingBodies(benchmark::State& state) {
  BulletWorld world;
  AddGround(world);
  AddBoxes(world, static_cast<int>(state.range(0)));
  for (int i = 0; i < 200; ++i)
    world.Step(kStep);
  for (auto _ : state)
    world.Step(kStep);
}
BENCHMARK(BM_StepRestingBodies)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One flying body with a wide range trigger over a field of static boxes and trigger zones,
// the shape of a flight over the city.
void BM_StepOneBodyOverStatics(benchmark::State& state) {
  BulletWorld world;
  AddGround(world);
  int n = static_cast<int>(state.range(0));
  int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  for (int i = 0; i < n; ++i) {
    ColliderDesc building;
    building.shape = ShapeDesc::Box({5, 10, 5});
    building.pose.position = {(i % side) * 30.0f - 15 * side, 10, (i / side) * 30.0f - 15 * side};
    building.isTrigger = i % 10 == 0;
    world.AddCollider({}, building);
  }
  BodyDesc desc;
  desc.pose.position = {0, 40, 0};
  desc.useGravity = false;
  BodyId heli = world.CreateBody(desc);
  ColliderDesc hull;
  hull.shape = ShapeDesc::Box({1.5f, 1.5f, 5});
  world.AddCollider(heli, hull);
  ColliderDesc range;
  range.shape = ShapeDesc::Sphere(60);
  range.isTrigger = true;
  world.AddCollider(heli, range);
  world.SetVelocity(heli, {20, 0, 7});
  for (auto _ : state) {
    world.AddForce(heli, {0, 1, 0});
    world.Step(kStep);
  }
}
BENCHMARK(BM_StepOneBodyOverStatics)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
