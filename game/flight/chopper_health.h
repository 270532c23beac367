#pragma once
// Damage and crash of a flyable helicopter. It has no hit points: one hard event wrecks it.
// The four triggers are a hard impact (relative speed above 20 m/s, or any touch of something
// named "...Water..."), flying below 9 m, leaving the flying area (x or z outside
// -4500..4500 m, or above 10000 m) and, from 200 s on, leaving the world (12000 m out). A crash
// hides the model and the rotor effects, plays the explosion, leaves a wreck and a detonation
// where the helicopter was, switches the flight model off, throws the pilot out and tells the
// mission once per intact period. The in-place revive of the mission clears the flags again.
#include <vector>

#include "engine/audio/audio_clip_ref.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics/rigidbody.h"

namespace game {

class ChopperController;
class ExhaustGasses;
class MissionController;

class ChopperHealth : public engine::Component {
  RC_COMPONENT(ChopperHealth)
 public:
  engine::Vector3 chopperSpawnLocation{0, 0, 0};  // where the component first ran
  engine::Ref<engine::GameObject> model;          // the intact model, hidden at a crash
  engine::Ref<engine::GameObject> crashed;        // the wreck, a child until the crash
  engine::Ref<engine::GameObject> detonationTemplate;
  bool restartingNow = false;  // crashed and no restart has completed
  bool isDestroying = false;   // a crash is under way: further impacts are ignored
  engine::Ref<engine::GameObject> shadowObject;
  bool chopperDestroied = false;  // the crash has been carried out
  engine::Ref<engine::Rigidbody> thisrigid;
  engine::Ref<ChopperController> chopperController;
  engine::Ref<ExhaustGasses> exhaustGasses;
  engine::Ref<MissionController> missionController;
  engine::AudioClipRef explosionsound;
  engine::Ref<engine::AudioSource> thisaudio;
  engine::AudioClipRef aux;  // the clip thisaudio held at first; a revive restores it
  bool audioisplaying = false;
  engine::Ref<engine::GameObject> EffectMainRotor, EffectTailRotor;  // "FrontRotor", "BackRotor"
  float relativeMagnitude = 0;                                       // m/s, the last impact

  static constexpr float kImpactSpeed = 20;  // m/s; faster impacts wreck the helicopter
  static constexpr float kLowestHeight = 9;  // m
  static constexpr float kAreaHalfSize = 4500;
  static constexpr float kCeiling = 10000;
  static constexpr float kWorldHalfSize = 12000;
  static constexpr float kWorldWatchStart = 200;  // s before the out-of-world watch begins

  void Describe(engine::Fields& f) override;

  // The crash: wreck, explosion, flight model off, failure reported (once), pilot thrown out.
  void hideChopper();
  // The out-of-world crash: the body is removed too, and the pilot stays where he is.
  void DestroyChopper();
  void CheckLimitCity();
  // Puts a crashed helicopter back at its spawn point (bound from data; no game code calls it).
  void reviveChopper();
  engine::Coroutine RestartRoutine();

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnDestroy() override;

 private:
  void SwitchFlightOff();
  void SpawnWreckAndDetonation();
  void PlayExplosion();
  void SetCollidersUnderModelParent(bool enabled);

  std::vector<engine::Ref<engine::GameObject>> wrecks_;  // wreck copies left by crashes
};

// Lays a helicopter that stays inside this trigger over the trigger's centre (its own height
// kept), once per physics step.
class landinglockhelicopter : public engine::Component {
  RC_COMPONENT(landinglockhelicopter)
 protected:
  void OnTriggerStay(engine::Collider& other) override;
};

}  // namespace game
