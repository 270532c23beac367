/*
 * Stores and edits geometry as plain triples of vertices with no index list, each corner carrying
 * its face's normal. AddTriangleFacing and AddQuadFacing choose a winding and end in AddTriangle,
 * which computes the normal. Submeshes are ranges over the same vertex array: the Add functions
 * leave them alone, Merge stretches the last one, and JoinSubmeshes creates one per part.
 */
#include "engine/render/mesh_data.h"

#include <algorithm>
#include <utility>

namespace engine::render {

namespace {
// Returns zero for a triangle with practically no area, which AddTriangle uses as its signal to
// skip it.
glm::vec3 FaceNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  glm::vec3 n = glm::cross(b - a, c - a);
  float len = glm::length(n);
  return len > 1e-12f ? n / len : glm::vec3(0.0f);
}
}  // namespace

SubMesh MeshData::Submesh(int index) const {
  // Without explicit ranges the whole mesh counts as submesh 0. Dividing and multiplying by 3
  // drops an incomplete last triangle: 8 vertices give 6.
  if (submeshes.empty())
    return index == 0 ? SubMesh{0, std::uint32_t(vertices.size() / 3 * 3)} : SubMesh{};
  if (index < 0 || index >= int(submeshes.size())) return {};
  SubMesh r = submeshes[std::size_t(index)];
  // A range past the end is cut back rather than read beyond the vertices.
  const std::uint32_t size = std::uint32_t(vertices.size());
  // first is limited before count so that size - first cannot wrap below zero. With 9 vertices, a
  // range of first 6 and count 6 becomes count 3.
  r.first = std::min(r.first, size);
  r.count = std::min(r.count, size - r.first) / 3 * 3;
  return r;
}

// An empty part still gets an empty range, so submesh i always matches parts[i]. Parts of 6 and 3
// vertices give the ranges (0, 6) and (6, 3). Ranges inside a part are not carried over.
MeshData JoinSubmeshes(const std::vector<MeshData>& parts) {
  MeshData out;
  for (const MeshData& part : parts) {
    SubMesh r{std::uint32_t(out.vertices.size()), std::uint32_t(part.vertices.size() / 3 * 3)};
    out.vertices.insert(out.vertices.end(), part.vertices.begin(), part.vertices.begin() + r.count);
    out.submeshes.push_back(r);
  }
  return out;
}

Bounds MeshData::ComputeBounds() const {
  Bounds b;
  if (vertices.empty()) return b;
  // Starting from a real vertex keeps the origin out of the box of a mesh that lies away from it.
  b.min = b.max = vertices.front().position;
  for (const Vertex& v : vertices) {
    b.min = glm::min(b.min, v.position);
    b.max = glm::max(b.max, v.position);
  }
  return b;
}

void MeshData::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                           const Rgba& color, glm::vec2 uva, glm::vec2 uvb, glm::vec2 uvc) {
  glm::vec3 n = FaceNormal(a, b, c);
  // Nothing is added for a degenerate triangle, so callers cannot count on three new vertices per
  // call.
  if (n == glm::vec3(0.0f)) return;
  vertices.push_back({a, n, color, uva});
  vertices.push_back({b, n, color, uvb});
  vertices.push_back({c, n, color, uvc});
}

void MeshData::AddTriangleFacing(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                                 const glm::vec3& outward, const Rgba& color, glm::vec2 uva,
                                 glm::vec2 uvb, glm::vec2 uvc) {
  // Only the sign matters, so outward needs no normalising. For (0,0,0), (1,0,0), (0,1,0) the
  // cross product is +z; an outward of -z gives -1, and b and c trade places along with their uvs.
  if (glm::dot(glm::cross(b - a, c - a), outward) < 0.0f)
    AddTriangle(a, c, b, color, uva, uvc, uvb);
  else
    AddTriangle(a, b, c, color, uva, uvb, uvc);
}

void MeshData::AddQuadFacing(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                             const glm::vec3& d, const glm::vec3& outward, const Rgba& color) {
  AddTriangleFacing(a, b, c, outward, color, {0, 0}, {1, 0}, {1, 1});
  AddTriangleFacing(a, c, d, outward, color, {0, 0}, {1, 1}, {0, 1});
}

// Appends a transformed, tinted copy of part. The two must be different meshes, since part is read
// while into grows.
void Merge(MeshData& into, const MeshData& part, const glm::mat4& transform, const Rgba& tint) {
  const glm::mat3 linear(transform);
  // The inverse transpose keeps normals perpendicular under uneven scaling: stretching x by 2
  // turns (1, 1, 0) into (0.5, 1, 0) before normalising.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
  const bool mirrored = glm::determinant(linear) < 0.0f;
  // Grows geometrically: reserving exactly the new size would copy the whole array again for
  // every part merged into it, quadratic over the thousand pieces of a district.
  const std::size_t needed = into.vertices.size() + part.vertices.size();
  if (needed > into.vertices.capacity())
    into.vertices.reserve(std::max(needed, into.vertices.capacity() * 2));
  for (std::size_t i = 0; i + 2 < part.vertices.size(); i += 3) {
    Vertex tri[3];
    for (int k = 0; k < 3; ++k) {
      const Vertex& src = part.vertices[i + k];
      tri[k].position = glm::vec3(transform * glm::vec4(src.position, 1.0f));
      glm::vec3 n = normalMatrix * src.normal;
      float len = glm::length(n);
      // A zero normal, such as RecomputeFlatNormals leaves on a face without area, cannot be
      // normalised and is copied as it is.
      tri[k].normal = len > 1e-12f ? n / len : src.normal;
      tri[k].color = src.color * tint;
      tri[k].uv = src.uv;
    }
    // A mirror reverses the winding; swap two corners so the face still fronts its normal.
    if (mirrored) std::swap(tri[1], tri[2]);
    into.vertices.insert(into.vertices.end(), tri, tri + 3);
  }
  // Appended faces belong to the last submesh.
  if (!into.submeshes.empty()) {
    SubMesh& last = into.submeshes.back();
    last.count = std::uint32_t(into.vertices.size()) - last.first;
  }
}

void SetColor(MeshData& mesh, const Rgba& color) {
  for (Vertex& v : mesh.vertices)
    v.color = color;
}

// Unlike AddTriangle this keeps degenerate triangles, giving them a zero normal, so the vertex
// count and submesh ranges stay valid.
void RecomputeFlatNormals(MeshData& mesh) {
  for (std::size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
    glm::vec3 n = FaceNormal(mesh.vertices[i].position, mesh.vertices[i + 1].position,
                             mesh.vertices[i + 2].position);
    for (int k = 0; k < 3; ++k)
      mesh.vertices[i + k].normal = n;
  }
}

}  // namespace engine::render
