#include "engine/render/mesh_data.h"

#include <algorithm>
#include <utility>

namespace engine::render {

namespace {
glm::vec3 FaceNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  glm::vec3 n = glm::cross(b - a, c - a);
  float len = glm::length(n);
  return len > 1e-12f ? n / len : glm::vec3(0.0f);
}
}  // namespace

Bounds MeshData::ComputeBounds() const {
  Bounds b;
  if (vertices.empty()) return b;
  b.min = b.max = vertices.front().position;
  for (const Vertex& v : vertices) {
    b.min = glm::min(b.min, v.position);
    b.max = glm::max(b.max, v.position);
  }
  return b;
}

void MeshData::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                           const Color& color, glm::vec2 uva, glm::vec2 uvb, glm::vec2 uvc) {
  glm::vec3 n = FaceNormal(a, b, c);
  if (n == glm::vec3(0.0f)) return;
  vertices.push_back({a, n, color, uva});
  vertices.push_back({b, n, color, uvb});
  vertices.push_back({c, n, color, uvc});
}

void MeshData::AddTriangleFacing(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                                 const glm::vec3& outward, const Color& color, glm::vec2 uva,
                                 glm::vec2 uvb, glm::vec2 uvc) {
  if (glm::dot(glm::cross(b - a, c - a), outward) < 0.0f)
    AddTriangle(a, c, b, color, uva, uvc, uvb);
  else
    AddTriangle(a, b, c, color, uva, uvb, uvc);
}

void MeshData::AddQuadFacing(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                             const glm::vec3& d, const glm::vec3& outward, const Color& color) {
  AddTriangleFacing(a, b, c, outward, color, {0, 0}, {1, 0}, {1, 1});
  AddTriangleFacing(a, c, d, outward, color, {0, 0}, {1, 1}, {0, 1});
}

void Merge(MeshData& into, const MeshData& part, const glm::mat4& transform, const Color& tint) {
  const glm::mat3 linear(transform);
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
  const bool mirrored = glm::determinant(linear) < 0.0f;
  into.vertices.reserve(into.vertices.size() + part.vertices.size());
  for (std::size_t i = 0; i + 2 < part.vertices.size(); i += 3) {
    Vertex tri[3];
    for (int k = 0; k < 3; ++k) {
      const Vertex& src = part.vertices[i + k];
      tri[k].position = glm::vec3(transform * glm::vec4(src.position, 1.0f));
      glm::vec3 n = normalMatrix * src.normal;
      float len = glm::length(n);
      tri[k].normal = len > 1e-12f ? n / len : src.normal;
      tri[k].color = src.color * tint;
      tri[k].uv = src.uv;
    }
    // A mirror reverses the winding; swap two corners so the face still fronts its normal.
    if (mirrored) std::swap(tri[1], tri[2]);
    into.vertices.insert(into.vertices.end(), tri, tri + 3);
  }
}

void SetColor(MeshData& mesh, const Color& color) {
  for (Vertex& v : mesh.vertices)
    v.color = color;
}

void RecomputeFlatNormals(MeshData& mesh) {
  for (std::size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
    glm::vec3 n = FaceNormal(mesh.vertices[i].position, mesh.vertices[i + 1].position,
                             mesh.vertices[i + 2].position);
    for (int k = 0; k < 3; ++k)
      mesh.vertices[i + k].normal = n;
  }
}

}  // namespace engine::render
