// Crash triggers, the landing check, objective placement, the arrow and the mission texts, each
// on a small scene built here and stepped one physics step per frame.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "game/cameras/camera_shake.h"
#include "game/flight/chopper_controller.h"
#include "game/flight/chopper_health.h"
#include "game/hud/hud_canvas_script.h"
#include "game/hud/hud_widgets.h"
#include "game/missions/mission_controller.h"
#include "game/missions/objectives/helipad_follow_objective.h"
#include "game/missions/objectives/seta_point_to_mission.h"
#include "game/missions/rescue_helipad_check.h"
#include "game/state/mission_modes.h"

namespace missiontest {
namespace {

using namespace engine;
using game::ChopperHealth;
using game::MissionController;

// A scene with the physics, the mission hub and a camera rig to shake.
struct MissionScene {
  static constexpr double kFrame = 0.02;

  // Sets Ingame before any object exists and clears it in the destructor, because the flag is
  // static and outlives the scene. The log memory is shared in the same way and is emptied so that
  // a search does not find messages of an earlier scene.
  MissionScene() {
    engine.AddSystem(std::make_unique<PhysicsSystem>());
    Log::ClearMemory();
    MissionController::Ingame = true;
    missions = engine.Scene().CreateObject("MissionController")->AddComponent<MissionController>();
    rig = engine.Scene().CreateObject("CameraRig");
    missions->cameraToShake = rig;
  }
  ~MissionScene() { MissionController::Ingame = false; }

  // A flown helicopter at `at` that no gravity pulls down, with its explosion sound.
  GameObject* MakeHelicopter(const Vector3& at) {
    GameObject* go = engine.Scene().CreateObject("belli47(Clone)");
    go->SetTag("Helicopter");
    go->transform().SetPosition(at);
    auto* body = go->AddComponent<Rigidbody>();
    // Without gravity the speed a test sets is still the speed at contact, which the impact cases
    // compare to within 0.5 m/s.
    body->useGravity = false;
    go->AddComponent<BoxCollider>()->size = {2, 2, 2};
    go->AddComponent<AudioSource>();
    go->AddComponent<game::ChopperController>();
    health = go->AddComponent<ChopperHealth>();
    // The source starts without a clip and the test hands this one to the health component alone,
    // so finding it on the source shows that an explosion was started.
    health->explosionsound = AudioClipRef("explosion");
    missions->HelicopterInGame = go;
    return go;
  }
  GameObject* Box(const std::string& name, const Vector3& at, const Vector3& size,
                  const std::string& tag = "Untagged", bool trigger = false) {
    GameObject* go = engine.Scene().CreateObject(name);
    go->SetTag(tag);
    go->transform().SetPosition(at);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return go;
  }
  int Shakes() const { return static_cast<int>(rig->GetComponents<game::CameraShake>().size()); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      engine.Frame(kFrame);
  }

  Engine engine;
  MissionController* missions = nullptr;
  ChopperHealth* health = nullptr;
  GameObject* rig = nullptr;
};

class MissionProgressTest : public ::testing::Test, public MissionScene {};

// The 19 and 21 m/s cases bracket the limit. The obstacle stands at 30 m so that contact comes
// well above the nine-metre height that wrecks by itself, and the impact alone decides the result.
TEST_F(MissionProgressTest, ImpactsWreckTheHelicopterAboveTwentyMetresASecondOrOnAnyWaterTouch) {
  struct Case {
    const char* what;
    float speed;  // m/s toward the obstacle
    const char* obstacle;
    const char* tag;
    bool wrecked;
  };
  const Case cases[] = {
      {"a touchdown at 19 m/s", 19, "Ground", "Untagged", false},
      {"a touchdown at 21 m/s", 21, "Ground", "Untagged", true},
      {"walking pace into something named ...Water...", 1.5f, "SeaWaterSurface", "Untagged", true},
      {"the pilot at any speed", 30, "Pilot", "Player", false},
      {"a sign at any speed", 30, "Beacon", "Sign", false},
      {"a landing marker at any speed", 30, "Marker", "HelipadSign", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A wreck leaves flags set, so each case gets its own scene beside the fixture's idle one. Its
    // destructor clears Ingame at the end of the round and the next constructor sets it again.
    MissionScene fresh;
    GameObject* heli = fresh.MakeHelicopter({0, 40, 0});
    fresh.Box(c.obstacle, {0, 30, 0}, {20, 1, 20}, c.tag);
    fresh.Step(2);
    heli->GetComponent<Rigidbody>()->SetVelocity({0, -c.speed, 0});
    // The centres are 10 m apart, which at 1.5 m/s takes at most 6.7 s or 334 frames, so 400 are
    // enough for the slowest case. The loop stops at the first recorded impact, before a later
    // contact could change the speed.
    for (int i = 0; i < 400 && fresh.health->relativeMagnitude == 0; ++i)
      fresh.Step();
    EXPECT_EQ(fresh.health->chopperDestroied, c.wrecked);
    EXPECT_EQ(fresh.missions->isFailed, c.wrecked);
    if (std::string(c.tag) == "Untagged") {
      EXPECT_NEAR(fresh.health->relativeMagnitude, c.speed, 0.5f);
    }
  }
}

TEST_F(MissionProgressTest, DescendingThroughNineMetresWrecksWithoutAnyContact) {
  GameObject* heli = MakeHelicopter({0, 9.2f, 0});
  // A kinematic body is moved by the test alone, so the drop from 9.2 to 8.9 m crosses the limit
  // with no speed and no contact.
  heli->GetComponent<Rigidbody>()->SetKinematic(true);
  Step(3);
  EXPECT_FALSE(health->chopperDestroied);
  heli->transform().SetPosition({0, 8.9f, 0});
  Step();
  EXPECT_TRUE(health->chopperDestroied);
  EXPECT_TRUE(health->restartingNow);
  EXPECT_FALSE(health->isDestroying);  // set by an impact or the area limits, not by height
  EXPECT_FALSE(heli->GetComponent<game::ChopperController>()->IsEnabled());
  EXPECT_EQ(Shakes(), 1);
}

TEST_F(MissionProgressTest, LeavingTheFlyingAreaWrecksOnceWithOneExplosionAndOneReport) {
  GameObject* heli = MakeHelicopter({4490, 100, 0});
  heli->GetComponent<Rigidbody>()->SetKinematic(true);
  Step(2);
  EXPECT_FALSE(health->chopperDestroied);
  heli->transform().SetPosition({4600, 100, 0});
  Step();
  EXPECT_TRUE(health->chopperDestroied);
  EXPECT_TRUE(health->isDestroying);
  // The explosion is the clip the helicopter's source was given; it is taken away to see
  // whether a second one comes.
  auto* audio = heli->GetComponent<AudioSource>();
  EXPECT_EQ(audio->clip.Name(), "explosion");
  audio->clip = AudioClipRef();
  missions->isFailed = false;  // a second report would now get through
  Step(30);
  EXPECT_FALSE(audio->clip);  // no second explosion
  EXPECT_FALSE(missions->isFailed);
  EXPECT_EQ(Shakes(), 1);
}

// Starting at 8.5 m wrecks by height on the first step, which leaves isDestroying false, unlike
// the area limits. An impact at 25 m/s, above the limit of 20, then still sets it and gives the
// source its explosion clip, while the failure is not reported a second time.
TEST_F(MissionProgressTest, AfterALowCrashALaterHardImpactExplodesAgainButReportsNothing) {
  GameObject* heli = MakeHelicopter({0, 8.5f, 0});
  Box("Rock", {0, 2, 0}, {20, 1, 20});
  Step();
  ASSERT_TRUE(health->chopperDestroied);
  missions->isFailed = false;
  auto* audio = heli->GetComponent<AudioSource>();
  audio->clip = AudioClipRef();
  heli->GetComponent<Rigidbody>()->SetVelocity({0, -25, 0});
  // At 25 m/s the helicopter covers 0.5 m a frame and the centres are 6.5 m apart, so contact
  // comes within 13 frames.
  for (int i = 0; i < 100 && health->relativeMagnitude == 0; ++i)
    Step();
  EXPECT_EQ(audio->clip.Name(), "explosion");
  EXPECT_TRUE(health->isDestroying);
  EXPECT_FALSE(missions->isFailed);
}

// The count grows by about ten a second and must run without a break for somewhere between 26 and
// 36 frames. The first visit of 26 frames has to be forgotten: added to the second it would make
// 52 and end the mission too early.
TEST_F(MissionProgressTest, TheLandingCountRestartsWhenTheHelicopterLeavesBeforeItEnds) {
  GameObject* hudObject = engine.Scene().CreateObject("hud(Clone)");
  auto* hud = hudObject->AddComponent<game::HudCanvasScript>();
  GameObject* bar = engine.Scene().CreateObject("SliderTimeToComplete", &hudObject->transform());
  bar->AddComponent<game::HudSlider>();
  bar->SetActive(false);
  hud->sliderTimeToComplete = bar;
  missions->hudCanvasScript = hud;
  // The trigger spans 10 to 18 m in height, so 12 m is inside it and still above the nine metres
  // that would wreck, and 40 m is outside.
  GameObject* marker = Box("HelipadSign(Clone)", {0, 14, 0}, {18, 8, 18}, "HelipadSign", true);
  auto* check = marker->AddComponent<game::RescueHelipadCheck>();
  GameObject* heli = MakeHelicopter({0, 40, 0});
  heli->GetComponent<Rigidbody>()->SetKinematic(true);
  Step(2);

  heli->transform().SetPosition({0, 12, 0});
  Step(26);  // 0.5 s inside
  EXPECT_TRUE(check->entrou);
  EXPECT_TRUE(bar->ActiveSelf());
  EXPECT_NEAR(check->contador, 5, 0.3f);
  heli->transform().SetPosition({0, 40, 0});
  Step(2);
  EXPECT_FALSE(check->entrou);
  EXPECT_EQ(check->contador, 0);

  heli->transform().SetPosition({0, 12, 0});
  Step(26);
  EXPECT_FALSE(missions->checkCompleteMission);  // 0.5 s again is not enough
  Step(10);
  EXPECT_TRUE(missions->checkCompleteMission);
  EXPECT_FALSE(MissionController::Ingame);
  EXPECT_FALSE(bar->ActiveSelf());
  Step();
  EXPECT_FALSE(GameObject::Find("HelipadSign(Clone)"));
}

TEST_F(MissionProgressTest, ARevivePutsTheSameHelicopterLevelAboveItsLastPlaceInsideTheArea) {
  GameObject* heli = MakeHelicopter({4480, 60, 0});
  missions->chopperHealth = health;
  missions->Chopper = heli->GetComponent<game::ChopperController>();
  Step(2);
  heli->transform().SetPosition({4600, 60, 0});
  Step();
  ASSERT_TRUE(health->chopperDestroied);
  ASSERT_TRUE(missions->isFailed);
  // Sampled just before the helicopter left the area: reviving there would crash it again.
  missions->lastPos = {4499, 60, -20};
  heli->transform().SetRotation(Quat::Euler(30, 40, 50));
  missions->ReviveMode2();
  // From the sample at 4499, 60, -20 the x is pulled back to about 4400 or less, roughly 100 m
  // inward, y gains 5, and z, already well inside, is kept.
  const Vector3 at = heli->transform().Position();
  EXPECT_LE(at.x, 4400.5f);
  EXPECT_NEAR(at.y, 65, 0.5f);
  EXPECT_NEAR(at.z, -20, 0.5f);
  EXPECT_FALSE(missions->isFailed);
  EXPECT_FALSE(missions->revived);
  EXPECT_FALSE(health->chopperDestroied);
  EXPECT_FALSE(health->isDestroying);
  EXPECT_TRUE(heli->GetComponent<game::ChopperController>()->IsEnabled());
  EXPECT_EQ(heli->transform().EulerAngles(), Vector3(0, 0, 0));
  Step(30);
  EXPECT_FALSE(health->chopperDestroied);  // no second crash at the edge
}

// The first outcome stands: a win would set checkCompleteMission and clear Ingame, as the landing
// test shows, and neither may happen here.
TEST_F(MissionProgressTest, AWinAfterAFailureIsIgnored) {
  missions->isFailed = true;
  missions->CompleteMission();
  EXPECT_FALSE(missions->checkCompleteMission);
  EXPECT_TRUE(MissionController::Ingame);
}

TEST_F(MissionProgressTest, ObjectivesArePlacedAtTheirPointRaisedAtTheOriginOrNotAtAll) {
  World& store = engine.Templates();
  GameObject* objective = store.CreateObject("Target");
  GameObject* sign = store.CreateObject("GeoSign");
  GameObject* point = engine.Scene().CreateObject("RescuePoint00");
  point->transform().SetPosition({300, 12, -40});
  GameObject* pad = engine.Scene().CreateObject("Helipad05");
  pad->transform().SetPosition({-80, 10, 90});
  const std::vector<Ref<GameObject>> points{point, pad};
  MakeHelicopter({0, 20, 0});

  // missionIdFinal is the index into points: 0 is RescuePoint00, 1 is Helipad05 and 2 is one past
  // the end.
  missions->missionIdFinal = 0;
  missions->GenerateObjetivo(objective, points, sign, true, true, "text");
  ASSERT_TRUE(missions->objMissao0);
  const Vector3 raised = missions->objMissao0->transform().Position();
  EXPECT_EQ(raised.x, 300);
  EXPECT_EQ(raised.z, -40);
  EXPECT_GE(raised.y, 200);
  EXPECT_LE(raised.y, 600);
  EXPECT_EQ(missions->objMissao1->transform().Parent(), &missions->objMissao0->transform());
  EXPECT_EQ(missions->finalpointDist, raised);

  // In this call both objects go to the origin although index 0 still names a valid point.
  missions->checkWayMission = true;
  missions->GenerateObjetivo(objective, points, sign, false, false, "text");
  EXPECT_EQ(missions->objMissao0->transform().Position(), Vector3(0, 0, 0));
  EXPECT_EQ(missions->objMissao1->transform().Position(), Vector3(0, 0, 0));

  missions->checkWayMission = false;
  missions->missionIdFinal = 1;  // a moving helipad: its sign follows it, loose
  missions->GenerateObjetivo(objective, points, sign, false, true, "text");
  EXPECT_EQ(missions->objetivoespecial.Get(), pad);
  EXPECT_EQ(missions->objMissao1->transform().Parent(), nullptr);
  EXPECT_TRUE(missions->objMissao1->GetComponent<game::helipadFollowObjective>());

  missions->missionIdFinal = 2;
  // Emptied first, since the objective of an earlier call would otherwise still be there and hide
  // that nothing was placed.
  missions->objMissao0 = nullptr;
  missions->GenerateObjetivo(objective, points, sign, false, false, "text");
  EXPECT_FALSE(missions->objMissao0);
  EXPECT_TRUE(Log::Contains("mission position 2 lies outside its list of 2 points"));
}

// With a bearing of 10 and a heading of 350 the yaw is 10 - 350 = -340, which points like 20. The
// direction is therefore compared as a vector, where both angles agree; sin 20 and cos 20 give
// about 0.342 and 0.940.
TEST_F(MissionProgressTest, TheArrowYawIsTheBearingLessTheHeadingUnwrapped) {
  GameObject* heli = MakeHelicopter({0, 50, 0});
  heli->GetComponent<Rigidbody>()->SetKinematic(true);
  heli->transform().SetRotation(Quat::Euler(0, 350, 0));
  GameObject* target = engine.Scene().CreateObject("Target");
  // Bearing 10 degrees from the helicopter.
  const float bearing = 10 * 3.14159265f / 180;
  // Bearings run from +z towards +x, hence sine for x and cosine for z; the equal height of 50
  // keeps pitch out of the test.
  target->transform().SetPosition(Vector3(100 * std::sin(bearing), 50, 100 * std::cos(bearing)));
  missions->objMissao0 = target;
  auto* arrow = engine.Scene().CreateObject("Arrow")->AddComponent<game::SetaPointToMission>();
  Step();
  arrow->getHelicopterAndPad();
  Step();
  // -340 degrees shows the same way as 20.
  const Vector3 ahead = arrow->transform().Forward();
  EXPECT_NEAR(ahead.x, std::sin(20 * 3.14159265f / 180), 1e-3f);
  EXPECT_NEAR(ahead.z, std::cos(20 * 3.14159265f / 180), 1e-3f);
  EXPECT_EQ(arrow->toLook->Parent(), &heli->transform());
}

TEST(MissionDescriptions, EveryModeHasItsTwoTextsAndOtherValuesNone) {
  using game::MissionModes;
  Log::ClearMemory();
  for (int mode = 0; mode <= game::kLastPlayableMode; ++mode) {
    SCOPED_TRACE(mode);
    const std::string lines = MissionController::GetMissionDescription(mode, true);
    std::string joined = lines;
    // Each line feed and the space after it become one space, which gives the one-line text: the
    // President text loses its break after "TRANSPORT the". The loop ends because the replacement
    // holds no line feed.
    for (std::size_t at; (at = joined.find("\n ")) != std::string::npos;)
      joined.replace(at, 2, " ");
    EXPECT_EQ(MissionController::GetMissionDescription(mode, false), joined);
    EXPECT_NE(lines.find('\n'), std::string::npos);
  }
  EXPECT_EQ(MissionController::GetMissionDescription(
                static_cast<int>(MissionModes::TransportPresident), true),
            "TRANSPORT the\n President on time!");
  // A value outside the playable modes gives an empty text and a log line, which names the mode if
  // it has a name, as 17 does, and otherwise gives the number, as for -3.
  EXPECT_EQ(MissionController::GetMissionDescription(17, true), "");
  EXPECT_TRUE(Log::Contains("Tipo FreeFlight nao esperado !"));
  EXPECT_EQ(MissionController::GetMissionDescription(-3, false), "");
  EXPECT_TRUE(Log::Contains("Tipo -3 nao esperado !"));
}

}  // namespace
}  // namespace missiontest
