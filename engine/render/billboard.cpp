#include "engine/render/billboard.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace engine {

RC_REGISTER_COMPONENT(Billboard);

void Billboard::LateUpdate() {
  const Camera* camera = Camera::Main();
  if (!camera) return;
  const Vector3 eye = camera->transform().Position();
  Transform& t = transform();
  // Turned about the camera's own up, so the sprite stays put when the camera looks straight
  // down at it.
  const Vector3 view = eye - t.Position();
  if (Vec::SqrMagnitude(view) < 1e-8f) return;
  t.LookAt(eye, camera->transform().Up());
}

}  // namespace engine
