/*
 * Turns an arrow toward the mission's current objective. getHelicopterAndPad copies the helicopter
 * and target from the mission controller and hangs a helper object on the helicopter; Update then
 * works from those stored references, so a new objective shows after the next call.
 */
#include "game/missions/objectives/seta_point_to_mission.h"

#include "game/missions/mission_controller.h"

namespace game {

RC_REGISTER_COMPONENT(SetaPointToMission);

void SetaPointToMission::Describe(engine::Fields& f) {
  f.Field("creator", creator);
  f.Field("helicopter", helicopter);
  f.Field("helicopterTransform", helicopterTransform);
  f.Field("helipad", helipad);
  f.Field("toLook", toLook);
  f.Field("MyTransform", MyTransform);
  f.Field("Initied", Initied);
  f.Field("arrowView", arrowView);
  f.Method("Init", &SetaPointToMission::Init);
  f.Method("getHelicopterAndPad", &SetaPointToMission::getHelicopterAndPad);
}

void SetaPointToMission::Init() {
  MyTransform = &transform();
  creator = engine::FindObjectOfType<MissionController>(true);
  Initied = true;
}

void SetaPointToMission::getHelicopterAndPad() {
  if (!Initied) Init();
  if (!creator) return;
  helicopter = creator->HelicopterInGame;
  helipad = creator->objMissao0;
  if (!helicopter || !helipad) return;
  helicopterTransform = &helicopter->transform();
  // The helper is reused on later boardings and just moved to the new helicopter.
  if (!toLook) {
    engine::GameObject* aux = gameObject().world().CreateObject(kAuxName);
    toLook = &aux->transform();
  }
  toLook->SetParent(helicopterTransform.Get(), false);
  toLook->SetLocalPosition({0, 0, 0});
  toLook->SetLocalRotation(engine::Quat::Identity());
}

void SetaPointToMission::Update() {
  const bool target = helipad && helicopterTransform;
  if (arrowView && arrowView->ActiveSelf() != target) arrowView->SetActive(target);
  if (!helicopterTransform) return;
  if (!helipad || !toLook) return;
  toLook->LookAt(helipad->transform());
  // LookAt sets the helper afresh each frame, so the helicopter's own turning does not add up in
  // it. A target at yaw 90 with the helicopter at 350 gives -260, the same direction as 100.
  const float yaw = toLook->EulerAngles().y - helicopterTransform->EulerAngles().y;
  transform().SetRotation(engine::Quat::Euler(0, yaw, 0));
}

}  // namespace game
