// The engine half of ChopperController: the staged start-up, the sound objects it makes and
// removes as children of the helicopter, the per-step sound mix, the starter's swell, exhaust
// smoke sizing and the ground dust kicked up under the rotor.
#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "game/flight/chopper_controller.h"
#include "game/flight/device_info.h"

namespace game {

namespace {

constexpr float kSoundsDelay = 0.2f;       // s from StartEngine to the starter sound
constexpr float kRunningAfterBoot = 0.5f;  // s after the boot time until power
constexpr float kSmokePeriod = 0.05f;      // s between smoke and dust updates
constexpr float kSoundMinDistance = 100;   // m: the engine is heard at full level within it
constexpr float kStarterVolume = 0.1f;
constexpr float kShutdownVolume = 0.3f;
constexpr float kMinSoundFloor = 0.05f, kMinSoundCeiling = 0.12f, kMinSoundStep = 0.001f;
constexpr float kFadeOutStep = 0.005f;  // volume lost per step by the loops with power off
constexpr float kDustRay = 20;          // m below the helicopter where dust can rise
constexpr float kDustRayLift = 0.1f;    // m above the helicopter's origin the ray starts
constexpr float kMaxDustYaw = 355.5f;

void Shut(engine::Ref<engine::GameObject>& object, engine::Ref<engine::AudioSource>& source) {
  if (engine::AudioSource* s = source.Get()) s->Stop();
  if (engine::GameObject* o = object.Get()) engine::Destroy(o);
  object = nullptr;
  source = nullptr;
}

}  // namespace

void ChopperController::DescribeEngine(engine::Fields& fields) {
  fields.Field("engineBootTime", engineBootTime);
  fields.Field("MainPropeller", MainPropeller);
  fields.Field("TailPropeller", TailPropeller);
  fields.Field("EngineStart", EngineStart);
  fields.Field("EngineIdle", EngineIdle);
  fields.Field("EngineHard", EngineHard);
  fields.Field("EngineHardG", EngineHardG);
  fields.Field("EngineOff", EngineOff);
  fields.Field("EngineStartSound", EngineStartSound);
  fields.Field("EngineIdleSound", EngineIdleSound);
  fields.Field("EngineHardSound", EngineHardSound);
  fields.Field("EngineHardGSound", EngineHardGSound);
  fields.Field("EngineOffSound", EngineOffSound);
  fields.Field("engineStartSource", engineStartSource);
  fields.Field("engineIdleSource", engineIdleSource);
  fields.Field("engineHardSource", engineHardSource);
  fields.Field("engineHardGSource", engineHardGSource);
  fields.Field("engineOffSource", engineOffSource);
  fields.Field("partExaust", partExaust);
  fields.Field("GroundSmoke", GroundSmoke);
  fields.Field("minSound", minSound);
  fields.Field("EngineStarted", EngineStarted);
  fields.Method("StartEngine", &ChopperController::StartEngine);
  fields.Method("SoundsInit", &ChopperController::SoundsInit);
  fields.Method("soundInitStage2", &ChopperController::soundInitStage2);
  fields.Method("setEngineStatusToOn", &ChopperController::setEngineStatusToOn);
  fields.Method("engineStatus", &ChopperController::engineStatus);
  fields.Method("engineStarterPressed", &ChopperController::engineStarterPressed);
  fields.Method("destroySounds", &ChopperController::destroySounds);
  fields.Method("SmokeInstantiating", &ChopperController::SmokeInstantiating);
}

// --- Start-up -----------------------------------------------------------------------------------

void ChopperController::StartEngine() {
  // A new start replaces the timers of an earlier one; a shut-down cancels them (engineStatus).
  StopRoutine(startUp_);
  startUp_ = StartCoroutine(StartUpTimers(kSoundsDelay, engineBootTime + kRunningAfterBoot));
  if (MainPropeller) MainPropeller->SetActive(true);
  if (TailPropeller) TailPropeller->SetActive(true);
  // One smoke repetition for the helicopter's life; it is only begun again if hiding the
  // helicopter ended it.
  if (!EngineStarted || !RoutineRunning(smoke_)) smoke_ = StartCoroutine(SmokeRepeat());
  EngineStarted = true;
}

bool ChopperController::RoutineRunning(const engine::CoroutineHandle& handle) const {
  return handle && gameObject().world().Routines().IsRunning(handle.id);
}

void ChopperController::StopRoutine(engine::CoroutineHandle& handle) {
  if (RoutineRunning(handle)) StopCoroutine(handle);
  handle = {};
}

engine::Coroutine ChopperController::StartUpTimers(float soundsAt, float runningAt) {
  co_await engine::WaitForSeconds(soundsAt);
  SoundsInit();
  co_await engine::WaitForSeconds(runningAt - soundsAt);
  setEngineStatusToOn();
}

engine::Ref<engine::AudioSource> ChopperController::MakeSound(engine::Ref<engine::GameObject>& slot,
                                                              const char* name,
                                                              const std::string& clip, float volume,
                                                              bool loop) {
  engine::GameObject* object = engine::Engine::Current().Scene().CreateObject(name, &transform());
  object->transform().SetPosition(transform().Position());
  slot = object;
  auto* source = object->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  source->clip = engine::AudioClipRef(clip);
  source->minDistance = kSoundMinDistance;
  source->spatialBlend = 1;
  source->volume = volume;
  source->loop = loop;
  source->Play();
  return source;
}

void ChopperController::SoundsInit() {
  for (auto* slot : {&EngineStart, &EngineIdle, &EngineHard, &EngineHardG})
    if (engine::GameObject* o = slot->Get()) engine::Destroy(o);
  engineIdleSource = engineHardSource = engineHardGSource = nullptr;

  engineStartSource =
      MakeSound(EngineStart, "EngineStart", EngineStartSound, kStarterVolume, false);
  // The starter object goes once its clip has played.
  engine::Destroy(EngineStart.Get(), engineStartSource->clip.Length());
  // Only the latest starter brings in the loops: a second call within the boot time would
  // otherwise make a second set that nothing could remove.
  StopRoutine(stageTwo_);
  stageTwo_ = StartCoroutine(StageTwoTimer(engineBootTime));
}

engine::Coroutine ChopperController::StageTwoTimer(float delay) {
  co_await engine::WaitForSeconds(delay);
  soundInitStage2();
}

void ChopperController::soundInitStage2() {
  destroySounds();  // a set already playing is replaced, never left behind
  engineIdleSource = MakeSound(EngineIdle, "EngineIdle", EngineIdleSound, 0, true);
  engineHardSource = MakeSound(EngineHard, "EngineHard", EngineHardSound, 0, true);
  engineHardGSource = MakeSound(EngineHardG, "EngineHardG", EngineHardGSound, 0, true);
  // The rotor creeps toward 20 % of idle only on the way up from off: an engine that already
  // runs keeps its rotor, or the throttle would die until something switched it on again.
  if (!engineRunning) {
    propellerIdle = true;
    PropellerRPMNext = PropellerRPMIdle * 0.2f;
  }
  if (!RoutineRunning(soundMix_)) soundMix_ = StartCoroutine(SoundMixLoop());
}

void ChopperController::setEngineStatusToOn() {
  propellerIdle = false;
  engineRunning = true;
  PropellerRPMNext = PropellerRPMIdle;
}

void ChopperController::engineStatus(bool running) {
  engineRunning = running;
  propellerIdle = false;
  if (running) {
    PropellerRPMNext = PropellerRPMIdle;
    return;
  }
  PropellerRPMNext = -1;  // the rotor spins down
  // A start still under way must not bring the engine (or its rotor creep) back afterwards.
  StopRoutine(startUp_);
  StopRoutine(stageTwo_);
  if (engine::GameObject* previous = EngineOff.Get()) engine::Destroy(previous);
  engineOffSource = MakeSound(EngineOff, "EngineOff", EngineOffSound, kShutdownVolume, false);
}

void ChopperController::engineStarterPressed(bool pressed) {
  if (pressed)
    minSound = std::min(minSound + kMinSoundStep, kMinSoundCeiling);
  else if (minSound > kMinSoundFloor)
    minSound -= kMinSoundStep;
  else
    minSound = kMinSoundFloor;
}

void ChopperController::destroySounds() {
  engine::Ref<engine::AudioSource>* sources[] = {&engineIdleSource, &engineHardSource,
                                                 &engineHardGSource};
  engine::Ref<engine::GameObject>* objects[] = {&EngineIdle, &EngineHard, &EngineHardG};
  for (int i = 0; i < 3; ++i)
    Shut(*objects[i], *sources[i]);
}

// --- Sound mix ----------------------------------------------------------------------------------

engine::Coroutine ChopperController::SoundMixLoop() {
  // Runs right after every physics step, as long as the loops it mixes exist. A switched-off
  // controller does no per-step work, so it holds the mix as it stands.
  while (engineIdleSource) {
    co_await engine::WaitForFixedUpdate{};
    if (IsActiveAndEnabled()) EngineSoundStep(engine::Time::FixedDeltaTime());
  }
}

void ChopperController::EngineSoundStep(float dt) {
  engine::AudioSource* idle = engineIdleSource.Get();
  if (!idle) return;
  engine::AudioSource* power = engineHardSource.Get();
  engine::AudioSource* dive = engineHardGSource.Get();
  using engine::Math::Clamp;
  using engine::Math::Lerp;
  if (engineRunning) {
    const float m = motorInput;
    const float s = m >= 0.9f ? 1.0f : std::min(2 * m, 0.8f);
    const float a = 0.3f * s;
    const float pitchTarget = Clamp(s, 0.8f, 1.0f);
    idle->pitch = Lerp(idle->pitch, pitchTarget, 2 * dt);
    idle->volume = Lerp(idle->volume, Clamp(a, 0.15f, 0.24f), 2 * dt);
    // Louder with the nose down.
    if (dive) dive->volume = Clamp(a * pitchRate / 25, 0.075f, 0.3f);
    if (power) {
      power->pitch = Lerp(power->pitch, pitchTarget, 2 * dt);
      power->volume = Lerp(power->volume, Clamp(a, 0.15f, 0.3f), 2 * dt);
    }
    return;
  }
  // Power off: the idle loop drops to its floor (jumping up to it if below) and the others
  // fade out.
  idle->volume = idle->volume > minSound ? idle->volume - kFadeOutStep : minSound;
  float faded = 0;
  if (dive) {
    faded = dive->volume > 0 ? dive->volume - kFadeOutStep : 0.0f;
    dive->volume = faded;
  }
  if (power) power->volume = faded;
}

// --- Smoke and dust -----------------------------------------------------------------------------

engine::Coroutine ChopperController::SmokeRepeat() {
  for (;;) {
    co_await engine::WaitForSeconds(kSmokePeriod);
    SmokeInstantiating();
  }
}

void ChopperController::SmokeInstantiating() {
  if (!engineRunning) return;
  const float m = motorInput;
  for (const auto& exhaust : partExaust) {
    if (!exhaust) continue;
    exhaust->minSize = m * 0.25f;
    exhaust->maxSize = m;
  }
  const float yaw = engine::Random::Range(0.0f, kMaxDustYaw);

  const int quality = DeviceInfo::QualityLevel();
  if (quality < 2) return;
  const int odds = quality >= 4 ? 2 : 4;

  const engine::Vector3 origin = transform().Position() + engine::Vec::kUp * kDustRayLift;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(origin, -transform().Up(), hit, kDustRay, layerMaskNotCargo))
    return;
  if (!GroundSmoke || engine::Random::Range(0, odds) != 0) return;
  engine::GameObject* dust =
      engine::Instantiate(*GroundSmoke, hit.point, engine::Quat::Euler(0, yaw, 0));
  const float g = std::max(m, 0.1f);
  if (auto* puff = dust ? dust->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr) {
    puff->minSize = g * 4;
    puff->maxSize = g * 15;
  }
}

}  // namespace game
