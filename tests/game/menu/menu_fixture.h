#pragma once
// A small menu scene: the mission hub, the menu controller with the real belli47 and me24
// templates and a template that has no mission files, the turntable with its pivot, and twenty
// mission toggles, with a preference store of the test's own, stepped at a fixed frame.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/scratch_folder.h"
#include "engine/ui/ui.h"
#include "game/menu/helicopter_menu_script.h"
#include "game/menu/menu_controller.h"
#include "game/missions/mission_controller.h"
#include "game/state/control_settings.h"

namespace menutest {

using namespace engine;

class MenuTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  MenuTest() : prefs_("-prefs") {
    Prefs::SetFolder(prefs_.Path());
    Log::ClearMemory();
    game::MissionController::Ingame = false;
    game::ControlSettings::Reload();
  }
  ~MenuTest() override {
    game::MissionController::Ingame = false;
    game::ControlSettings::Reload();
    Prefs::Shutdown();
  }

  // Builds the scene; call after setting the preferences a case starts from.
  void BuildMenu() {
    World& scene = engine.Scene();
    GameObject* hub = scene.CreateObject("MissionController");
    missions = hub->AddComponent<game::MissionController>();
    GameObject* pad = scene.CreateObject("Helipad00");
    missions->Helipads = {pad};
    GameObject* turntable = scene.CreateObject("HelicopterMenu");
    GameObject* carrier = scene.CreateObject("Carrier", &turntable->transform());
    pivot = scene.CreateObject("Pivot", &carrier->transform());
    turntable->AddComponent<game::HelicopterMenuScript>()->cubeHelicopter = pivot;

    GameObject* ghost = engine.Templates().CreateObject("ghost");
    GameObject* canvas = scene.CreateObject("MenuCanvas");
    GameObject* strip = scene.CreateObject("Scroll", &canvas->transform());
    strip->AddComponent<ui::ToggleGroup>()->allowSwitchOff = true;
    for (int i = 0; i < 20; ++i) {
      GameObject* slot = scene.CreateObject("Slot_" + std::to_string(i), &strip->transform());
      GameObject* card = scene.CreateObject("mission_" + std::to_string(i), &slot->transform());
      auto* toggle = card->AddComponent<ui::Toggle>();
      toggle->isOn = false;
      toggle->group = strip->GetComponent<ui::ToggleGroup>();
      toggle->onValueChanged.calls.push_back(
          {canvas, "MenuController", "OnMissionToggle", card->Name()});
      toggles.push_back(toggle);
    }
    menu = canvas->AddComponent<game::MenuController>();
    menu->missionController = missions;
    menu->TrueFlyHeli = {engine.Template("belli47"), engine.Template("me24"), ghost};
    missions->menuController = menu;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      engine.Frame(kFrame);
  }

  Engine engine;
  testing_support::ScratchFolder prefs_;
  game::MissionController* missions = nullptr;
  game::MenuController* menu = nullptr;
  GameObject* pivot = nullptr;
  std::vector<ui::Toggle*> toggles;
};

}  // namespace menutest
