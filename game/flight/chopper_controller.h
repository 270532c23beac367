#pragma once
// The flight model of a flyable helicopter: the body is lifted along its own up axis in
// proportion to the throttle and turned by small direct rotations of its transform every
// physics step (not by torques), in an arcade manner. A downward force that grows with the
// pitch angle makes steep attitudes cost height, and while the helicopter touches anything but
// the pilot (`isLanded`) the tilt and keyboard commands and all yaw are held at zero.
//
// Per frame: the throttle follows its target and the rotor speed (percent, 100 = full power)
// moves toward its own target. Per physics step: lift, bank-to-yaw coupling, biases, rotations,
// then the pitch drag. Units: metres, seconds, newtons, degrees.
#include <cstdint>

#include "engine/core/core.h"
#include "engine/physics/rigidbody.h"

// ---- engine half: types its members name (see the block in the class) ----
namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine
// ---- end of the engine half's declarations ----

namespace game {

class Joystick;
class MissionController;

class ChopperController : public engine::Component {
  RC_COMPONENT(ChopperController)
 public:
  engine::Ref<engine::GameObject> CameraPoint;  // where the flight camera sits once boarded
  bool engineRunning = false;
  float motorInput = 0;     // effective throttle, 0..1
  float rollInput = 0;      // -1..1 after mixing; positive banks left
  float yawInput = 0;       // -1..1 after mixing; positive turns right
  float pitchInput = 0;     // -1..1 after mixing; positive lowers the nose
  float pitchRate = 0;      // signed pitch angle in degrees, -180..180 (an angle, not a rate)
  float altitudeSpeed = 0;  // m/s along the helicopter's own up axis
  float fallG = 0;          // N, the last pitch drag force
  engine::Ref<engine::Transform> COM;  // its local position (times our scale) is the centre of mass
  // N of lift at full throttle. Each helicopter template sets it to mass * 9.81 / 0.55, so it
  // hovers near 55 % throttle with room above for the climb cap and below for a descent.
  float EngineTorque = 50000;
  float idleEngineTorque = 5000;  // N of lift with the engine running at zero throttle
  float StallMultiplier = 500;    // N of downward force per degree of pitch
  float MaxRaisingSpeed = 20;     // m/s of climb at and above which lift is withheld
  float PropellerRPM = 0;         // rotor speed, percent
  float PropellerRPMNext = 3;     // rotor speed the current one moves toward
  float PropellerRPMIdle = 60;
  bool propellerIdle = false;      // spooling up: rotor target held at 20 % of idle
  float motorInputNext = 0;        // throttle target, 0..1
  engine::Ref<Joystick> joystick;  // the on-screen stick, read in stick mode
  float yawHurricane = 0;          // storm bias, within +-0.8
  float yawRudderTrim = 0;         // HUD rudder trim bias
  float yawFuelBalance = 0;        // fuel tank imbalance bias
  engine::Ref<MissionController> missionController;
  std::int32_t layerMaskNotCargo = -16385;  // every layer but the cargo layer 14
  engine::Vector3 f{0, 0, 0};               // roll rotation of the last step (Euler degrees)
  engine::Vector3 r{0, 0, 0};               // pitch rotation of the last step
  engine::Vector3 u{0, 0, 0};               // yaw rotation of the last step
  engine::Ref<engine::Rigidbody> myBody;
  engine::Ref<engine::Transform> ThisTransform;
  bool isLanded = true;  // touching something that is not the pilot

  void Describe(engine::Fields& fields) override;

  // Stops the body dead: velocity and angular velocity zero.
  void breakAircraft();
  // Pins the helicopter: zero velocities every 0.05 s until the object goes away or is off.
  engine::Coroutine stopafterland();

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;

  // ---- engine half: start-up, sounds, smoke and dust (chopper_controller_engine.cpp) ----
  // Start-up runs on timers: the starter sound after 0.2 s, the silent loops and a rotor creep
  // to 20 % of idle after engineBootTime more, power at engineBootTime + 0.5 s (2.5 s).
  float engineBootTime = 2;                       // s between the starter and the loops
  engine::Ref<engine::GameObject> MainPropeller;  // rotor objects, switched on at start-up
  engine::Ref<engine::GameObject> TailPropeller;
  // The sound objects, children of the helicopter, made and removed by the engine.
  engine::Ref<engine::GameObject> EngineStart, EngineIdle, EngineHard, EngineHardG, EngineOff;
  // Clips by baked name: starter, idle loop, power loop, dive loop, shut-down.
  std::string EngineStartSound = "starter";
  std::string EngineIdleSound = "engine_idle";
  std::string EngineHardSound = "engine";
  std::string EngineHardGSound = "rotor";
  std::string EngineOffSound = "shutdown";
  engine::Ref<engine::AudioSource> engineStartSource, engineIdleSource, engineHardSource,
      engineHardGSource, engineOffSource;
  std::vector<engine::Ref<engine::ParticleSystem>> partExaust;  // exhausts sized by throttle
  engine::Ref<engine::GameObject> GroundSmoke;  // dust puff template spawned under the rotor
  float minSound = 0.05f;                       // idle loop volume floor while the engine is off
  bool EngineStarted = false;                   // the smoke repetition has been started

  void StartEngine();
  void SoundsInit();
  void soundInitStage2();
  void setEngineStatusToOn();
  void engineStatus(bool running);
  void engineStarterPressed(bool pressed);
  void destroySounds();
  void SmokeInstantiating();
  // The per-step engine sound mix; runs after each physics step while the loops exist.
  void EngineSoundStep(float dt);
  // Declares the fields and operations above; Describe calls it.
  void DescribeEngine(engine::Fields& fields);

 private:
  engine::Coroutine StartUpTimers(float soundsAt, float runningAt);
  engine::Coroutine StageTwoTimer(float delay);
  engine::Coroutine SmokeRepeat();
  engine::Coroutine SoundMixLoop();
  engine::Ref<engine::AudioSource> MakeSound(engine::Ref<engine::GameObject>& slot,
                                             const char* name, const std::string& clip,
                                             float volume, bool loop);
  bool RoutineRunning(const engine::CoroutineHandle& handle) const;
  void StopRoutine(engine::CoroutineHandle& handle);
  engine::CoroutineHandle soundMix_;  // the mix loop, while it runs
  engine::CoroutineHandle smoke_;     // the smoke repetition
  engine::CoroutineHandle startUp_;   // StartEngine's timers, until the engine is on
  engine::CoroutineHandle stageTwo_;  // the loops' timer of the latest SoundsInit

 public:
  // ---- end of the engine half ----

 protected:
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void FollowThrottle();
  void UpdateRotorSpeed(float dt);
  void EngineStep(float dt);
  void PitchDragStep();
  bool StickMode() const;
};

}  // namespace game
