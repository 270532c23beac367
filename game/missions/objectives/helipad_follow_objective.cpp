/*
 * Moves a sign along with the mission's special objective. Start looks the target up a single
 * time, so the objective has to be set by then for Update to find it; with no target, or outside a
 * flight, the sign stays put.
 */
#include "game/missions/objectives/helipad_follow_objective.h"

#include "game/missions/mission_controller.h"

namespace game {

RC_REGISTER_COMPONENT(helipadFollowObjective);

void helipadFollowObjective::Describe(engine::Fields& f) {
  f.Field("missionController", missionController);
  f.Field("objectiveTransform", objectiveTransform);
  f.Field("ThisTransform", ThisTransform);
}

void helipadFollowObjective::Start() {
  ThisTransform = &transform();
  missionController = engine::FindObjectOfType<MissionController>(true);
  if (missionController && missionController->objetivoespecial)
    objectiveTransform = &missionController->objetivoespecial->transform();
}

void helipadFollowObjective::Update() {
  if (!MissionController::Ingame || !objectiveTransform) return;
  const engine::Vector3 target = objectiveTransform->Position();
  transform().SetPosition({target.x, transform().Position().y, target.z});
}

}  // namespace game
