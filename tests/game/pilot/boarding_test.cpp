// Boarding and leaving: which helicopter is boarded, the seat and the pilot's physics, the
// helicopter coming alive, leaving on the ground and in the air, the ragdoll watch, the reset
// below height 0 and the boarding hint.
#include "game/pilot/pilot_fixture.h"

namespace pilottest {
namespace {

// The pilot starts at the origin, so the ground distances are 3 m to near, 5.5 m to far and 40 m
// to the flown helicopter. The far one is created before the near one, so picking the first
// helicopter made would fail here.
TEST_F(PilotTest, WithTwoHelicoptersInReachTheNearerIsBoardedAndBecomesTheFlownOne) {
  GameObject* flown = MakeFlownHelicopter(At(40, 0));
  GameObject* far = MakeHelicopter("me24(Clone)", At(0, 5.5f));
  GameObject* near = MakeHelicopter("belli47b", At(3, 0));
  (void)far;
  PlayerInteraction* pilot = SpawnPilot(At(0, 0, 0.05f));
  // Ten frames are 0.2 s, time for the pilot to settle from 5 cm up, as boarding is refused off
  // the ground.
  Step(10);
  PressBoard();
  ASSERT_TRUE(pilot->InHelicopter);
  EXPECT_EQ(pilot->SelectedVehicle.Get(), &near->transform());
  // The hub's object, controller and body references must move together, or the mission code would
  // hold parts of two different helicopters.
  EXPECT_EQ(missions->HelicopterInGame.Get(), near);
  EXPECT_EQ(missions->Chopper.Get(), near->GetComponent<ChopperController>());
  EXPECT_EQ(missions->heliRigid.Get(), near->GetComponent<Rigidbody>());
  EXPECT_EQ(pilotObject->transform().Parent(), &near->transform());
  EXPECT_NE(missions->HelicopterInGame.Get(), flown);
}

TEST_F(PilotTest, FarFromAnyHelicopterTheFlownOneIsBoardedWhereverItIs) {
  GameObject* flown = MakeFlownHelicopter(At(50, 0));
  // Starting kinematic gives the later check that boarding turns the body's physics on something
  // to prove.
  flown->GetComponent<Rigidbody>()->SetKinematic(true);  // parked, as the start-up leaves it
  PlayerInteraction* pilot = SpawnPilot(At(0, 0, 0.05f));
  Step(10);
  PressBoard();
  ASSERT_TRUE(pilot->InHelicopter);
  // In the seat, 1 m below the seat marker along his own up axis.
  EXPECT_EQ(pilotObject->transform().Parent(), &flown->transform());
  // Repeats the local position the fixture gives PilotPos, so change both together. Less 1 m, the
  // pilot's expected local position is (-0.45, 0.05, 1.2).
  const Vector3 seat{-0.45f, 1.05f, 1.2f};
  EXPECT_LT(Vec::Distance(pilotObject->transform().LocalPosition(), seat - Vector3{0, 1, 0}),
            1e-4f);
  // His physics is off, the helicopter's on.
  auto* pilotBody = pilotObject->GetComponent<Rigidbody>();
  EXPECT_TRUE(pilotBody->IsKinematic());
  EXPECT_FALSE(pilotBody->useGravity);
  EXPECT_FALSE(pilotObject->GetComponent<CapsuleCollider>()->IsEnabled());
  EXPECT_FALSE(pilot->thirdPerson->IsEnabled());
  EXPECT_FALSE(pilot->thirdPersonUser->IsEnabled());
  // The animator's CarState reads 3 once seated and 4 after leaving on the ground, as the leaving
  // test checks.
  EXPECT_EQ(CarState(), 3);
  EXPECT_FALSE(flown->GetComponent<Rigidbody>()->IsKinematic());
  EXPECT_TRUE(flown->GetComponent<ChopperController>()->IsEnabled());
  EXPECT_FALSE(missions->joystickenabled);  // "Control" reads 0: tilt
}

TEST_F(PilotTest, BoardingIsRefusedInTheAirAndAsARagdoll) {
  MakeFlownHelicopter(At(3, 0));
  PlayerInteraction* pilot = SpawnPilot(At(0, 0, 3));  // falling
  Step(2);
  ASSERT_FALSE(pilot->IsGrounded());
  // Called directly, because the key helper would run two more frames and the pilot's state could
  // change before the check.
  pilot->EnterVehicle();
  EXPECT_FALSE(pilot->InHelicopter);

  // 80 frames are 1.6 s; a 3 m drop at 9.81 m/s² takes about 0.8 s.
  Step(80);  // landed
  ASSERT_TRUE(pilot->IsGrounded());
  // He is known to be grounded by now, so the ragdoll state is what must cause this refusal.
  pilotObject->GetComponent<game::RagdollController>()->EnableAndDisableComponents(true);
  pilot->EnterVehicle();
  EXPECT_FALSE(pilot->InHelicopter);
}

TEST_F(PilotTest, BoardingStartsTheEngineInItsTimedStages) {
  GameObject* heli = MakeFlownHelicopter(At(3, 0));
  auto* chopper = heli->GetComponent<ChopperController>();
  PlayerInteraction* pilot = SpawnPilot(At(0, 0, 0.05f));
  Step(10);
  pilot->EnterVehicle();
  ASSERT_TRUE(pilot->InHelicopter);
  chopper->motorInputNext = 1;  // the throttle is already open
  // 2.44 s is 122 frames and the 0.1 s after it 5 more, so the engine must start between 2.44 s
  // and 2.54 s after boarding.
  Seconds(2.44f);
  EXPECT_FALSE(chopper->engineRunning);
  EXPECT_EQ(chopper->motorInput, 0);
  Seconds(0.1f);
  EXPECT_TRUE(chopper->engineRunning);
  // Power follows only once the rotor has reached idle speed.
  while (chopper->PropellerRPM < chopper->PropellerRPMIdle) {
    // The waiting throttle value of 1 must be held back on each frame of the spin-up, even though
    // the engine already counts as running.
    EXPECT_EQ(chopper->motorInput, 0);
    Step();
  }
  // A further 0.24 s is enough for motorInput to reach the waiting value.
  Step(12);
  EXPECT_FLOAT_EQ(chopper->motorInput, 1);
}

TEST_F(PilotTest, LeavingALandedHelicopterPutsThePilotBesideItOnFoot) {
  GameObject* heli = MakeFlownHelicopter(At(3, 0));
  PlayerInteraction* pilot = SpawnPilot(At(0, 0, 0.05f));
  Step(10);
  PressBoard();
  ASSERT_TRUE(pilot->InHelicopter);
  Step(20);  // standing on the ground: landed
  ASSERT_TRUE(heli->GetComponent<ChopperController>()->isLanded);
  // Turned a quarter so that his left differs from the world's -x; an exit offset taken in world
  // axes would leave out.z near 0 and fail.
  heli->transform().SetRotation(Quat::Euler(0, 90, 0));
  Step();
  // Taken after a frame with the new rotation, so the offset below holds the exit and not the
  // turn.
  const Vector3 seated = pilotObject->transform().Position();
  PressBoard();
  EXPECT_FALSE(pilot->InHelicopter);
  EXPECT_EQ(pilotObject->transform().Parent(), nullptr);
  EXPECT_FALSE(pilot->IsRagdoll());
  EXPECT_EQ(CarState(), 4);
  EXPECT_TRUE(pilot->thirdPersonUser->IsEnabled());
  EXPECT_FALSE(heli->GetComponent<ChopperController>()->IsEnabled());
  // 2 m to his left (the helicopter faces +x, so his left is +z), standing upright.
  const Vector3 out = pilotObject->transform().Position() - seated;
  // 1.5 rather than 2 leaves room for movement during the two frames of the key press.
  EXPECT_GT(out.z, 1.5f);
  const Vector3 up = pilotObject->transform().Up();
  EXPECT_NEAR(up.y, 1, 1e-4f);
  Step(60);
  EXPECT_TRUE(pilot->IsGrounded());
}

TEST_F(PilotTest, LeavingInTheAirDropsARagdollAndAbandoningCrashesAfterFiveSeconds) {
  GameObject* heli = MakeFlownHelicopter(At(3, 0));
  PlayerInteraction* pilot = SpawnPilot(At(0, 0, 0.05f));
  Step(10);
  PressBoard();
  auto* heliBody = heli->GetComponent<Rigidbody>();
  // Without gravity the helicopter hangs 30 m above the ground, so it can neither land nor hit the
  // ground before the watch runs out.
  heliBody->useGravity = false;
  heli->transform().SetPosition(At(3, 0, 30));
  Step(5);
  ASSERT_FALSE(heli->GetComponent<ChopperController>()->isLanded);
  PressBoard();
  EXPECT_FALSE(pilot->InHelicopter);
  EXPECT_TRUE(pilot->IsRagdoll());
  EXPECT_FALSE(pilot->thirdPersonUser->IsEnabled());
  auto* ragdoll = pilotObject->GetComponent<game::RagdollController>();
  const float hipsHeight = ragdoll->HipsTransform->Position().y;
  // The key press itself takes two frames, so this point lies 4.9 to 4.94 s after leaving, and the
  // later one 5.1 to 5.14 s. The five-second limit falls between them.
  Seconds(4.9f);
  EXPECT_LT(ragdoll->HipsTransform->Position().y, hipsHeight - 5);  // he falls
  auto* health = heli->GetComponent<game::ChopperHealth>();
  EXPECT_FALSE(health->chopperDestroied);
  Seconds(0.2f);
  EXPECT_TRUE(health->chopperDestroied);  // the abandoned helicopter crashes
  EXPECT_FALSE(heli->GetComponent<ChopperController>()->engineRunning);
}

TEST_F(PilotTest, ARevivalWithinTheWatchSeatsThePilotAndNoCrashFollows) {
  GameObject* heli = MakeFlownHelicopter(At(3, 0));
  PlayerInteraction* pilot = SpawnPilot(At(0, 0, 0.05f));
  Step(10);
  PressBoard();
  heli->GetComponent<Rigidbody>()->useGravity = false;
  heli->transform().SetPosition(At(3, 0, 30));
  Step(5);
  PressBoard();
  ASSERT_TRUE(pilot->IsRagdoll());
  Seconds(2);
  pilot->ReviveAtHelicopter();
  EXPECT_TRUE(pilot->InHelicopter);
  EXPECT_FALSE(pilot->IsRagdoll());
  // 2 s and 4 s together pass the five-second limit, so a watch still running after the revival
  // would have reported by now.
  Seconds(4);
  // The fixture clears the log for each test, so a match could come from this flight alone.
  EXPECT_FALSE(Log::Contains("was abandoned in the air"));
}

TEST_F(PilotTest, BelowHeightZeroOnFootThePilotIsPutBackOnTheHelipad) {
  MakeFlownHelicopter(At(30, 0));
  PlayerInteraction* pilot = SpawnPilot(At(0, 0, 0.05f));
  Step(5);
  // The slab reaches 200 m each way, so x and z are still within it; the height of -3 is what
  // triggers the reset.
  pilotObject->transform().SetPosition({150, -3, 150});  // off the edge of the map
  Step(2);
  EXPECT_FALSE(pilot->InHelicopter);
  // The spawn point is at (0, 10.05, -14) in the world; the 0.1 m tolerance covers his settling by
  // 5 cm.
  EXPECT_LT(Vec::Distance(pilotObject->transform().Position(), spawnPoint->transform().Position()),
            0.1f);
  EXPECT_LT(Vec::Magnitude(pilotObject->GetComponent<Rigidbody>()->Velocity()), 0.5f);
}

TEST_F(PilotTest, TheBoardingHintStartsAtFifteenSecondsEvenWhenSeatedAndBoardingEndsIt) {
  MakeFlownHelicopter(At(3, 0));
  PlayerInteraction* pilot = SpawnPilot(At(0, 0, 0.05f));
  GameObject* button = engine.Scene().CreateObject("EnterButton");
  pilot->hintButton = button;
  Step(10);
  PressBoard();  // seated well before the hint
  ASSERT_TRUE(pilot->InHelicopter);
  // Ten frames and the key press make 0.24 s, so the checks fall at 14.74 s and 15.34 s, either
  // side of fifteen.
  Seconds(14.5f);
  EXPECT_FALSE(pilot->FirstTimeInGame);
  Seconds(0.6f);
  EXPECT_TRUE(pilot->FirstTimeInGame);
  Seconds(0.3f);
  EXPECT_GT(button->transform().LocalScale().x, 1.05f);  // pulsing
  EXPECT_EQ(button->transform().LocalScale().z, 1);

  PressBoard();  // out
  // He steps out beside the helicopter and is still in reach. The first boarding came before the
  // hint began, so a second one is needed to end it.
  PressBoard();  // and in again: the hint goes
  ASSERT_TRUE(pilot->InHelicopter);
  Step(30);
  EXPECT_EQ(button->transform().LocalScale(), Vec::kOne);
}

}  // namespace
}  // namespace pilottest
