// The menu controller on a small scene: the turntable copy, a stored helicopter that is no
// longer in the list, a mission without a file, and the press-and-hold enlargement.
#include "engine/tween/tween.h"
#include "game/flight/chopper_controller.h"
#include "game/flight/rotor_manager.h"
#include "game/menu/mission_description_format.h"
#include "game/state/pref_keys.h"
#include "menu_fixture.h"

namespace menutest {
namespace {

TEST_F(MenuTest, AStoredHelicopterOutsideTheListShowsTheFirstOne) {
  for (int stored : {7, -1, 3}) {
    SCOPED_TRACE(stored);
    Prefs::SetInt(game::PrefKeys::kLastHelicopter, stored);
    if (!menu) BuildMenu();
    menu->GetLastHelicopter();
    ASSERT_TRUE(menu->LastSpawnedHelicopterInMenu);
    EXPECT_EQ(menu->LastSpawnedHelicopterInMenu->Name(), "belli47");
    EXPECT_EQ(Prefs::GetInt(game::PrefKeys::kLastHelicopter), 0) << "the shown one is stored";
  }
}

TEST_F(MenuTest, TheTurntableHoldsOneDisplayCopyTurnedToFaceTheCamera) {
  Prefs::SetInt(game::PrefKeys::kLastHelicopter, 1);
  BuildMenu();
  Frames(3);
  GameObject* copy = menu->LastSpawnedHelicopterInMenu.Get();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name(), "me24");
  EXPECT_EQ(copy->Tag(), "HelicopterStatic");
  EXPECT_EQ(copy->transform().Parent(), &pivot->transform());
  EXPECT_NEAR(copy->transform().Forward().z, -1, 1e-4) << "turned 180 degrees";
  EXPECT_EQ(missions->currentHelicopter.Get(), copy);

  // Two presses within the 0.15 s the copy waits for: only the second helicopter remains.
  auto* first = pivot->world().CreateObject("belli47")->AddComponent<ui::Button>();
  auto* second = pivot->world().CreateObject("ME24")->AddComponent<ui::Button>();
  menu->SelectHelicopter(first);
  Frames(3);
  menu->SelectHelicopter(second);
  Frames(20);
  int copies = 0;
  for (Transform* t : pivot->transform().Children()) {
    ++copies;
    EXPECT_EQ(t->gameObject().Name(), "me24");
  }
  EXPECT_EQ(copies, 1);
  EXPECT_EQ(Prefs::GetInt(game::PrefKeys::kLastHelicopter), 1);
}

TEST_F(MenuTest, AMissionWithoutAFileLeavesTheChoiceAsItWas) {
  BuildMenu();
  Frames(3);
  toggles[3]->SetIsOn(true);  // as a click does
  ASSERT_EQ(menu->idMission, 3);
  const std::string chosenFrom = missions->selectedMission.from_helipad;
  const int mode = missions->missionLevel;

  // The helicopter without mission files is shown: choosing its mission 5 finds no file.
  Prefs::SetInt(game::PrefKeys::kLastHelicopter, 2);
  menu->GetLastHelicopter();
  ASSERT_EQ(menu->LastSpawnedHelicopterInMenu->Name(), "ghost");
  toggles[5]->SetIsOn(true);
  EXPECT_EQ(menu->idMission, 3);
  EXPECT_EQ(menu->idMissionAux, 3);
  EXPECT_EQ(missions->selectedMission.from_helipad, chosenFrom);
  EXPECT_EQ(missions->missionLevel, mode);
  EXPECT_TRUE(toggles[3]->IsOn());
  EXPECT_FALSE(toggles[5]->IsOn());
  EXPECT_EQ(Prefs::GetString(game::PrefKeys::kLastMission), "mission_3");
  EXPECT_TRUE(Log::Contains("ghost_free_5 has no file"));

  // Play refuses to start a flight it has no mission record for.
  menu->Gamestart();
  EXPECT_FALSE(game::MissionController::Ingame);
}

TEST_F(MenuTest, TheDisplayCopyKeepsNoFlightPartsAndSpinsItsRotors) {
  BuildMenu();
  Frames(1);
  GameObject* copy = menu->LastSpawnedHelicopterInMenu.Get();
  ASSERT_NE(copy, nullptr);
  for (const char* part : {"ChopperController", "Helicopter", "ChopperHealth", "ExhaustGasses",
                           "Rigidbody", "BoxCollider"})
    EXPECT_EQ(copy->GetComponent(part), nullptr) << part;
  EXPECT_TRUE(copy->GetComponentsInChildren<game::RotorManager>(true).empty());
  EXPECT_EQ(copy->transform().Find("ThrottleController"), nullptr);
  EXPECT_TRUE(Log::Contains("apagando rotor"));
  Transform* mainRotor = copy->transform().Find("MainRotor");
  ASSERT_NE(mainRotor, nullptr);
  EXPECT_NE(mainRotor->Find("FrontRotor"), nullptr) << "the front part turns with the rotor";
  const Vector3 before = mainRotor->Right();
  Frames(6);
  // 1350 degrees per second: a tenth of a second turns it well away from where it was.
  EXPECT_GT(Vec::Angle(before, mainRotor->Right()), 20.0f);
}

TEST_F(MenuTest, HoldingAPressEnlargesThePanelAndReleasingShrinksIt) {
  BuildMenu();
  GameObject* plate = engine.Scene().CreateObject("Plate");
  menu->PanelToScale = plate->AddComponent<ui::RectTransform>();
  Frames(2);
  menu->HideClick(true);
  Frames(6);  // 0.1 s: too short to count as a hold
  EXPECT_FLOAT_EQ(plate->transform().LocalScale().x, 1);
  Frames(60);
  EXPECT_FLOAT_EQ(plate->transform().LocalScale().x, 3);
  EXPECT_FLOAT_EQ(plate->transform().LocalScale().z, 3);
  menu->HideClick(false);
  Frames(60);
  EXPECT_FLOAT_EQ(plate->transform().LocalScale().x, 1);

  // A short tap grows nothing.
  menu->HideClick(true);
  Frames(5);
  menu->HideClick(false);
  Frames(30);
  EXPECT_FLOAT_EQ(plate->transform().LocalScale().x, 1);
}

TEST(MissionDescription, FillsFiveStairStepLinesOfElevenLetters) {
  // Words of 6, 3, 6, 4, 3, 7 and 8 letters: 2, 2, 2 and 1 words, the fifth line empty.
  const std::string text =
      game::FormatMissionDescription("Rescue the victim from sea current drifting");
  EXPECT_EQ(text, "     Rescue the\n    victim from\n   sea current\n  drifting\n");
  struct Case {
    const char* description;
    const char* label;
  };
  for (const Case& c :
       {Case{"Alone", "Alone"}, Case{"", ""}, Case{"a b", "     a b\n   \n  \n \n"}}) {
    EXPECT_EQ(game::FormatMissionDescription(c.description), c.label) << c.description;
  }
  // A word too long for any line is left out rather than read past the lines.
  EXPECT_EQ(game::FillDescriptionLines({"go", "extraordinarily", "far"})[0], " go");
}

}  // namespace
}  // namespace menutest
