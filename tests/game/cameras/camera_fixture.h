/*
 * Builds a complete scene for each test and offers helpers to step it, board the helicopter and
 * look up views. The constructor makes the mission hub first, then the helicopter that registers
 * itself there, then the rig, but it selects no view. Tests run one frame so that the rig starts,
 * then call Board, and only then select views or send input. Raw pointers lead into the scene held
 * by the engine member, and the fixture frees none of them. Input and the HUD click flag are
 * shared between tests, so they are reset on both construction and destruction.
 */
#pragma once
// A flight for the camera views: the mission hub with two helipads and a flown helicopter
// carrying the named anchors the views look for, and a rig built in code with every view kind
// in the game's order, attached to the helicopter as boarding attaches it. Stepped at a fixed
// frame with scripted input.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/cameras/camera_clear.h"
#include "game/cameras/camera_close_views.h"
#include "game/cameras/camera_cockpit.h"
#include "game/cameras/camera_fly_by.h"
#include "game/cameras/camera_manager.h"
#include "game/cameras/camera_orbit.h"
#include "game/cameras/camera_tower.h"
#include "game/cameras/mouse_look.h"
#include "game/cameras/qz_mouse_orbit.h"
#include "game/cameras/qz_smooth_look_at.h"
#include "game/flight/chopper_controller.h"
#include "game/flight/light_blinking.h"
#include "game/hud/hud_click_manager.h"
#include "game/missions/mission_controller.h"

namespace cameratest {

using namespace engine;

// The values index the views array and are also the numbers passed to setMainCameraToCameraIndex.
// BuildRig fills the rig's order from that array, so a new entry needs a larger array, an object
// in BuildRig and an update to the loops that count to 9.
enum View {
  kCockpit,
  kChase,
  kClear,
  kFlyBy,
  kTower,
  kGear,
  kRudder,
  kExhaust,
  kTop
};

class CameraTest : public ::testing::Test {
 protected:
  // Frame counts in the tests stand for time: 30 frames are 0.5 s and 125 are just over 2 s.
  static constexpr double kFrame = 1.0 / 60;
  // All layers except number 9. The cockpit view is expected to put this mask on the camera, and
  // the outside views -1, which is every layer.
  static constexpr int kWithoutPilot = ~(1 << 9);

  CameraTest() {
    CurrentInput().Reset();
    engine.AddSystem(std::make_unique<InputSystem>());
    // Log::Contains then finds only lines written since this test began.
    Log::ClearMemory();
    game::HUDClickManager::clickOutsideUI = false;
    GameObject* hub = engine.Scene().CreateObject("MissionController");
    missions = hub->AddComponent<game::MissionController>();
    glass = std::make_shared<render::Material>("glass");
    missions->GlassMat = glass;
    for (const Vector3& at : {Vector3{100, 10, 0}, Vector3{-100, 10, 0}}) {
      GameObject* pad = engine.Scene().CreateObject("Helipad" + std::to_string(pads++));
      pad->transform().SetPosition(at);
      missions->Helipads.emplace_back(pad);
    }
    // The hub must exist by now, because BuildHelicopter writes through the missions pointer.
    BuildHelicopter("belli47(Clone)");
    BuildRig();
  }
  ~CameraTest() override {
    CurrentInput().Reset();
    game::HUDClickManager::clickOutsideUI = false;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      engine.Frame(kFrame);
  }

  // Without a parent the object is a root, so the local position given is also its world position.
  GameObject* Child(GameObject* parent, const std::string& name, const Vector3& at = {}) {
    GameObject* go = engine.Scene().CreateObject(name, parent ? &parent->transform() : nullptr);
    go->transform().SetLocalPosition(at);
    return go;
  }

  // The anchors of the game's helicopters, at belli47's places, and a body to hide.
  void BuildHelicopter(const std::string& name) {
    heli = engine.Scene().CreateObject(name);
    heli->transform().SetPosition({0, 20, 0});
    chopper = heli->AddComponent<game::ChopperController>();
    chopper->CameraPoint = Child(heli, "CameraPoint", {0, 1.9f, 0.2f});
    Child(heli, "PivotHead", {-0.45f, 1.9f, 1.7f});
    Child(Child(heli, "Model"), "CG", {0, 1.2f, 0.3f});
    Child(heli, "Exhausts", {0, 2.35f, -1.2f});
    GameObject* lights = Child(heli, "HELICOPTER_LIGHTS");
    // std::pair deduces both names as const char*, so the three entries share one type although
    // the strings differ in length.
    for (auto [light, at] : {std::pair{"RED_LIGHT", Vector3{-1, 1.5f, 0.6f}},
                             std::pair{"BEACON_BOTTOM", Vector3{0, 0.58f, 0.1f}},
                             std::pair{"BEACON_RUDDER", Vector3{0, 2.55f, -5.75f}}})
      Child(lights, light, at)->AddComponent<game::LightBlinking>();
    body = Child(heli, "Fuselage")->AddComponent<MeshRenderer>();
    // Disabled before any view runs, so a test can tell a view that restores what it hid from one
    // that simply enables every renderer.
    hiddenAlready = Child(heli, "Hidden")->AddComponent<MeshRenderer>();
    hiddenAlready->SetEnabled(false);
    missions->Chopper = chopper;
    missions->HelicopterInGame = heli;
  }

  void BuildRig() {
    rigObject = engine.Scene().CreateObject("camera_rig(Clone)");
    rig = rigObject->AddComponent<game::CameraManager>();
    camera = Child(rigObject, "MainCamera")->AddComponent<Camera>();
    camera->fieldOfView = 60;
    rig->mainCamera = camera;
    rig->WithoutPilot = kWithoutPilot;
    // The view the rig picks for itself on its first frame, and the one Board shows.
    rig->indexCamera = kChase;
    views[kCockpit] = Child(rigObject, "Cockpit");
    views[kCockpit]->AddComponent<game::CameraCockpit>();
    views[kChase] = Child(rigObject, "Chase");
    views[kChase]->AddComponent<game::CameraOrbit>();
    orbit = views[kChase]->AddComponent<game::QZMouseOrbit>();
    views[kClear] = Child(rigObject, "Clear");
    views[kClear]->AddComponent<game::CameraClear>();
    look = views[kClear]->AddComponent<game::MouseLook>();
    views[kFlyBy] = Child(rigObject, "FlyBy");
    flyBy = views[kFlyBy]->AddComponent<game::CameraFlyBy>();
    views[kTower] = Child(rigObject, "Tower");
    tower = views[kTower]->AddComponent<game::CameraTower>();
    views[kTower]->AddComponent<game::QZSmoothLookAt>();
    views[kGear] = Child(rigObject, "Gear");
    views[kGear]->AddComponent<game::CameraGear>();
    views[kRudder] = Child(rigObject, "Rudder");
    views[kRudder]->AddComponent<game::CameraRudder>();
    views[kExhaust] = Child(rigObject, "Exhaust");
    views[kExhaust]->AddComponent<game::CameraTurbine>();
    views[kTop] = Child(rigObject, "Top");
    views[kTop]->AddComponent<game::CameraWing>();
    for (GameObject* view : views)
      rig->order.emplace_back(view);
  }

  // Boarding: the rig rides on the helicopter and its views look at it.
  void Board() {
    // Parenting without keeping the world pose and then clearing the local one puts the rig's
    // origin exactly on the helicopter's, whatever its position and heading.
    rigObject->transform().SetParent(&heli->transform(), false);
    rigObject->transform().SetLocalPosition({});
    rigObject->transform().SetLocalRotation(Quat::Identity());
    // The 14 becomes the chase distance: the wheel test expects CameraZOffset to go from 14 to 14
    // * 0.8.
    rig->AttachTo(*chopper, 14);
    rig->ShowCurrentView(true);
  }

  Transform& ViewOf(View v) { return views[v]->transform(); }
  float Glass() const { return glass->GetFloat("_GlassTransparency"); }

  // Declared first, so it is built before the other members and destroyed after them, once the
  // destructor body has reset the input.
  Engine engine;
  game::MissionController* missions = nullptr;
  std::shared_ptr<render::Material> glass;
  GameObject* heli = nullptr;
  game::ChopperController* chopper = nullptr;
  MeshRenderer* body = nullptr;
  MeshRenderer* hiddenAlready = nullptr;
  GameObject* rigObject = nullptr;
  game::CameraManager* rig = nullptr;
  Camera* camera = nullptr;
  GameObject* views[9] = {};
  game::QZMouseOrbit* orbit = nullptr;
  game::MouseLook* look = nullptr;
  game::CameraFlyBy* flyBy = nullptr;
  game::CameraTower* tower = nullptr;
  int pads = 0;
};

}  // namespace cameratest
