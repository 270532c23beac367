/*
 * Builds six planes once from a matrix, then rejects a shape as soon as it lies wholly behind one
 * of them; WorldSphere turns local bounds into a sphere for the same test.
 */
#include "engine/render/frustum.h"

#include <algorithm>

namespace engine::render {

Frustum::Frustum(const glm::mat4& m) {
  const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
  planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (glm::vec4& p : planes_) {
    float len = glm::length(glm::vec3(p));
    if (len > 1e-12f) p /= len;
  }
}

bool Frustum::Intersects(const Sphere& s) const {
  for (const glm::vec4& p : planes_)
    if (glm::dot(glm::vec3(p), s.center) + p.w < -s.radius) return false;
  return true;
}

bool Frustum::Intersects(const Bounds& box) const {
  for (const glm::vec4& p : planes_) {
    glm::vec3 n(p);
    // The box corner farthest along the normal: if even this one is behind the plane, the whole
    // box is. With n = (1, 0, -1) it is (max.x, max.y, min.z).
    glm::vec3 corner(n.x >= 0 ? box.max.x : box.min.x, n.y >= 0 ? box.max.y : box.min.y,
                     n.z >= 0 ? box.max.z : box.min.z);
    if (glm::dot(n, corner) + p.w < 0.0f) return false;
  }
  return true;
}

Sphere WorldSphere(const Bounds& local, const glm::mat4& model) {
  Sphere s;
  s.center = glm::vec3(model * glm::vec4(local.Center(), 1.0f));
  float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                          glm::length(glm::vec3(model[2]))});
  s.radius = local.Radius() * scale;
  return s;
}

}  // namespace engine::render
