#include "game/flight/chopper_health_shadow.h"

#include <algorithm>

#include "engine/physics/collision.h"
#include "engine/physics/physics.h"

namespace game {

RC_REGISTER_COMPONENT(BlobShadow);

namespace {

constexpr int kIgnoreRaycastLayer = 2;
constexpr int kHelicopterLayer = 8;  // the helicopter's own colliders must not catch its shadow

}  // namespace

void BlobShadow::Describe(engine::Fields& f) {
  f.Field("caster", caster);
  f.Field("reach", reach);
  f.Field("lift", lift);
}

void BlobShadow::Start() {
  if (!caster && transform().Parent()) caster = transform().Parent();
  restScale_ = transform().LocalScale();
}

void BlobShadow::LateUpdate() {
  engine::Transform* from = caster.Get();
  if (!from) return;
  const int layers = ~((1 << kIgnoreRaycastLayer) | (1 << kHelicopterLayer));
  engine::RaycastHit hit;
  // From just under the skids, clear of the pilot and anything else aboard.
  const engine::Vector3 origin = from->Position() - engine::Vector3{0, 0.05f, 0};
  if (!engine::Physics::Raycast(origin, {0, -1, 0}, hit, reach, layers)) {
    transform().SetLocalScale({0, 0, 0});
    return;
  }
  // The shadow fades out in size as the helicopter climbs away from the ground.
  const float height = hit.distance;
  const float shrink = std::clamp(1 - height / reach, 0.15f, 1.0f);
  transform().SetLocalScale(restScale_ * shrink);
  transform().SetPosition(hit.point + engine::Vector3{0, lift, 0});
  transform().SetRotation(engine::Quat::Euler(0, from->EulerAngles().y, 0));
}

}  // namespace game
