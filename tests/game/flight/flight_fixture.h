#pragma once
// A small world for flight tests: an engine with physics, a ground slab and a helicopter built
// in code with the flight components, stepped one physics step per frame.
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "game/flight/chopper_controller.h"
#include "game/flight/helicopter.h"

namespace flighttest {

using namespace engine;
using game::ChopperController;
using game::Helicopter;

class FlightTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;
  static constexpr float kMass = 2550;

  FlightTest() {
    engine.AddSystem(std::make_unique<PhysicsSystem>());
    Log::ClearMemory();
  }

  // A 40 m slab whose top is at y = 0.
  GameObject* MakeGround() {
    GameObject* ground = engine.Scene().CreateObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {40, 1, 40};
    return ground;
  }

  // A helicopter whose skids (the bottom of its 2 m box) are at `position`.
  GameObject* MakeHelicopter(const Vector3& position, bool withBridge = true) {
    GameObject* go = engine.Scene().CreateObject("belli47");
    go->SetTag("Helicopter");
    go->transform().SetPosition(position);
    body = go->AddComponent<Rigidbody>();
    body->mass = kMass;
    body->drag = 0;
    body->angularDrag = 0;
    auto* box = go->AddComponent<BoxCollider>();
    box->center = {0, 1, 0};
    box->size = {2, 2, 6};
    chopper = go->AddComponent<ChopperController>();
    if (withBridge) bridge = go->AddComponent<Helicopter>();
    return go;
  }

  Transform& transform() { return chopper->transform(); }

  // One frame of exactly one physics step: the step runs before the frame's Update.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      engine.Frame(kStep);
  }

  // The engine running with the rotor spun up, so the throttle is taken as set.
  void RunEngineAt(float throttle) {
    chopper->engineRunning = true;
    chopper->PropellerRPM = 100;
    chopper->motorInput = chopper->motorInputNext = throttle;
  }

  Engine engine;
  Rigidbody* body = nullptr;
  ChopperController* chopper = nullptr;
  Helicopter* bridge = nullptr;
};

}  // namespace flighttest
