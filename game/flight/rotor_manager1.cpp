/*
 * Spins a rotor at a set speed using the functions of RotorManager, with no helicopter or mission
 * involved.
 */
#include "game/flight/rotor_manager1.h"

#include "game/flight/rotor_manager.h"
#include "game/flight/rotor_script.h"

namespace game {

RC_REGISTER_COMPONENT(RotorManager1);

void RotorManager1::Describe(engine::Fields& f) {
  f.Field("lst", lst);
  f.Field("mainRotorCenter", mainRotorCenter);
  f.Field("spd", spd);
  f.Field("rpm", rpm);
  f.Method("updatePas", &RotorManager1::updatePas);
}

void RotorManager1::Start() {
  lst.clear();
  for (RotorScript* set : gameObject().GetComponentsInChildren<RotorScript>(true))
    lst.emplace_back(set);
  // Gives the first physics step and fade a valid speed before Update has run.
  rpm = spd;
  InvokeRepeating("updatePas", 0.1f, 0.1f);
}

void RotorManager1::Update() {
  // Copied each frame, so a change to spd takes effect while running.
  rpm = spd;
}

void RotorManager1::FixedUpdate() {
  TurnRotor(transform(), mainRotorCenter.Get(), rpm, engine::Time::DeltaTime());
}

void RotorManager1::updatePas() {
  FadeBladeSets(lst, rpm);
}

}  // namespace game
