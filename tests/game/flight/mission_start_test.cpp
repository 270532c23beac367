// The flight start-up of the main scene's MissionController on a small scene built here: a
// helipad, point lists, HUD, pilot and camera-rig templates, and a flown helicopter.
#include <gtest/gtest.h>

#include "engine/character/chase_camera.h"
#include "engine/core/core.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/scratch_folder.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "game/aircraft/aircraft_info_helicopter.h"
#include "game/cameras/camera_manager.h"
#include "game/flight/chopper_controller.h"
#include "game/flight/joystick.h"
#include "game/hud/hud_canvas_script.h"
#include "game/hud/hud_widgets.h"
#include "game/menu/menu_controller.h"
#include "game/missions/mission_controller.h"
#include "game/pilot/player_interaction.h"
#include "game/state/mission_modes.h"
#include "game/state/mission_state.h"

namespace flighttest {
namespace {

using namespace engine;
using namespace game;

// Each test gets a new fixture with its own engine, templates and scene. GameStart is left to the
// test, which first sets missionLevel or FreeFly, so one scene serves missions, free flight and
// the menu.
class MissionStartTest : public ::testing::Test {
 protected:
  // The order matters: BuildScene hands the template pointers to the MissionController and the
  // menu, so BuildTemplates has to fill them first.
  MissionStartTest() {
    engine.AddSystem(std::make_unique<PhysicsSystem>());
    Prefs::SetFolder(folder.Path());
    Log::ClearMemory();
    // Ingame is static and outlives the fixture, so it is cleared both here and in the destructor;
    // a flight started by one test would otherwise still count as running in the next.
    MissionController::Ingame = false;
    BuildTemplates();
    BuildScene();
  }
  // The body runs before the members are destroyed, so Prefs is shut down while its scratch folder
  // object still exists.
  ~MissionStartTest() override {
    MissionController::Ingame = false;
    Prefs::Shutdown();
  }

  // The child is created in its parent's own world, so the same helper serves both the template
  // store and the scene. The position is local to the parent.
  GameObject* Child(GameObject* parent, const std::string& name, Vector3 at = {0, 0, 0}) {
    GameObject* go = parent->world().CreateObject(name, &parent->transform());
    go->transform().SetLocalPosition(at);
    return go;
  }

  // Names and nesting are part of the set-up: the tests find HUD parts by paths such as
  // "PauseMenu/Map/objetivo", so renaming a child here means changing those paths too.
  void BuildTemplates() {
    World& store = engine.Templates();
    hudTemplate = store.CreateObject("hud");
    auto* script = hudTemplate->AddComponent<HudCanvasScript>();
    GameObject* instruments = Child(hudTemplate, "Instruments");
    GameObject* sliderGroup = Child(instruments, "SliderDistance");
    GameObject* slider = Child(sliderGroup, "Slider");
    slider->AddComponent<HudSlider>();
    script->distanceSlider = slider;
    script->objetivoSlider = Child(sliderGroup, "objetivo");
    script->instruments = instruments;
    script->AngularInst = &Child(instruments, "AngularInst")->transform();
    script->btnLaser = Child(hudTemplate, "BtnLaser");
    // Starts hidden, so the laser test sees the button shown only if GameStart turned it on.
    script->btnLaser->SetActive(false);
    Child(hudTemplate, "Bottom");
    Child(hudTemplate, "Top");
    Child(hudTemplate, "PanelPlayingWithChar");  // no "BtnMissil" on this HUD
    GameObject* pause = Child(hudTemplate, "PauseMenu");
    Child(Child(pause, "Map"), "objetivo");
    GameObject* manche = Child(hudTemplate, "Manche");
    Child(manche, "Knob")->AddComponent<Joystick>();
    // Also starts hidden: a visible stick in the free-flight test therefore comes from the control
    // setting and not from the template.
    manche->SetActive(false);
    script->Manche = manche;

    pilotTemplate = store.CreateObject("pilot");
    pilotTemplate->SetTag("Player");
    pilotTemplate->AddComponent<PlayerInteraction>();

    rigTemplate = store.CreateObject("camera_rig");
    // A place far from the helipad, so a rig left where its template stands cannot pass the check
    // for standing behind the pilot.
    rigTemplate->transform().SetPosition({5, 6, 7});
    auto* rig = rigTemplate->AddComponent<CameraManager>();
    GameObject* lens = store.CreateObject("MainCamera", &rigTemplate->transform());
    rig->mainCamera = lens->AddComponent<Camera>();
    lens->AddComponent<ChaseCamera>()->SetEnabled(false);

    secretTemplate = store.CreateObject("me24");
    // There is no ground in this scene, so with gravity the secret helicopter would fall until it
    // is made kinematic.
    secretTemplate->AddComponent<Rigidbody>()->useGravity = false;
  }

  void BuildScene() {
    World& scene = engine.Scene();
    GameObject* pad = scene.CreateObject("Helipad00");
    pad->transform().SetPosition({100, 10.3f, 200});
    pad->transform().SetRotation(Quat::Euler(0, 90, 0));
    // The pad is turned 90 degrees about y, which takes its local -z to world -x: 14 m behind the
    // pad centre is (86, 10.3, 200). A spawn that ignored the pad's rotation would miss this
    // point.
    spawn = Child(pad, "PointToSpawnHuman", {0, 0, -14});

    GameObject* hub = scene.CreateObject("MissionController");
    missions = hub->AddComponent<MissionController>();
    GameObject* menuObject = scene.CreateObject("MenuCanvas");
    menu = menuObject->AddComponent<MenuController>();
    menu->TrueFlyHeli = {secretTemplate};
    menu->missionController = missions;
    missions->menuController = menu;
    missions->Helipads = {pad};
    // Every point has its own coordinates, so a wrong list or index shows up as a wrong
    // finalpointDist. Water points lie at x = -500 and -600, land points at x = 300 and 400.
    for (int i = 0; i < 2; ++i) {
      GameObject* water = scene.CreateObject("Water" + std::to_string(i));
      water->transform().SetPosition({-500.0f - i * 100, 8.5f, -900});
      missions->WaterPoints.push_back(water);
      GameObject* land = scene.CreateObject("Land" + std::to_string(i));
      land->transform().SetPosition({300.0f + i * 100, 10, 900});
      missions->RescuePoints.push_back(land);
    }
    missions->hudCanvas = hudTemplate;
    missions->CharacterToSpawn = pilotTemplate;
    missions->camerasTemplate = rigTemplate;
    GameObject* secretSpot = scene.CreateObject("SecretSpot");
    secretSpot->transform().SetPosition({-3000, 10.3f, 2000});
    missions->PointToSpawnSecretHelicopter = &secretSpot->transform();
    missions->MissionObjects = scene.CreateObject("MissionObjects");
    missions->arrowInGameImg = scene.CreateObject("ArrowInGame");

    heli = scene.CreateObject("belli47(Clone)");
    heli->transform().SetPosition({100, 11, 200});
    body = heli->AddComponent<Rigidbody>();
    // Nothing in the scene could hold the helicopter up, and the distance checks count on it
    // staying at its start.
    body->useGravity = false;
    chopper = heli->AddComponent<ChopperController>();
    info = heli->AddComponent<AircraftInfoHelicopter>();
    // Three figures of the same name are the fewest that tell "the first and the last are removed"
    // from "all but one end are removed": the survivor must be the middle one.
    for (int i = 0; i < 3; ++i)
      figures.push_back(Child(heli, "pilotoHigh"));
    missions->HelicopterInGame = heli;
  }

  // At the default step 50 frames make one second, so the waits of 100 and 110 frames below are 2
  // s and 2.2 s.
  void Frames(int n, double dt = 0.02) {
    for (int i = 0; i < n; ++i)
      engine.Frame(dt);
  }
  HudCanvasScript* Hud() const { return missions->hudCanvasScript.Get(); }
  // Searches the HUD in use, not the template, and gives null for an unknown path. The callers
  // dereference the result at once, so the path must match the names set in BuildTemplates.
  GameObject* HudChild(const char* path) const {
    Transform* t = missions->hud->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }

  // Declared before the engine on purpose: members are destroyed in reverse order, so the engine
  // and its objects go before the folder does.
  testing_support::ScratchFolder folder;
  Engine engine;
  GameObject *hudTemplate = nullptr, *pilotTemplate = nullptr, *rigTemplate = nullptr,
             *secretTemplate = nullptr;
  GameObject *spawn = nullptr, *heli = nullptr;
  // After a mission start only figures[1] is still a child of the helicopter, so the other two
  // pointers must not be followed then.
  std::vector<GameObject*> figures;
  MissionController* missions = nullptr;
  MenuController* menu = nullptr;
  Rigidbody* body = nullptr;
  ChopperController* chopper = nullptr;
  AircraftInfoHelicopter* info = nullptr;
};

// Checks the start in three stages: what GameStart sets before any frame runs, what has changed
// two frames later, and what holds after two more seconds. Running frames earlier would mix the
// stages, because the pilot is seated in between.
TEST_F(MissionStartTest, MissionStartBringsUpTheFlight) {
  missions->missionLevel = static_cast<int>(MissionModes::FilmTornado);
  missions->missionIdFinal = 2;  // past the two water points: the first land point
  missions->GameStart();

  EXPECT_TRUE(MissionController::Ingame);
  ASSERT_TRUE(missions->hud);
  ASSERT_TRUE(Hud());
  EXPECT_EQ(Hud()->missionController.Get(), missions);
  EXPECT_EQ(missions->Chopper.Get(), chopper);
  EXPECT_EQ(missions->heliRigid.Get(), body);
  EXPECT_EQ(missions->finalpointDist, (Vector3{300, 10, 900}));
  // The full distance is measured from the helicopter and not from the pilot: offsets of 200, 1
  // and 700 m give about 728 m.
  EXPECT_NEAR(missions->distanceFinal, Vec::Distance({100, 11, 200}, {300, 10, 900}), 1e-3);

  ASSERT_TRUE(missions->SpawnedChar);
  EXPECT_LT(
      Vec::Distance(missions->SpawnedChar->transform().Position(), spawn->transform().Position()),
      1e-4);
  ASSERT_TRUE(missions->InstantiatedCam);
  EXPECT_EQ(missions->cameraToShake, missions->InstantiatedCam);
  // The rig belongs 3 m behind the spawn point along that point's own forward axis. Forward is
  // world +x here, so the expected place is (83, 10.3, 200).
  const Vector3 behind = spawn->transform().Position() - spawn->transform().Forward() * 3.0f;
  EXPECT_LT(Vec::Distance(missions->InstantiatedCam->transform().Position(), behind), 1e-3);
  EXPECT_EQ(missions->InstantiatedCam->GetComponentInChildren<ChaseCamera>(true)->target.Get(),
            &missions->SpawnedChar->transform());
  ASSERT_TRUE(missions->SecretChopperSpawned);
  EXPECT_EQ(missions->SecretChopperSpawned->transform().Position(), (Vector3{-3000, 10.3f, 2000}));

  Frames(2);
  // The first and the last cockpit figure go; the walking pilot replaces one of them.
  EXPECT_EQ(figures.size(), 3u);
  EXPECT_EQ(heli->transform().ChildCount(), 1);
  EXPECT_EQ(heli->transform().GetChild(0), &figures[1]->transform());

  // Two frames on, the HUD groups of flying are hidden while the pilot is on foot.
  ASSERT_EQ(missions->DisabledComponents.size(), 5u);
  EXPECT_FALSE(missions->DisabledComponents[0]->ActiveSelf());  // Instruments
  EXPECT_FALSE(missions->DisabledComponents[1]->ActiveSelf());  // Bottom
  EXPECT_FALSE(missions->DisabledComponents[2]->ActiveSelf());  // Top
  EXPECT_FALSE(missions->DisabledComponents[3]) << "this HUD has no BtnMissil";
  EXPECT_TRUE(missions->DisabledComponents[4]->ActiveSelf());
  EXPECT_FALSE(missions->arrowInGameImg->ActiveSelf());

  EXPECT_FALSE(body->isKinematic);
  Frames(
      100);  // 2 s: the HUD has seated the pilot, so only the parked secret helicopter holds still
  EXPECT_TRUE(missions->SpawnedChar->GetComponent<PlayerInteraction>()->InHelicopter);
  EXPECT_FALSE(body->isKinematic);
  EXPECT_TRUE(missions->SecretChopperSpawned->GetComponent<Rigidbody>()->isKinematic);
}

// Level 18 matches no mission type that sets an objective. The start logs this and goes on,
// leaving the text empty and the target at the origin, while HUD, pilot, camera and secret
// helicopter still appear.
TEST_F(MissionStartTest, UnknownModePlacesNoObjectiveButStartsTheRest) {
  missions->missionLevel = 18;
  missions->GameStart();
  EXPECT_TRUE(Log::Contains("Tipo 18 nao esperado !"));
  EXPECT_EQ(missions->missionText, "");
  EXPECT_EQ(missions->finalpointDist, (Vector3{0, 0, 0}));
  EXPECT_TRUE(missions->hud);
  EXPECT_TRUE(missions->SpawnedChar);
  EXPECT_TRUE(missions->InstantiatedCam);
  EXPECT_TRUE(missions->SecretChopperSpawned);
  EXPECT_TRUE(MissionController::Ingame);
}

TEST_F(MissionStartTest, BoardedPilotKeepsTheHelicopterFree) {
  missions->missionLevel = static_cast<int>(MissionModes::RescueVictim);
  missions->GameStart();
  // Seated by hand before the first frame, so the result does not depend on when the HUD's own
  // boarding happens. The 2.2 s that follow reach past the moment when the secret helicopter is
  // parked.
  missions->SpawnedChar->GetComponent<PlayerInteraction>()->InHelicopter = true;
  Frames(110);
  EXPECT_FALSE(body->isKinematic);
  EXPECT_TRUE(missions->SecretChopperSpawned->GetComponent<Rigidbody>()->isKinematic);
}

TEST_F(MissionStartTest, PilotSeatedInALongFirstFrameKeepsTheFlightHud) {
  // A slow first frame (loading, a window coming up) lets the HUD's start-up boarding run
  // before the on-foot HUD is set up: that set-up must not hide the instruments again.
  missions->missionLevel = static_cast<int>(MissionModes::FilmTornado);
  missions->GameStart();
  // Four frames of 0.15 s cover 0.6 s, while the same early frames take only 0.04 s in
  // MissionStartBringsUpTheFlight. That puts the boarding ahead of the on-foot set-up, and the
  // visibility expected below is the reverse of that test's.
  Frames(4, 0.15);
  ASSERT_TRUE(missions->SpawnedChar->GetComponent<PlayerInteraction>()->InHelicopter);
  ASSERT_EQ(missions->DisabledComponents.size(), 5u);
  EXPECT_TRUE(missions->DisabledComponents[0]->ActiveSelf());   // Instruments
  EXPECT_TRUE(missions->DisabledComponents[1]->ActiveSelf());   // Bottom
  EXPECT_TRUE(missions->DisabledComponents[2]->ActiveSelf());   // Top
  EXPECT_FALSE(missions->DisabledComponents[4]->ActiveSelf());  // the on-foot panel
}

TEST_F(MissionStartTest, FreeFlightLeavesMissionPartsAlone) {
  // Has to be stored before GameStart, which turns it into joystickenabled.
  // TiltControlLeavesTheStickOff stores nothing and gets the stick switched off.
  Prefs::SetInt("Control", 1);
  missions->FreeFly = true;
  missions->GameStart();

  EXPECT_TRUE(MissionController::Ingame);
  EXPECT_FALSE(HudChild("Instruments/SliderDistance")->ActiveSelf());
  EXPECT_FALSE(HudChild("PauseMenu/Map/objetivo")->ActiveSelf());
  EXPECT_FALSE(missions->MissionObjects->ActiveSelf());
  EXPECT_TRUE(missions->joystickenabled);
  EXPECT_TRUE(Hud()->Manche->ActiveSelf());
  // The helicopter must be wired to the stick of the spawned HUD; the template has a Joystick of
  // its own that would never be moved.
  EXPECT_EQ(chopper->joystick.Get(), Hud()->Manche->GetComponentInChildren<Joystick>(true));
  // The rig is spawned where its template stands, then follows the pilot.
  EXPECT_EQ(missions->InstantiatedCam->GetComponentInChildren<ChaseCamera>(true)->target.Get(),
            &missions->SpawnedChar->transform());
  ASSERT_TRUE(missions->SecretChopperSpawned);

  Frames(110);
  int figuresLeft = 0;
  // Counted by name rather than by ChildCount, so other children of the helicopter would not
  // disturb the result. Each match adds 1.
  for (Transform* child : heli->transform().Children())
    figuresLeft += child->gameObject().Name() == "pilotoHigh";
  EXPECT_EQ(figuresLeft, 3) << "the cockpit figures stay in free flight";
  EXPECT_FALSE(body->isKinematic) << "free flight does not park the flown helicopter";
}

TEST_F(MissionStartTest, TiltControlLeavesTheStickOff) {
  missions->FreeFly = true;
  missions->GameStart();
  EXPECT_FALSE(missions->joystickenabled);
  EXPECT_FALSE(Hud()->Manche->ActiveSelf());
}

TEST_F(MissionStartTest, ObjectiveIconPulsesWithinAHundredMetres) {
  // A level without an objective leaves the distances free for the test to set by hand.
  missions->missionLevel = 18;
  missions->GameStart();
  missions->distanceFinal = 1000;
  GameObject* icon = Hud()->objetivoSlider.Get();
  struct Case {
    float distance;
    bool pulses;
  };
  // The limit itself pulses: 100.1 m does not, 100 m does. The slider shows the distance covered,
  // so with 1000 m in all it reads 899.9 and then 900.
  for (const Case& c : {Case{100.1f, false}, Case{100.0f, true}}) {
    SCOPED_TRACE(c.distance);
    // Ends a pulse left by an earlier case, so IsTweening reports only what this call started.
    Tween::Kill(icon);
    // The offset runs along x from 100, so the second target is at exactly 200 and rounding cannot
    // push that case over the limit.
    missions->finalpointDist = heli->transform().Position() + Vector3{c.distance, 0, 0};
    missions->SliderCalculateDistance();
    EXPECT_NEAR(Hud()->distanceSlider->GetComponent<HudSlider>()->value, 1000 - c.distance, 1e-3);
    EXPECT_EQ(Tween::IsTweening(icon), c.pulses);
  }
}

TEST_F(MissionStartTest, AttitudeIndicatorFollowsPitchAndBank) {
  missions->FreeFly = true;
  missions->GameStart();
  heli->transform().SetRotation(Quat::Euler(-12, 0, 20));  // nose up, banked left
  engine.Frame(0.001);                                     // a frame without a physics step
  Transform* ladder = missions->angularrect.Get();
  ASSERT_TRUE(ladder);
  // The ladder moves one local unit per degree of pitch with the same sign, while the bank is
  // applied reversed. DeltaAngle is needed because an angle of -20 may be read back as 340.
  EXPECT_NEAR(ladder->LocalPosition().y, -12, 1e-3);
  EXPECT_NEAR(Math::DeltaAngle(0, Hud()->AngularInst->LocalEulerAngles().z), -20, 1e-3);
}

TEST_F(MissionStartTest, LaserButtonOnlyForACivilAlien) {
  struct Case {
    const char* name;
    AircraftCategory category;
    bool shown;
  };
  // The shown case comes first, so a button left on from an earlier start would fail the two
  // hidden ones. The button needs an alien name and is refused to the Army category; an ordinary
  // Civil helicopter gets none.
  const Case cases[] = {{"Alien UFO", AircraftCategory::Special, true},
                        {"alien ufo", AircraftCategory::Army, false},
                        {"belli 47", AircraftCategory::Civil, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    info->aircraftName = c.name;
    info->aircraftCategory = c.category;
    missions->FreeFly = true;
    missions->GameStart();
    EXPECT_EQ(Hud()->btnLaser->ActiveSelf(), c.shown);
  }
}

TEST_F(MissionStartTest, ArrowPointsAtTheHelipadForPassengerFlights) {
  auto* arrow = missions->arrowInGameImg->AddComponent<MeshRenderer>();
  // The order is the contract: entry 0 is the arrow for ordinary objectives, entry 1 the one for
  // passenger flights.
  missions->arrowInGameMat = {std::make_shared<render::Material>("objective"),
                              std::make_shared<render::Material>("helipad")};
  struct Case {
    MissionModes mode;
    const char* material;
  };
  for (const Case& c : {Case{MissionModes::ExtinguishFire, "objective"},
                        Case{MissionModes::TransportVIP, "helipad"},
                        Case{MissionModes::TransportPresident, "helipad"}}) {
    SCOPED_TRACE(c.material);
    missions->missionLevel = static_cast<int>(c.mode);
    missions->missionIdFinal = 0;
    missions->GameStart();
    EXPECT_EQ(arrow->GetSharedMaterial(0)->Name(), c.material);
  }
  // Checked once after the loop, so it covers the last case, whose target is the pad at (100,
  // 10.3, 200).
  EXPECT_EQ(missions->finalpointDist, missions->Helipads[0]->transform().Position())
      << "passengers are taken to a helipad";
}

// The log was cleared in the constructor, so the counts start from zero. Ingame is false during
// the first wait and true during the second, and that decides whether the menu goes.
TEST_F(MissionStartTest, HelicopterInfoHidesTheMenuOnceInFlight) {
  Frames(60);  // one second in the menu: logged, menu kept
  EXPECT_EQ(Log::Count("Entrou"), 1u);
  EXPECT_TRUE(menu->gameObject().ActiveSelf());

  // A copy is flown while the first helicopter stays in the scene, so a total of 2 allows just one
  // new entry from the two of them.
  GameObject* flown = Instantiate(*heli, {0, 20, 0}, Quat::Identity());
  missions->FreeFly = true;
  missions->HelicopterInGame = flown;
  missions->GameStart();
  Frames(60);
  EXPECT_EQ(Log::Count("Entrou"), 2u);
  EXPECT_FALSE(menu->gameObject().ActiveSelf());
}

// A mission's progress is kept under helicopter, style and number, with the second entry of
// missionStyleId as the style. Winning number 4 raises its value from 1 to 2, opens number 5 with
// a 1 and moves idMissionAux on to it.
TEST_F(MissionStartTest, WonFlightCompletesTheRunningMission) {
  menu->missionStyleId = {"mission", "army"};
  menu->idMissionAux = 4;
  Prefs::SetInt("belli47_army_4", 1);
  menu->UnlockMission();
  EXPECT_EQ(Prefs::GetInt("belli47_army_4"), 2) << "the clone suffix is not part of the key";
  EXPECT_EQ(Prefs::GetInt("belli47_army_5"), 1);
  EXPECT_EQ(menu->idMissionAux, 5);
}

}  // namespace
}  // namespace flighttest
