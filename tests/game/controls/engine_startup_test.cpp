// The engine half of the flight model: the timed start-up, the sound objects, the per-step
// mix, the starter's swell, smoke sizing and the ground dust odds; and the rotor visuals.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/core/random.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/flight/chopper_controller.h"
#include "game/flight/exhaust_gasses.h"
#include "game/flight/ground_dust.h"
#include "game/flight/rotor_manager.h"
#include "game/flight/rotor_script.h"
#include "game/missions/mission_controller.h"
#include "toolkit/quality_settings.h"

namespace enginetest_flight {
namespace {

using namespace engine;
using game::ChopperController;

// Builds a small world with a ground box and a helicopter, advances it in fixed 0.02 s steps, and
// reads the controller's public fields and child objects to see what the engine, its sounds, the
// dust and the rotor did. Timed behaviour is tested by stepping frames; single rules are tested by
// setting the inputs by hand and calling the controller's method directly, so no frame can change
// those inputs in between. The dust and rotor fixtures extend the basic one with a dust template
// and a blade hierarchy. Random outcomes are checked against seeded draws and wide count ranges,
// not exact sequences.
constexpr double kFrame = 0.02;  // one physics step per frame

// The ground box is 1 m thick and centred at -0.5, so its top lies at y = 0. The helicopter's box
// reaches down to its own origin, which starts 2 cm above that surface.
class EngineStartTest : public ::testing::Test {
 protected:
  EngineStartTest() {
    engine.AddSystem(std::make_unique<PhysicsSystem>());
    Log::ClearMemory();
    // The quality level is static and outlives a test, and the dust tests change it. It is stored
    // here and put back in the destructor so that later tests see the level they expect.
    savedQuality_ = toolkit::QualitySettings::GetQualityLevel();
    GameObject* ground = engine.Scene().CreateObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {100, 1, 100};
    heli = engine.Scene().CreateObject("belli47");
    heli->transform().SetPosition({0, 0.02f, 0});
    auto* body = heli->AddComponent<Rigidbody>();
    body->mass = 2550;
    auto* box = heli->AddComponent<BoxCollider>();
    box->center = {0, 1, 0};
    box->size = {2, 2, 6};
    chopper = heli->AddComponent<ChopperController>();
    // One frame runs before the test body, so the components have been through their first update
    // when a test starts setting fields.
    Step();
  }
  ~EngineStartTest() override { toolkit::QualitySettings::SetQualityLevel(savedQuality_); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      engine.Frame(kFrame);
  }
  // Adding 0.5 rounds to the nearest step. 0.06f / 0.02 comes out just under 3, and a plain cast
  // would run 2 steps instead of 3.
  void Seconds(float s) { Step(static_cast<int>(s / kFrame + 0.5)); }
  // Returns a count, not a yes or no, so a sound object created twice shows up as 2. Only direct
  // children of the helicopter are searched.
  int ChildrenNamed(const std::string& name) const {
    int n = 0;
    for (Transform* child : heli->transform().Children())
      n += child->gameObject().Name() == name;
    return n;
  }

  Engine engine;
  GameObject* heli = nullptr;
  ChopperController* chopper = nullptr;

 private:
  int savedQuality_ = 3;
};

TEST_F(EngineStartTest, TheStartUpRunsInTimedStages) {
  // Full throttle is asked for before the start, which gives the loop at the end of the test
  // something to hold back: motorInput must stay 0 although 1 is waiting.
  chopper->motorInputNext = 1;
  chopper->StartEngine();
  // 9 steps end at 0.18 s and the next 2 at 0.22 s, so the two checks lie on either side of the
  // 0.2 s stage without depending on the exact step it fires in.
  Seconds(0.18f);
  EXPECT_EQ(ChildrenNamed("EngineStart"), 0);
  Seconds(0.04f);  // 0.2 s: the starter
  EXPECT_EQ(ChildrenNamed("EngineStart"), 1);
  ASSERT_TRUE(chopper->engineStartSource);
  EXPECT_FLOAT_EQ(chopper->engineStartSource->volume, 0.1f);
  EXPECT_FLOAT_EQ(chopper->engineStartSource->minDistance, 100);
  EXPECT_FALSE(chopper->propellerIdle);

  Seconds(2.0f);  // 2.2 s: the loops start silent and the rotor creeps to 20 % of idle
  for (const char* loop : {"EngineIdle", "EngineHard", "EngineHardG"})
    EXPECT_EQ(ChildrenNamed(loop), 1) << loop;
  ASSERT_TRUE(chopper->engineIdleSource);
  EXPECT_TRUE(chopper->engineIdleSource->loop);
  EXPECT_TRUE(chopper->propellerIdle);
  // 20 % of the idle speed of 60.
  EXPECT_FLOAT_EQ(chopper->PropellerRPMNext, 12);
  EXPECT_FALSE(chopper->engineRunning);

  Seconds(0.26f);  // 2.46 s
  EXPECT_FALSE(chopper->engineRunning);
  Seconds(0.06f);  // 2.52 s: power, rotor target idle
  EXPECT_TRUE(chopper->engineRunning);
  EXPECT_FALSE(chopper->propellerIdle);
  EXPECT_GE(chopper->PropellerRPMNext, 60);
  // No throttle until the rotor has reached idle speed.
  while (chopper->PropellerRPM < chopper->PropellerRPMIdle) {
    // The assertion ends the test at the first step in which throttle gets through before the
    // rotor is up to idle speed.
    ASSERT_EQ(chopper->motorInput, 0);
    Step();
  }
  Step(10);
  EXPECT_FLOAT_EQ(chopper->motorInput, 1);
}

TEST_F(EngineStartTest, TheSoundMixSettlesOnTheThrottlesLevels) {
  // Creates the loop sources at once, without the wait of the timed start. Setting engineRunning
  // by hand then selects the powered mix without touching the rotor target.
  chopper->soundInitStage2();
  chopper->engineRunning = true;
  struct Case {
    float throttle;
    float pitchRate;
    float idlePitch, idleVolume, powerPitch, powerVolume, diveVolume;
  };
  // Pitch and volume follow the throttle, while the dive volume follows the nose: 10 degrees down
  // lifts it from 0.075 to 0.12, but 20 degrees up leaves it at 0.075, the same as level flight.
  const Case cases[] = {
      {0.45f, 0, 0.8f, 0.24f, 0.8f, 0.24f, 0.075f}, {0.95f, 0, 1, 0.24f, 1, 0.3f, 0.075f},
      {1.0f, 10, 1, 0.24f, 1, 0.3f, 0.12f},  // nose 10 degrees down at full power
      {1.0f, -20, 1, 0.24f, 1, 0.3f, 0.075f},       {0.05f, 0, 0.8f, 0.15f, 0.8f, 0.15f, 0.075f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.throttle << " at pitch " << c.pitchRate);
    chopper->motorInput = c.throttle;
    // 1000 calls of 0.02 s give the mix 20 s to settle. The sources are not reset between cases,
    // so each case starts from the levels the previous one left.
    for (int i = 0; i < 1000; ++i) {
      chopper->pitchRate = c.pitchRate;
      chopper->EngineSoundStep(0.02f);
    }
    EXPECT_NEAR(chopper->engineIdleSource->pitch, c.idlePitch, 1e-3f);
    EXPECT_NEAR(chopper->engineIdleSource->volume, c.idleVolume, 1e-3f);
    EXPECT_NEAR(chopper->engineHardSource->pitch, c.powerPitch, 1e-3f);
    EXPECT_NEAR(chopper->engineHardSource->volume, c.powerVolume, 1e-3f);
    EXPECT_NEAR(chopper->engineHardGSource->volume, c.diveVolume, 1e-5f);
  }
}

TEST_F(EngineStartTest, WithThePowerOffTheLoopsFadeToTheStarterFloor) {
  chopper->soundInitStage2();
  // The idle loop starts below the 0.05 floor and the dive loop above zero, so a single call shows
  // both directions: one is lifted, the other fades.
  chopper->engineIdleSource->volume = 0.02f;
  chopper->engineHardGSource->volume = 0.012f;
  chopper->EngineSoundStep(0.02f);
  EXPECT_FLOAT_EQ(chopper->engineIdleSource->volume, 0.05f);  // up to the floor at once
  // One call takes off 0.005: 0.012 becomes 0.007. Five more calls could take off 0.025, more than
  // is left, so the later check for exactly 0 also shows that the fade stops there.
  EXPECT_FLOAT_EQ(chopper->engineHardGSource->volume, 0.007f);
  EXPECT_FLOAT_EQ(chopper->engineHardSource->volume, 0.007f);
  for (int i = 0; i < 5; ++i)
    chopper->EngineSoundStep(0.02f);
  EXPECT_FLOAT_EQ(chopper->engineHardGSource->volume, 0);

  // Holding the starter swells the floor from 0.05 to 0.12 over 70 frames; letting go brings it
  // back the same way.
  for (int i = 0; i < 69; ++i)
    chopper->engineStarterPressed(true);
  // The swell is 0.07 over 70 calls, or 0.001 per call, so after 69 calls the floor is about
  // 0.119. The 70th reaches 0.12 and the one after it must not go beyond.
  EXPECT_LT(chopper->minSound, 0.12f);
  chopper->engineStarterPressed(true);
  EXPECT_NEAR(chopper->minSound, 0.12f, 1e-5f);
  chopper->engineStarterPressed(true);
  EXPECT_FLOAT_EQ(chopper->minSound, 0.12f);
  // The floor reaches the idle source only through the sound step; engineStarterPressed by itself
  // moves minSound.
  chopper->EngineSoundStep(0.02f);
  EXPECT_NEAR(chopper->engineIdleSource->volume, 0.12f, 1e-5f);
  // 70 calls are enough to come back down; the other 130 show that the floor rests at 0.05 and
  // does not sink further.
  for (int i = 0; i < 200; ++i)
    chopper->engineStarterPressed(false);
  EXPECT_FLOAT_EQ(chopper->minSound, 0.05f);
}

TEST_F(EngineStartTest, SwitchingOffTwiceLeavesOneShutDownSoundAndDestroySoundsRemovesTheLoops) {
  chopper->engineStatus(true);
  EXPECT_TRUE(chopper->engineRunning);
  EXPECT_FLOAT_EQ(chopper->PropellerRPMNext, 60);
  chopper->engineStatus(false);
  EXPECT_FALSE(chopper->engineRunning);
  EXPECT_FLOAT_EQ(chopper->PropellerRPMNext, -1);  // the rotor spins down
  // The second switch-off comes before any frame has run. The count is taken after a step, when a
  // replaced sound object has had time to leave the hierarchy.
  chopper->engineStatus(false);
  Step();
  EXPECT_EQ(ChildrenNamed("EngineOff"), 1);
  EXPECT_FLOAT_EQ(chopper->engineOffSource->volume, 0.3f);

  chopper->soundInitStage2();
  Step();
  chopper->destroySounds();
  Step();
  for (const char* loop : {"EngineIdle", "EngineHard", "EngineHardG"})
    EXPECT_EQ(ChildrenNamed(loop), 0) << loop;
  // The controller's reference must also test false once the loop is destroyed, since other code
  // checks it before use.
  EXPECT_FALSE(chopper->engineIdleSource);
}

TEST_F(EngineStartTest, ShuttingDownDuringTheStartUpCancelsWhatWasStillToCome) {
  chopper->StartEngine();
  Seconds(1);  // the starter is playing; the loops and the power are still to come
  chopper->engineStatus(false);
  // This runs to 4 s after the start, well past the 2.2 s and 2.5 s stages, so a stage that had
  // survived the switch-off would have fired by now.
  Seconds(3);
  EXPECT_FALSE(chopper->engineRunning);
  EXPECT_FALSE(chopper->propellerIdle) << "a switched-off rotor does not creep toward idle";
  EXPECT_LT(chopper->PropellerRPM, 1);
  EXPECT_EQ(ChildrenNamed("EngineIdle"), 0);

  // A fresh start afterwards runs its own stages in full.
  chopper->StartEngine();
  Seconds(2.6f);
  EXPECT_TRUE(chopper->engineRunning);
}

TEST_F(EngineStartTest, TheStarterAgainOnARunningEngineKeepsTheRotorAndTheThrottle) {
  // The starter switched off and on at once while running: the HUD calls engineStatus(false),
  // SoundsInit and, from its gauge, engineStatus(true).
  chopper->engineStatus(true);
  // Well above the idle speed of 60, so a rotor pulled back to idle, or to the 20 % creep, would
  // fall below the 90 checked at the end.
  chopper->PropellerRPM = 100;
  chopper->motorInputNext = 1;
  Step(2);
  chopper->engineStatus(false);
  chopper->SoundsInit();
  chopper->engineStatus(true);
  Seconds(2.2f);  // the loops come in
  ASSERT_TRUE(chopper->engineIdleSource);
  // The loops arriving would normally start the creep toward 20 % of idle. With the engine already
  // running that must not happen, or the rotor would lose its speed in flight.
  EXPECT_FALSE(chopper->propellerIdle);
  Seconds(10);
  EXPECT_GT(chopper->PropellerRPM, 90);
  EXPECT_FLOAT_EQ(chopper->motorInput, 1);
}

TEST_F(EngineStartTest, TwoStartersWithinTheBootTimeLeaveOneSetOfLoops) {
  chopper->SoundsInit();
  Seconds(1);
  chopper->SoundsInit();
  // Now 2.5 s after the first call and 1.5 s after the second. The loops need 2 s, so a first call
  // still pending would already have brought its set.
  Seconds(1.5f);  // past the first call's boot time
  EXPECT_EQ(ChildrenNamed("EngineIdle"), 0) << "only the latest starter brings the loops";
  Seconds(1);
  for (const char* loop : {"EngineIdle", "EngineHard", "EngineHardG"})
    EXPECT_EQ(ChildrenNamed(loop), 1) << loop;
  // The controller holds one reference per loop. A second set would leave objects that
  // destroySounds cannot reach, and the counts below would not be zero.
  chopper->destroySounds();
  Step();
  for (const char* loop : {"EngineIdle", "EngineHard", "EngineHardG"})
    EXPECT_EQ(ChildrenNamed(loop), 0) << loop;
}

// Clones of the inactive template appear at the scene root with "(Clone)" added to the name, which
// is how they are counted. The engine is marked as running by hand, because the dust depends on
// it.
class DustTest : public EngineStartTest {
 protected:
  DustTest() {
    dust = engine.Scene().CreateObject("GroundDustTemplate");
    dust->SetActive(false);  // stands in for the template
    dust->AddComponent<game::GroundDust>();
    chopper->GroundSmoke = dust;
    chopper->engineRunning = true;
  }
  int DustCount() {
    int n = 0;
    for (GameObject* root : engine.Scene().Roots())
      n += root->Name() == "GroundDustTemplate(Clone)";
    return n;
  }
  // Returns the total number of clones in the scene, not the number these calls made. A caller
  // that already has dust must subtract the earlier count.
  int DustFrom(int calls) {
    for (int i = 0; i < calls; ++i)
      chopper->SmokeInstantiating();
    return DustCount();
  }
  GameObject* dust = nullptr;
};

TEST_F(DustTest, DustOddsFollowTheQualityLevel) {
  struct Case {
    int quality;
    int minCount, maxCount;  // out of 400 chances
  };
  // The ranges surround 100 of 400, one in four, at levels 2 and 3, and 200 of 400, one in two, at
  // levels 4 and 6. Each leaves about three and a half standard deviations on either side.
  const Case cases[] = {{0, 0, 0},    {1, 0, 0},     {2, 70, 130},
                        {3, 70, 130}, {4, 165, 235}, {6, 165, 235}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quality);
    toolkit::QualitySettings::SetQualityLevel(c.quality);
    // Seeding again for each case keeps its result independent of how many draws the earlier cases
    // made.
    Random::InitState(11);
    const int before = DustCount();
    const int made = DustFrom(400) - before;
    EXPECT_GE(made, c.minCount);
    EXPECT_LE(made, c.maxCount);
  }
}

TEST_F(DustTest, NoDustWithTheGroundFarBelowOrTheEngineOff) {
  toolkit::QualitySettings::SetQualityLevel(5);
  // Kinematic, so gravity does not move the helicopter during the step that follows each
  // placement. The heights 20.5 and 19.5 then lie on either side of the 20 m reach.
  heli->GetComponent<Rigidbody>()->SetKinematic(true);
  heli->transform().SetPosition({0, 20.5f, 0});
  Step();
  EXPECT_EQ(DustFrom(100), 0);
  heli->transform().SetPosition({0, 19.5f, 0});
  Step();
  EXPECT_GT(DustFrom(100), 0);
  const int before = DustCount();
  chopper->engineRunning = false;
  // Equal to the earlier total, which means that 100 calls with the engine off added nothing.
  EXPECT_EQ(DustFrom(100), before);
}

TEST_F(DustTest, ExhaustsAreSizedWithTheThrottleAndDustPuffsWithIt) {
  toolkit::QualitySettings::SetQualityLevel(5);
  GameObject* exhaust = engine.Scene().CreateObject("Exhaust", &heli->transform());
  auto* smoke = exhaust->AddComponent<ParticleSystem>();
  chopper->partExaust.emplace_back(smoke);
  // Added to the template, so the puff cloned from it has a particle system whose size can be
  // read.
  dust->AddComponent<ParticleSystem>();
  chopper->motorInput = 0.6f;
  Random::InitState(3);
  // Draws until the first puff appears. The loop stops at a count of one, so the search below has
  // a single clone to find.
  while (DustFrom(1) == 0) {
  }
  EXPECT_FLOAT_EQ(smoke->minSize, 0.15f);
  EXPECT_FLOAT_EQ(smoke->maxSize, 0.6f);
  GameObject* puff = nullptr;
  for (GameObject* root : engine.Scene().Roots())
    if (root->Name() == "GroundDustTemplate(Clone)") puff = root;
  ASSERT_NE(puff, nullptr);
  EXPECT_FLOAT_EQ(puff->GetComponent<ParticleSystem>()->minSize, 0.6f * 4);
  EXPECT_FLOAT_EQ(puff->GetComponent<ParticleSystem>()->maxSize, 0.6f * 15);
  EXPECT_NEAR(puff->transform().Position().y, 0, 0.05f);  // on the ground below
}

TEST_F(DustTest, StartingTheEngineTwiceKeepsOneSmokeRepetition) {
  toolkit::QualitySettings::SetQualityLevel(5);
  chopper->StartEngine();
  Seconds(2.6f);
  chopper->StartEngine();  // board, leave, board again
  // Counted after the second start, so dust from the first run is left out. One repetition every
  // 0.05 s gives 40 draws in 2 s and about 20 puffs.
  const int before = DustCount();
  Random::InitState(5);
  Seconds(2);  // 40 repetitions at one in two
  const int made = DustCount() - before;
  EXPECT_GT(made, 8);
  EXPECT_LT(made, 32);  // two repetitions would make about 40
}

// --- Rotors
// ---------------------------------------------------------------------------------------

class RotorTest : public EngineStartTest {
 protected:
  // The manager sits on the rotor and the blade set on its child, with a sharp and a blurred
  // renderer of two materials each. Colours and renderers are assigned before the closing step,
  // because the set applies its colours to the materials when it first runs.
  RotorTest() {
    rotor = engine.Scene().CreateObject("MainRotor", &heli->transform());
    GameObject* blades = engine.Scene().CreateObject("Blades", &rotor->transform());
    set = blades->AddComponent<game::RotorScript>();
    set->mainColor = {0.2f, 0.2f, 0.2f, 1};
    set->stripeColor = {1, 1, 0, 1};
    for (const char* name : {"Sharp", "Blur"}) {
      GameObject* part = engine.Scene().CreateObject(name, &blades->transform());
      auto* renderer = part->AddComponent<MeshRenderer>();
      renderer->materials = {std::make_shared<render::Material>(),
                             std::make_shared<render::Material>()};
      (std::string(name) == "Sharp" ? set->slow : set->fast) = renderer;
    }
    manager = rotor->AddComponent<game::RotorManager>();
    GameObject* hub = engine.Scene().CreateObject("MissionController");
    missions = hub->AddComponent<game::MissionController>();
    Step();
  }
  float Alpha(const Ref<MeshRenderer>& r, int i) { return r->GetMaterial(i)->GetColor("_Color").a; }

  GameObject* rotor = nullptr;
  game::RotorScript* set = nullptr;
  game::RotorManager* manager = nullptr;
  game::MissionController* missions = nullptr;
};

TEST_F(RotorTest, TheBladesSpinAndBlurWithTheRotorSpeed) {
  // Colours from the set, the stripe on material 1.
  EXPECT_EQ(set->slow->GetMaterial(1)->GetColor("_Color").g, 1);
  struct Case {
    float rpm;
    float disc, blades;
  };
  // The blurred disc fades in as rpm / 200 while the sharp blades fade out as 1 - rpm / 100: at 50
  // that is 0.25 and 0.5.
  const Case cases[] = {{0, 0, 1}, {50, 0.25f, 0.5f}, {100, 0.5f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rpm);
    chopper->SetEnabled(false);  // hold the rotor speed where the test puts it
    chopper->PropellerRPM = c.rpm;
    const Quaternion before = rotor->transform().LocalRotation();
    Seconds(0.2f);
    for (int i = 0; i < 2; ++i) {
      EXPECT_NEAR(Alpha(set->fast, i), c.disc, 1e-5f);
      EXPECT_NEAR(Alpha(set->slow, i), c.blades, 1e-5f);
    }
    // 20 degrees per second per percent: 10 steps of 0.02 s.
    const float turned = Quat::Angle(before, rotor->transform().LocalRotation());
    // Quat::Angle gives the shorter way round, at most 180 degrees. At 50 the rotor turns 200
    // degrees, which reads as 160; at 100 it turns 400, which reads as 40.
    EXPECT_NEAR(turned,
                std::fmod(c.rpm * 20 * 0.2f, 360.0f) > 180
                    ? 360 - std::fmod(c.rpm * 20 * 0.2f, 360.0f)
                    : std::fmod(c.rpm * 20 * 0.2f, 360.0f),
                0.1f);
  }
}

TEST_F(RotorTest, OnceTheMissionHasFailedTheBladesStandStill) {
  chopper->SetEnabled(false);
  chopper->PropellerRPM = 100;
  missions->isFailed = true;
  const Quaternion before = rotor->transform().LocalRotation();
  // At full speed one second would turn the rotor 2000 degrees, which reads as 160, so a rotor
  // that still moved could not pass by ending on a full turn.
  Seconds(1);
  EXPECT_LT(Quat::Angle(before, rotor->transform().LocalRotation()), 1e-3f);
}

TEST_F(RotorTest, BlinkingHidesTheBladesBrieflyUntilItIsStopped) {
  Random::InitState(9);
  set->canPiscar(true);
  bool hidden = false;
  // The blink comes at a random moment, so the test watches for up to 200 steps, or 4 s, and stops
  // at the first hidden one.
  for (int i = 0; i < 200 && !hidden; ++i) {
    Step();
    hidden = !set->fast->IsEnabled();
  }
  ASSERT_TRUE(hidden);
  EXPECT_FALSE(set->slow->IsEnabled());
  // Three steps are enough for a blink to end by itself, before blinking is switched off.
  Seconds(0.06f);
  EXPECT_TRUE(set->fast->IsEnabled());
  set->canPiscar(false);
  EXPECT_TRUE(set->slow->IsEnabled());
  EXPECT_FALSE(set->can);
}

TEST_F(EngineStartTest, ExhaustSmokeIsLightAtLowPowerHeavyAtHighAndNoneWhenFast) {
  auto* switcher = heli->AddComponent<game::ExhaustGasses>();
  GameObject* normal = engine.Scene().CreateObject("Normal", &heli->transform());
  GameObject* heavy = engine.Scene().CreateObject("Heavy", &heli->transform());
  auto* light = normal->AddComponent<ParticleSystem>();
  auto* thick = heavy->AddComponent<ParticleSystem>();
  switcher->normalExhaustGas.emplace_back(light);
  switcher->heavyExhaustGas.emplace_back(thick);
  // With the controller disabled, its update cannot overwrite the throttle and engine state that
  // the switcher reads.
  chopper->SetEnabled(false);
  chopper->engineRunning = true;
  struct Case {
    float throttle;
    float speed;
    bool light, heavy;
  };
  // 0.25 lies between the light and the heavy range, so neither plays. It comes last so that both
  // are stopped when the engine-off check begins.
  const Case cases[] = {{0.1f, 0, true, false},
                        {0.8f, 0, false, true},
                        {0.8f, 20, false, false},
                        {0.25f, 0, false, false}};
  // Without gravity the speed stays what the case sets; falling would add to it.
  heli->GetComponent<Rigidbody>()->useGravity = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.throttle << " at " << c.speed);
    chopper->motorInput = c.throttle;
    heli->GetComponent<Rigidbody>()->SetVelocity({c.speed, 0, 0});
    Step();
    EXPECT_EQ(light->IsPlaying(), c.light);
    EXPECT_EQ(thick->IsPlaying(), c.heavy);
  }
  chopper->engineRunning = false;
  // This throttle gave light smoke in the first case. Nothing starts now, which shows that the
  // switcher leaves the systems alone while the engine is off.
  chopper->motorInput = 0.1f;
  heli->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
  Step();
  EXPECT_FALSE(light->IsPlaying());  // the last state stays while the engine is off
}

}  // namespace
}  // namespace enginetest_flight
