/*
 * Sways a node by adding a small turn to its local angles every frame. A self-renewing timer moves
 * indice through the list, and Update applies that entry, scaled by sp, until the timer picks
 * another. A derived kind adds its own motion through MainMovement.
 */
#include "game/cameras/head_movement.h"

#include "game/cameras/camera_sway.h"

namespace game {

RC_REGISTER_COMPONENT(HeadMovement);
RC_REGISTER_COMPONENT(RotateCamAround);

void HeadMovement::Describe(engine::Fields& f) {
  f.Field("sp", sp);
  f.Field("lstMovimentos", lstMovimentos);
  f.Field("indice", indice);
  f.Field("subindoIndice", subindoIndice);
  f.Method("reRandom", &HeadMovement::reRandom);
}

void HeadMovement::Start() {
  ThisTransform = &transform();
  lstMovimentos = CameraSway::BuildList(100);
  indice = 0;
  InitMovement();
  Invoke("reRandom", 0.1f);
}

void HeadMovement::reRandom() {
  CameraSway::Step(indice, subindoIndice, static_cast<int>(lstMovimentos.size()));
  // Each call books the next with a fresh delay; without this the sway would stay on one entry.
  Invoke("reRandom", CameraSway::NextDelay());
}

void HeadMovement::Update() {
  // Runs before the range check, so the circling goes on even with an empty sway list.
  MainMovement();
  if (!ThisTransform || indice < 0 || indice >= static_cast<int>(lstMovimentos.size())) return;
  ThisTransform->SetLocalEulerAngles(ThisTransform->LocalEulerAngles() +
                                     lstMovimentos[indice] * sp);
}

void RotateCamAround::Describe(engine::Fields& f) {
  HeadMovement::Describe(f);
  f.Field("lookObject", lookObject);
  f.Field("speed", speed);
}

void RotateCamAround::MainMovement() {
  if (engine::Transform* around = lookObject.Get())
    transform().RotateAround(around->Position(), engine::Vec::kUp,
                             -speed * engine::Time::DeltaTime());
}

}  // namespace game
