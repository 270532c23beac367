#pragma once
// A small flight scene for the pilot: physics and input, a ground slab, the mission hub with a
// start helipad, helicopters built in code with the flight components and a seat, and the
// pilot from the real template, stepped one physics step per frame.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/character/character_animator.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "game/aircraft/aircraft_info_helicopter.h"
#include "game/flight/calibration_manager.h"
#include "game/flight/chopper_controller.h"
#include "game/flight/chopper_health.h"
#include "game/flight/helicopter.h"
#include "game/menu/menu_controller.h"
#include "game/missions/mission_controller.h"
#include "game/pilot/player_interaction.h"
#include "game/pilot/ragdoll_controller.h"
#include "toolkit/device_platform.h"

namespace pilottest {

using namespace engine;
using game::ChopperController;
using game::PlayerInteraction;

class PilotTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.02;  // exactly one physics step per frame
  static constexpr int kHelicopterLayer = 8;
  // The ground stands 10 m up, as the world's helipads do: below 0 is off the map.
  static constexpr float kGround = 10;
  static Vector3 At(float x, float z, float above = 0) { return {x, kGround + above, z}; }

  PilotTest() {
    CurrentInput().Reset();
    engine.AddSystem(std::make_unique<InputSystem>());
    engine.AddSystem(std::make_unique<PhysicsSystem>());
    Log::ClearMemory();
    savedPlatform_ = toolkit::DevicePlatform::Running();
    toolkit::DevicePlatform::SetRunning(toolkit::RuntimePlatform::LinuxPlayer);
    game::CalibrationManager::ResetState();

    GameObject* ground = engine.Scene().CreateObject("Ground");
    ground->transform().SetPosition({0, kGround - 0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {400, 1, 400};

    GameObject* menuObject = engine.Scene().CreateObject("MenuCanvas");
    menu = menuObject->AddComponent<game::MenuController>();
    GameObject* pad = engine.Scene().CreateObject("Helipad00");
    spawnPoint = engine.Scene().CreateObject("PointToSpawnHuman", &pad->transform());
    spawnPoint->transform().SetLocalPosition(At(0, -14, 0.05f));
    GameObject* hub = engine.Scene().CreateObject("MissionController");
    missions = hub->AddComponent<game::MissionController>();
    missions->HelicopterLayer = 1 << kHelicopterLayer;
    missions->Helipads.emplace_back(pad);
    missions->menuController = menu;
  }
  ~PilotTest() override {
    toolkit::DevicePlatform::SetRunning(savedPlatform_);
    CurrentInput().Reset();
  }

  // A helicopter whose skids stand at `at`, with a seat, on the helicopter layer.
  GameObject* MakeHelicopter(const std::string& name, const Vector3& at) {
    GameObject* go = engine.Scene().CreateObject(name);
    go->SetTag("Helicopter");
    go->SetLayer(kHelicopterLayer);
    go->transform().SetPosition(at);
    auto* body = go->AddComponent<Rigidbody>();
    body->mass = 2550;
    auto* box = go->AddComponent<BoxCollider>();
    box->center = {0, 1, 0};
    box->size = {2, 2, 6};
    go->AddComponent<ChopperController>();
    go->AddComponent<game::Helicopter>();
    go->AddComponent<game::AircraftInfoHelicopter>();
    go->AddComponent<game::ChopperHealth>();
    GameObject* seat = engine.Scene().CreateObject("PilotPos", &go->transform());
    seat->transform().SetLocalPosition({-0.45f, 1.05f, 1.2f});
    return go;
  }

  // The flown helicopter, as the menu hands it over.
  GameObject* MakeFlownHelicopter(const Vector3& at) {
    GameObject* go = MakeHelicopter("belli47(Clone)", at);
    missions->HelicopterInGame = go;
    return go;
  }

  // The pilot from the real template, standing at `at`.
  PlayerInteraction* SpawnPilot(const Vector3& at) {
    GameObject* original = engine.Template("pilot");
    EXPECT_NE(original, nullptr) << "data/templates/pilot.json";
    if (!original) return nullptr;
    pilotObject = Instantiate(*original, at, Quat::Identity());
    missions->SpawnedChar = pilotObject;
    return pilotObject->GetComponent<PlayerInteraction>();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      engine.Frame(kFrame);
  }
  void Seconds(float s) { Step(static_cast<int>(s / kFrame + 0.5)); }
  void PressBoard() {
    CurrentInput().SetKey(KeyCode::E, true);
    Step();
    CurrentInput().SetKey(KeyCode::E, false);
    Step();
  }
  int CarState() const {
    return pilotObject->GetComponent<CharacterAnimator>()->GetInteger("CarState");
  }

  Engine engine;
  game::MenuController* menu = nullptr;
  game::MissionController* missions = nullptr;
  GameObject* spawnPoint = nullptr;
  GameObject* pilotObject = nullptr;

 private:
  toolkit::RuntimePlatform savedPlatform_ = toolkit::RuntimePlatform::LinuxPlayer;
};

}  // namespace pilottest
