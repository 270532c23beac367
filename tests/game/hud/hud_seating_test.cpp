// Seating the pilot at the start of a flight and the get-in / get-out buttons, with the real
// pilot and HUD templates.
#include "engine/ui/ui_system.h"
#include "game/hud/hud_canvas_script.h"
#include "game/pilot/pilot_fixture.h"

namespace pilottest {
namespace {

class SeatingTest : public PilotTest {
 protected:
  // The UI system is set up before a HUD is made, and the helicopter stands four units from where
  // the tests put the pilot.
  SeatingTest() {
    ui::UiSystem::Ensure(engine);
    heli = MakeFlownHelicopter(At(4, 0));
  }
  // Makes a copy of the template and links it with the mission controller in both directions
  // before the caller steps the engine. Returns null, with a failure noted, when there is no
  // template.
  game::HudCanvasScript* MakeHud() {
    GameObject* original = engine.Template("hud");
    EXPECT_NE(original, nullptr);
    if (!original) return nullptr;
    auto* hud = Instantiate(*original)->GetComponent<game::HudCanvasScript>();
    hud->missionController = missions;
    missions->hudCanvasScript = hud;
    return hud;
  }
  bool GetInShown(game::HudCanvasScript* hud) const {
    // Index 0 is the get-in button and index 1 the get-out button; the tests expect one shown and
    // the other hidden.
    return hud->EnterExitButton[0]->ActiveSelf();
  }
  bool GetOutShown(game::HudCanvasScript* hud) const {
    return hud->EnterExitButton[1]->ActiveSelf();
  }

  GameObject* heli = nullptr;
};

TEST_F(SeatingTest, ThePilotIsSeatedATenthOfASecondAfterTheHudStarts) {
  PlayerInteraction* pilot = SpawnPilot(At(0, 0, 0.05f));
  Step(10);  // standing on the ground
  game::HudCanvasScript* hud = MakeHud();
  ASSERT_TRUE(hud);
  Step(1);
  EXPECT_FALSE(pilot->InHelicopter);
  Seconds(0.12f);
  EXPECT_TRUE(pilot->InHelicopter);
  EXPECT_FALSE(GetInShown(hud));
  EXPECT_TRUE(GetOutShown(hud));
  EXPECT_FALSE(hud->IsInvoking("EnterOnStart")) << "seated: the repeat is over";
}

// The order is turned round here: the HUD runs for half a second without a pilot, so its repeated
// attempt must survive finding nobody.
TEST_F(SeatingTest, ThePilotWhoArrivesLateIsSeatedByTheNextAttempt) {
  game::HudCanvasScript* hud = MakeHud();
  Seconds(0.5f);
  EXPECT_TRUE(hud->IsInvoking("EnterOnStart")) << "no pilot yet: it keeps trying";
  PlayerInteraction* pilot = SpawnPilot(At(0, 0, 0.05f));
  Seconds(0.5f);
  EXPECT_TRUE(pilot->InHelicopter);
}

TEST_F(SeatingTest, TheButtonsTakeThePilotOutAndBackIn) {
  PlayerInteraction* pilot = SpawnPilot(At(0, 0, 0.05f));
  Step(10);
  game::HudCanvasScript* hud = MakeHud();
  Seconds(0.2f);
  ASSERT_TRUE(pilot->InHelicopter);

  hud->EnterAndExitVehicle();  // landed: he steps out on foot
  EXPECT_FALSE(pilot->InHelicopter);
  EXPECT_TRUE(GetInShown(hud));
  EXPECT_FALSE(GetOutShown(hud));
  // Half a second is several times the tenth after which the first test saw him seated, so a
  // repeat still running would have put him back.
  Seconds(0.5f);
  EXPECT_FALSE(pilot->InHelicopter) << "the start-up seating does not come back";

  hud->EnterAndExitVehicle();
  EXPECT_TRUE(pilot->InHelicopter);
  EXPECT_FALSE(GetInShown(hud));
  EXPECT_TRUE(GetOutShown(hud));
}

}  // namespace
}  // namespace pilottest
