#pragma once
// A camera draws the scene from its object's place, looking along the object's +z. Cameras draw
// in order of `depth` (lower first) into their `rect` of the screen. Camera::Main() is the
// first enabled camera tagged "MainCamera".
//
// Screen points are pixels from the bottom-left corner of the screen; viewport points are 0..1
// across the camera's rect; in both, z is the distance in metres along the view direction.
//
// In data files:
//   {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 2600,
//    "depth": 0, "cullingMask": -1, "clearFlags": "Skybox", "backgroundColor": "#304d78",
//    "rect": [0, 0, 1, 1]}
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_traits.h"
#include "engine/math/math.h"
#include "engine/render/camera_view.h"

namespace engine {

using Ray = render::Ray;

enum class CameraClearFlags {
  Skybox,
  SolidColor,
  Depth,
  Nothing
};
RC_ENUM_NAMES(CameraClearFlags, "Skybox", "SolidColor", "Depth", "Nothing")

class Camera final : public Component {
  RC_COMPONENT(Camera)

 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;
  int cullingMask = -1;  // bit n draws layer n; -1 draws everything
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  Vector4 rect{0, 0, 1, 1};  // x, y, width, height as fractions of the screen
  bool orthographic = false;
  float orthographicSize = 5.0f;

  static Camera* Main();
  // Every enabled camera of active objects, in depth order.
  static std::vector<Camera*> AllCameras();

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  Ray ScreenPointToRay(const Vector3& screen) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;
  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;

  // The camera as the renderer takes it, for a screen of the given pixel size.
  render::CameraView View() const;

  void Describe(Fields& f) override;

 protected:
  void Awake() override;

 private:
  glm::ivec2 Screen() const;
};

}  // namespace engine
