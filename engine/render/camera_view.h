#pragma once
// A camera as the renderer sees it, and the conversions between world, viewport and screen.
// World space is left-handed: x right, y up, z forward; a camera looks along its own +z.
// Viewport points are 0..1 across the camera's rectangle (origin bottom-left); screen points
// are pixels of the whole drawable (origin bottom-left). A point's z in both is its distance
// from the camera along the view direction, in metres.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/render_types.h"

namespace engine::render {

enum class ClearFlags {
  Skybox,
  SolidColor,
  Depth,
  Nothing
};

struct CameraView {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fieldOfView = 60.0f;  // vertical, degrees, kept within 0.01..179.99
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  Rect viewport{0.0f, 0.0f, 1.0f, 1.0f};  // fraction of the drawable
  LayerMask cullingMask = kAllLayers;
  ClearFlags clearFlags = ClearFlags::Skybox;
  Rgba backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height, metres
};

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The camera's rectangle on a drawable of the given pixel size, clipped to it.
Rect PixelRect(const CameraView& camera, glm::ivec2 screenSize);
float AspectRatio(const CameraView& camera, glm::ivec2 screenSize);

glm::mat4 ViewMatrix(const CameraView& camera);
// OpenGL clip space (depth -1..1).
glm::mat4 ProjectionMatrix(const CameraView& camera, float aspect);
glm::mat4 ViewProjection(const CameraView& camera, glm::ivec2 screenSize);

glm::vec3 WorldToViewportPoint(const CameraView& camera, glm::ivec2 screenSize, glm::vec3 world);
glm::vec3 WorldToScreenPoint(const CameraView& camera, glm::ivec2 screenSize, glm::vec3 world);
glm::vec3 ViewportToWorldPoint(const CameraView& camera, glm::ivec2 screenSize, glm::vec3 viewport);
glm::vec3 ScreenToWorldPoint(const CameraView& camera, glm::ivec2 screenSize, glm::vec3 screen);
glm::vec3 ScreenToViewportPoint(const CameraView& camera, glm::ivec2 screenSize, glm::vec3 screen);
glm::vec3 ViewportToScreenPoint(const CameraView& camera, glm::ivec2 screenSize,
                                glm::vec3 viewport);
// A ray from the near plane through the screen point, in world space.
Ray ScreenPointToRay(const CameraView& camera, glm::ivec2 screenSize, glm::vec2 screen);
Ray ViewportPointToRay(const CameraView& camera, glm::ivec2 screenSize, glm::vec2 viewport);

}  // namespace engine::render
