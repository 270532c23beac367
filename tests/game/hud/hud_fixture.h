#pragma once
// A small flight for the HUD scripts: the mission hub with a flown helicopter (flight model and
// input bridge, no gravity) and a preference store of the test's own, stepped at a fixed frame.
// HUD pieces are built in code next to it, or the real HUD template is instantiated.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/scratch_folder.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/flight/chopper_controller.h"
#include "game/flight/helicopter.h"
#include "game/missions/mission_controller.h"

namespace hudtest {

using namespace engine;

class HudTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.02;

  HudTest() : prefs_("-prefs") {
    Prefs::SetFolder(prefs_.Path());
    Log::ClearMemory();
    GameObject* hub = engine.Scene().CreateObject("MissionController");
    missions = hub->AddComponent<game::MissionController>();
    heli = engine.Scene().CreateObject("belli47(Clone)");
    heli->transform().SetPosition({0, 20, 0});
    body = heli->AddComponent<Rigidbody>();
    body->useGravity = false;
    chopper = heli->AddComponent<game::ChopperController>();
    aircraft = heli->AddComponent<game::Helicopter>();
    missions->HelicopterInGame = heli;
    game::MissionController::Ingame = true;
  }
  ~HudTest() override {
    game::MissionController::Ingame = false;
    Prefs::Shutdown();
  }

  void Frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i)
      engine.Frame(dt);
  }

  GameObject* Child(GameObject* parent, const std::string& name) {
    return engine.Scene().CreateObject(name, parent ? &parent->transform() : nullptr);
  }
  // A UI object: a rectangle with an image.
  GameObject* Widget(GameObject* parent, const std::string& name) {
    GameObject* go = Child(parent, name);
    go->AddComponent<ui::RectTransform>();
    go->AddComponent<ui::Image>();
    return go;
  }
  // A bar: a slider of that range with nothing to draw.
  ui::Slider* MakeSlider(GameObject* parent, const std::string& name, float lo, float hi) {
    GameObject* go = Child(parent, name);
    go->AddComponent<ui::RectTransform>();
    auto* slider = go->AddComponent<ui::Slider>();
    slider->minValue = lo;
    slider->maxValue = hi;
    return slider;
  }

  Engine engine;
  game::MissionController* missions = nullptr;
  GameObject* heli = nullptr;
  Rigidbody* body = nullptr;
  game::ChopperController* chopper = nullptr;
  game::Helicopter* aircraft = nullptr;

 private:
  testing_support::ScratchFolder prefs_;
};

}  // namespace hudtest
