/*
 * Joins the scene's camera component to the stateless view maths in engine::render. A camera
 * registers itself with the RenderSystem in Awake, and the static lookups walk that registered
 * list. The conversions keep no cached matrices: each call builds a new CameraView from the
 * current transform and fields and passes it on with the current screen size, so a changed field
 * counts from the next call.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/render/render_system.h"

namespace engine {

RC_REGISTER_COMPONENT(Camera);

void Camera::Awake() {
  RenderSystem::Current().Register(this);
}

// Searches in the order the RenderSystem holds its cameras, not by depth, so of two tagged cameras
// the earlier in that list wins. Returns null when none matches, which callers must check.
Camera* Camera::Main() {
  for (Camera* c : RenderSystem::Current().Cameras())
    if (c->IsActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
  std::vector<Camera*> out;
  for (Camera* c : RenderSystem::Current().Cameras())
    if (c->IsActiveAndEnabled()) out.push_back(c);
  // A stable sort keeps cameras of equal depth in their registered order, so which one draws on
  // top does not vary between calls.
  std::stable_sort(out.begin(), out.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

glm::ivec2 Camera::Screen() const {
  return RenderSystem::Current().ScreenSize();
}

render::CameraView Camera::View() const {
  render::CameraView v;
  v.position = transform().Position();
  v.rotation = transform().Rotation();
  v.fieldOfView = fieldOfView;
  v.nearClip = nearClipPlane;
  v.farClip = farClipPlane;
  v.viewport = {rect.x, rect.y, rect.z, rect.w};
  v.cullingMask = static_cast<render::LayerMask>(cullingMask);
  // The two enums are matched name by name rather than cast, so neither depends on the other's
  // order. There is no default case: a value outside the enum leaves CameraView's own Skybox
  // setting.
  switch (clearFlags) {
    case CameraClearFlags::Skybox:
      v.clearFlags = render::ClearFlags::Skybox;
      break;
    case CameraClearFlags::SolidColor:
      v.clearFlags = render::ClearFlags::SolidColor;
      break;
    case CameraClearFlags::Depth:
      v.clearFlags = render::ClearFlags::Depth;
      break;
    case CameraClearFlags::Nothing:
      v.clearFlags = render::ClearFlags::Nothing;
      break;
  }
  v.backgroundColor = render::ToRgba(backgroundColor);
  v.orthographic = orthographic;
  v.orthographicSize = orthographicSize;
  return v;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return render::WorldToScreenPoint(View(), Screen(), world);
}
Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return render::ScreenToWorldPoint(View(), Screen(), screen);
}
Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  return render::WorldToViewportPoint(View(), Screen(), world);
}
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  return render::ViewportToWorldPoint(View(), Screen(), viewport);
}
Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  return render::ScreenToViewportPoint(View(), Screen(), screen);
}
Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
  return render::ViewportToScreenPoint(View(), Screen(), viewport);
}
// The point's z is dropped; the ray starts on the near plane whatever z holds.
Ray Camera::ScreenPointToRay(const Vector3& screen) const {
  return render::ScreenPointToRay(View(), Screen(), {screen.x, screen.y});
}
Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  return render::ViewportPointToRay(View(), Screen(), {viewport.x, viewport.y});
}
int Camera::PixelWidth() const {
  return int(render::PixelRect(View(), Screen()).width);
}
int Camera::PixelHeight() const {
  return int(render::PixelRect(View(), Screen()).height);
}
float Camera::Aspect() const {
  return render::AspectRatio(View(), Screen());
}

// These strings are the keys used in data files, so renaming one stops existing data from reaching
// its field.
void Camera::Describe(Fields& f) {
  f.Field("fieldOfView", fieldOfView);
  f.Field("nearClipPlane", nearClipPlane);
  f.Field("farClipPlane", farClipPlane);
  f.Field("depth", depth);
  f.Field("cullingMask", cullingMask);
  f.Field("clearFlags", clearFlags);
  f.Field("backgroundColor", backgroundColor);
  f.Field("rect", rect);
  f.Field("orthographic", orthographic);
  f.Field("orthographicSize", orthographicSize);
}

}  // namespace engine
