#pragma once
// View frustum planes taken from a view-projection matrix (OpenGL clip space), for culling.
#include <array>

#include <glm/glm.hpp>

#include "engine/render/mesh_data.h"

namespace engine::render {

struct Sphere {
  glm::vec3 center{0.0f};
  float radius = 0.0f;
};

class Frustum {
 public:
  explicit Frustum(const glm::mat4& viewProjection);
  // True when any part of the sphere may be inside (conservative near the corners).
  bool Intersects(const Sphere& s) const;
  bool Intersects(const Bounds& worldBox) const;

 private:
  std::array<glm::vec4, 6> planes_{};  // inside where dot(xyz, p) + w >= 0, xyz unit length
};

// A bounding sphere of local bounds placed by a model matrix.
Sphere WorldSphere(const Bounds& local, const glm::mat4& model);

}  // namespace engine::render
