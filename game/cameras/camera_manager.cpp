#include "game/cameras/camera_manager.h"

namespace game {

RC_REGISTER_COMPONENT(CameraManager);

void CameraManager::Describe(engine::Fields& f) {
  f.Field("followTarget", followTarget);
  f.Field("followDistance", followDistance);
  f.Field("followHeight", followHeight);
}

void CameraManager::LateUpdate() {
  if (!followTarget) return;
  const engine::Transform& target = followTarget->transform();
  engine::Vector3 back = target.Forward();
  back.y = 0;
  back = engine::Vec::Normalized(back);
  if (engine::Vec::SqrMagnitude(back) == 0) back = engine::Vec::kForward;
  transform().SetPosition(target.Position() - back * followDistance +
                          engine::Vector3{0, followHeight, 0});
  transform().LookAt(target.Position() + engine::Vector3{0, 1.2f, 0});
}

}  // namespace game
