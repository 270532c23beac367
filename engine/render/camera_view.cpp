/*
 * Turns a CameraView into matrices, pixel rectangles and point conversions. Viewport points are
 * the meeting place: screen points reach them through PixelRect, world points through camera space
 * and HalfExtent, and the longer routes chain the two. A conversion and its inverse agree only
 * while both use the same extent, aspect and depth scale, so a change to one needs its mirror in
 * the other. Nothing is kept between calls.
 */
#include "engine/render/camera_view.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace engine::render {

namespace {
// At 0 degrees the half extent would be zero and later divided by; at 180 the tangent has no
// finite value.
float ClampedFov(const CameraView& c) {
  return std::clamp(c.fieldOfView, 0.01f, 179.99f);
}
float SafeNear(const CameraView& c) {
  return std::max(c.nearClip, 1e-4f);
}
// Keeps far at least a millimetre beyond the adjusted near plane, because the projection divides
// by their difference.
float SafeFar(const CameraView& c) {
  return std::max(c.farClip, SafeNear(c) + 1e-3f);
}
glm::vec3 Forward(const CameraView& c) {
  return c.rotation * glm::vec3(0, 0, 1);
}

// Half the view's width and height at one metre from the camera (perspective), or in metres
// (orthographic).
glm::vec2 HalfExtent(const CameraView& c, float aspect) {
  // A 60 degree view at aspect 16:9 gives halfH = tan(30) = 0.577 and a half width of 1.026.
  float halfH = c.orthographic ? c.orthographicSize : std::tan(glm::radians(ClampedFov(c)) * 0.5f);
  return {halfH * aspect, halfH};
}
}  // namespace

Rect PixelRect(const CameraView& camera, glm::ivec2 screenSize) {
  // A drawable of zero size, as a minimised window may report, counts as one pixel.
  const float w = float(std::max(screenSize.x, 1)), h = float(std::max(screenSize.y, 1));
  float x0 = std::clamp(camera.viewport.x, 0.0f, 1.0f) * w;
  float y0 = std::clamp(camera.viewport.y, 0.0f, 1.0f) * h;
  // Each edge is clamped by itself, so a rectangle partly off the screen is cropped, not shifted:
  // x = -0.25 with width 0.5 on 800 pixels runs from 0 to 200.
  float x1 = std::clamp(camera.viewport.x + camera.viewport.width, 0.0f, 1.0f) * w;
  float y1 = std::clamp(camera.viewport.y + camera.viewport.height, 0.0f, 1.0f) * h;
  return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

float AspectRatio(const CameraView& camera, glm::ivec2 screenSize) {
  Rect r = PixelRect(camera, screenSize);
  // An empty rectangle yields 1, so the projection never gets a zero or undefined aspect.
  return r.height > 0.0f && r.width > 0.0f ? r.width / r.height : 1.0f;
}

glm::mat4 ViewMatrix(const CameraView& camera) {
  // Only position and rotation go in, so a scale on the camera's object has no effect on the view.
  glm::mat4 world =
      glm::translate(glm::mat4(1.0f), camera.position) * glm::mat4_cast(camera.rotation);
  return glm::inverse(world);
}

glm::mat4 ProjectionMatrix(const CameraView& camera, float aspect) {
  if (camera.orthographic) {
    glm::vec2 h = HalfExtent(camera, aspect);
    return glm::orthoLH_NO(-h.x, h.x, -h.y, h.y, SafeNear(camera), SafeFar(camera));
  }
  return glm::perspectiveLH_NO(glm::radians(ClampedFov(camera)), std::max(aspect, 1e-4f),
                               SafeNear(camera), SafeFar(camera));
}

glm::mat4 ViewProjection(const CameraView& camera, glm::ivec2 screenSize) {
  return ProjectionMatrix(camera, AspectRatio(camera, screenSize)) * ViewMatrix(camera);
}

glm::vec3 WorldToViewportPoint(const CameraView& camera, glm::ivec2 screenSize, glm::vec3 world) {
  glm::vec3 local = glm::vec3(ViewMatrix(camera) * glm::vec4(world, 1.0f));
  glm::vec2 h = HalfExtent(camera, AspectRatio(camera, screenSize));
  float depth = local.z;
  // Points behind a perspective camera mirror through the centre, as a projection does;
  // callers test z < 0 to know they are behind.
  float scale = camera.orthographic ? 1.0f : (std::abs(depth) > 1e-6f ? depth : 1e-6f);
  // With a 90 degree view at aspect 1, camera-space (2, 0, 4) gives 2 / (1 * 4) = 0.5, hence
  // viewport x = 0.75 and y = 0.5, with z = 4.
  glm::vec2 ndc = glm::vec2(local.x, local.y) / (h * scale);
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, depth};
}

glm::vec3 ViewportToScreenPoint(const CameraView& camera, glm::ivec2 screenSize,
                                glm::vec3 viewport) {
  Rect r = PixelRect(camera, screenSize);
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

glm::vec3 ScreenToViewportPoint(const CameraView& camera, glm::ivec2 screenSize, glm::vec3 screen) {
  Rect r = PixelRect(camera, screenSize);
  // An empty rectangle divides by 1 instead of 0, which keeps the result finite.
  float w = r.width > 0.0f ? r.width : 1.0f, h = r.height > 0.0f ? r.height : 1.0f;
  return {(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z};
}

glm::vec3 WorldToScreenPoint(const CameraView& camera, glm::ivec2 screenSize, glm::vec3 world) {
  return ViewportToScreenPoint(camera, screenSize, WorldToViewportPoint(camera, screenSize, world));
}

glm::vec3 ViewportToWorldPoint(const CameraView& camera, glm::ivec2 screenSize,
                               glm::vec3 viewport) {
  glm::vec2 h = HalfExtent(camera, AspectRatio(camera, screenSize));
  glm::vec2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
  // Undoes the division in WorldToViewportPoint: viewport x 0.75 at z = 4 returns to 0.5 * 1 * 4 =
  // 2. In perspective, z = 0 collapses every viewport point onto the camera's position.
  float scale = camera.orthographic ? 1.0f : viewport.z;
  glm::vec3 local(ndc.x * h.x * scale, ndc.y * h.y * scale, viewport.z);
  return camera.position + camera.rotation * local;
}

glm::vec3 ScreenToWorldPoint(const CameraView& camera, glm::ivec2 screenSize, glm::vec3 screen) {
  return ViewportToWorldPoint(camera, screenSize,
                              ScreenToViewportPoint(camera, screenSize, screen));
}

Ray ViewportPointToRay(const CameraView& camera, glm::ivec2 screenSize, glm::vec2 viewport) {
  const float n = SafeNear(camera);
  // The near distance is used because a depth of 0 would give no direction in perspective. The
  // origin lies on the near plane, so distances along the ray count from there, not from the
  // camera.
  glm::vec3 a = ViewportToWorldPoint(camera, screenSize, {viewport, n});
  Ray ray;
  ray.origin = a;
  if (camera.orthographic) {
    // Orthographic rays are parallel; only their origins differ across the view.
    ray.direction = glm::normalize(Forward(camera));
  } else {
    glm::vec3 d = a - camera.position;
    ray.direction = glm::length(d) > 1e-9f ? glm::normalize(d) : Forward(camera);
  }
  return ray;
}

Ray ScreenPointToRay(const CameraView& camera, glm::ivec2 screenSize, glm::vec2 screen) {
  // The zero is a filler: z passes through the conversion unchanged and is not read afterwards.
  glm::vec3 v = ScreenToViewportPoint(camera, screenSize, {screen, 0.0f});
  return ViewportPointToRay(camera, screenSize, {v.x, v.y});
}

}  // namespace engine::render
