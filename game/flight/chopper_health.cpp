/*
 * Watches a helicopter for hard impacts, water and leaving its allowed space, and turns such an
 * event into a crash. Collisions, Update and LateUpdate lead to hideChopper, while the repeating
 * world check leads to DestroyChopper. Both paths test and set chopperDestroied, so whichever
 * comes first leaves the wreck, switches the flight off and reports the failure. Both also set
 * restartingNow, without which RestartRoutine returns at once. A second, small component holds a
 * helicopter over the centre of a landing trigger.
 */
#include "game/flight/chopper_health.h"

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "game/flight/chopper_controller.h"
#include "game/flight/exhaust_gasses.h"
#include "game/missions/mission_controller.h"
#include "game/pilot/player_interaction.h"

namespace game {

RC_REGISTER_COMPONENT(ChopperHealth);
RC_REGISTER_COMPONENT(landinglockhelicopter);

namespace {

constexpr const char* kShadowName = "ShadowObject";
constexpr float kDetonationLife = 6;  // s the explosion effect stays before it is removed

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

engine::GameObject* ChildNamed(engine::GameObject& root, std::string_view name) {
  engine::Transform* t = root.transform().Find(name);
  return t ? &t->gameObject() : nullptr;
}

}  // namespace

void ChopperHealth::Describe(engine::Fields& f) {
  f.Field("chopperSpawnLocation", chopperSpawnLocation);
  f.Field("model", model);
  f.Field("crashed", crashed);
  f.Field("detonationTemplate", detonationTemplate);
  f.Field("restartingNow", restartingNow);
  f.Field("isDestroying", isDestroying);
  f.Field("shadowObject", shadowObject);
  f.Field("chopperDestroied", chopperDestroied);
  f.Field("thisrigid", thisrigid);
  f.Field("chopperController", chopperController);
  f.Field("exhaustGasses", exhaustGasses);
  f.Field("missionController", missionController);
  f.Field("explosionsound", explosionsound);
  f.Field("thisaudio", thisaudio);
  f.Field("aux", aux);
  f.Field("audioisplaying", audioisplaying);
  f.Field("EffectMainRotor", EffectMainRotor);
  f.Field("EffectTailRotor", EffectTailRotor);
  f.Field("relativeMagnitude", relativeMagnitude);
  f.Method("hideChopper", &ChopperHealth::hideChopper);
  f.Method("DestroyChopper", &ChopperHealth::DestroyChopper);
  f.Method("CheckLimitCity", &ChopperHealth::CheckLimitCity);
  f.Method("reviveChopper", &ChopperHealth::reviveChopper);
  f.Method("RestartRoutine", &ChopperHealth::RestartRoutine);
}

void ChopperHealth::Start() {
  thisaudio = GetComponent<engine::AudioSource>();
  if (thisaudio) aux = thisaudio->clip;
  chopperSpawnLocation = transform().Position();
  InvokeRepeating("CheckLimitCity", kWorldWatchStart, 1);
  // The helicopter's own blob shadow first: with two helicopters in the scene a look-up by name
  // alone could take the other one's.
  if (!shadowObject) shadowObject = ChildNamed(gameObject(), kShadowName);
  // Falls back to a search by name beyond this helicopter, for a shadow that is not found under
  // it.
  if (!shadowObject) shadowObject = engine::GameObject::Find(kShadowName);
  thisrigid = GetComponent<engine::Rigidbody>();
  chopperController = GetComponent<ChopperController>();
  exhaustGasses = GetComponent<ExhaustGasses>();
  missionController = engine::FindObjectOfType<MissionController>();
  audioisplaying = thisaudio && thisaudio->IsPlaying();
  EffectMainRotor = ChildNamed(gameObject(), "FrontRotor");
  EffectTailRotor = ChildNamed(gameObject(), "BackRotor");
}

// A touch by the player returns before relativeMagnitude is written, so that field keeps the last
// other impact, soft ones included. Exactly 20 m/s is still survived, 20.1 is not. Water wrecks at
// any speed, even 1 m/s, while objects tagged as signs are harmless even at 30 m/s. The name test
// is case-sensitive.
void ChopperHealth::OnCollisionEnter(const engine::Collision& collision) {
  if (isDestroying || !collision.gameObject) return;
  const engine::GameObject& other = *collision.gameObject;
  if (other.CompareTag("Player")) return;
  relativeMagnitude = engine::Vec::Magnitude(collision.relativeVelocity);
  const bool hard = relativeMagnitude > kImpactSpeed;
  const bool water = other.Name().find("Water") != std::string::npos;
  if ((hard || water) && !other.CompareTag("Sign") && !other.CompareTag("HelipadSign")) {
    if (!isDestroying) hideChopper();
    isDestroying = true;
  }
}

void ChopperHealth::Update() {
  // hideChopper sets chopperDestroied itself, which keeps this from firing again on the next frame
  // while the helicopter still lies low.
  if (!chopperDestroied && transform().Position().y < kLowestHeight) hideChopper();
}

void ChopperHealth::LateUpdate() {
  if (isDestroying) return;
  const engine::Vector3 p = transform().Position();
  // The limits are exclusive and symmetric about the world origin: x = -4600 gives 4600 > 4500 and
  // crashes, x = 4500 does not.
  if (p.y > kCeiling || std::abs(p.x) > kAreaHalfSize || std::abs(p.z) > kAreaHalfSize) {
    hideChopper();
    isDestroying = true;
  }
}

void ChopperHealth::CheckLimitCity() {
  const engine::Vector3 p = transform().Position();
  if (p.x >= kWorldHalfSize || p.x <= -kWorldHalfSize || p.y >= kCeiling || p.z >= kWorldHalfSize ||
      p.z <= -kWorldHalfSize)
    DestroyChopper();
}

// Takes over the helicopter's own audio source, so looping is turned off first or the blast would
// repeat if that source was set to loop. Without a source or a clip, whatever is playing goes on.
void ChopperHealth::PlayExplosion() {
  if (!thisaudio || !explosionsound) return;
  thisaudio->loop = false;
  thisaudio->clip = explosionsound;
  thisaudio->Play();
}

void ChopperHealth::SwitchFlightOff() {
  if (ChopperController* chopper = chopperController.Get()) {
    // Set directly rather than through engineStatus(false), which would also play the shut-down
    // sound. destroySounds then clears engineIdleSource, the condition that keeps SoundMixLoop
    // going.
    chopper->engineRunning = false;
    chopper->destroySounds();
    chopper->SetEnabled(false);
  }
  if (exhaustGasses) exhaustGasses->SetEnabled(false);
}

// Works from the helicopter's current pose, so it must run before a revive moves the helicopter.
// The detonation removes itself after its time; the wreck copy stays and is remembered in wrecks_
// for OnDestroy.
void ChopperHealth::SpawnWreckAndDetonation() {
  const engine::Vector3 at = transform().Position();
  const engine::Quaternion rotation = transform().Rotation();
  if (detonationTemplate)
    if (engine::GameObject* boom = engine::Instantiate(*detonationTemplate, at, rotation)) {
      boom->SetActive(true);
      engine::Destroy(boom, kDetonationLife);
    }
  if (crashed)
    if (engine::GameObject* wreck = engine::Instantiate(*crashed, at, rotation)) {
      wreck->SetActive(true);
      wrecks_.push_back(wreck);
    }
}

// The rotor effects, the explosion sound and the pilot check run on every call; the block under
// chopperDestroied runs only while that flag is clear. A pilot with no helicopter recorded is
// thrown out as well, not just one recorded with this controller.
void ChopperHealth::hideChopper() {
  Show(EffectMainRotor, false);
  Show(EffectTailRotor, false);
  PlayExplosion();
  if (!chopperDestroied) {
    chopperDestroied = true;
    restartingNow = true;
    SwitchFlightOff();
    if (crashed) crashed->transform().SetParent(nullptr, true);
    Show(model, false);
    SpawnWreckAndDetonation();
    Show(shadowObject, false);
    if (missionController) missionController->MissionFailed();
  }
  // The pilot falls out as a ragdoll; only the pilot who flew this helicopter, so a crash of
  // the parked one does not throw a walking pilot over.
  if (missionController && missionController->SpawnedChar)
    if (auto* pilot = missionController->SpawnedChar->GetComponent<PlayerInteraction>())
      if (!pilot->chopper || pilot->chopper.Get() == chopperController.Get())
        pilot->ExitVehicleDuringAir();
}

// Starts from the model's parent, so colliders beside the model are switched too, and inactive
// objects are included. With no model or no parent it starts from this helicopter.
void ChopperHealth::SetCollidersUnderModelParent(bool enabled) {
  engine::Transform* parent = model ? model->transform().Parent() : &transform();
  if (!parent) parent = &transform();
  for (engine::Collider* c : parent->gameObject().GetComponentsInChildren<engine::Collider>(true))
    c->SetEnabled(enabled);
}

void ChopperHealth::DestroyChopper() {
  PlayExplosion();
  if (chopperDestroied) return;
  chopperDestroied = true;
  restartingNow = true;
  SwitchFlightOff();
  if (thisrigid) engine::Destroy(thisrigid.Get());
  if (crashed) crashed->transform().SetParent(nullptr, true);
  // Comes before the model is destroyed, because the search for colliders starts from the model's
  // parent.
  SetCollidersUnderModelParent(false);
  if (model) {
    model->SetActive(false);
    engine::Destroy(model.Get());
  }
  Show(crashed, true);
  SpawnWreckAndDetonation();
  if (shadowObject) shadowObject->transform().SetLocalScale({0, 0, 0});
  if (missionController) missionController->MissionFailed();
}

void ChopperHealth::reviveChopper() {
  StartCoroutine(RestartRoutine());
}

// Takes about three seconds in all: one before the move, two held in place after it. It does
// nothing unless a crash has set restartingNow.
engine::Coroutine ChopperHealth::RestartRoutine() {
  if (!restartingNow) co_return;
  if (engine::GameObject* rotor = ChildNamed(gameObject(), "FrontRotor")) rotor->SetActive(true);
  if (engine::GameObject* rotor = ChildNamed(gameObject(), "BackRotor")) rotor->SetActive(true);
  Show(model, true);
  co_await engine::WaitForSeconds(1);
  // Kinematic during the move and the two seconds after it, so gravity and contacts cannot carry
  // the helicopter off its spawn point.
  if (thisrigid) thisrigid->SetKinematic(true);
  transform().SetPosition(chopperSpawnLocation);
  transform().SetRotation(engine::Quat::Identity());
  if (chopperController) chopperController->SetEnabled(true);
  co_await engine::WaitForSeconds(2);
  if (thisrigid) thisrigid->SetKinematic(false);
  restartingNow = false;
  SetCollidersUnderModelParent(true);
}

void ChopperHealth::OnDestroy() {
  // The wrecks this helicopter left go with it (the flight's objects are destroyed together).
  for (auto& wreck : wrecks_)
    if (wreck) engine::Destroy(wreck.Get());
  // Once a crash has detached it, the wreck no longer goes with its former parent and has to be
  // destroyed here; while still a child it is left to the hierarchy.
  if (crashed && crashed->transform().Parent() == nullptr) engine::Destroy(crashed.Get());
}

// Moves the object that holds the collider, so the tag must be on that same object. With the
// trigger at (10, 0, 30), a helicopter at (12, 5, 29) is put at (10, 5, 30).
void landinglockhelicopter::OnTriggerStay(engine::Collider& other) {
  if (!other.CompareTag("Helicopter")) return;
  engine::Transform& moved = other.gameObject().transform();
  const engine::Vector3 here = transform().Position();
  moved.SetPosition({here.x, moved.Position().y, here.z});
}

}  // namespace game
