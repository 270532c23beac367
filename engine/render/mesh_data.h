#pragma once
// CPU-side triangle meshes. Every triangle owns its three vertices so that each face keeps its
// own normal: the game's look is flat-shaded low-poly, and unshared vertices also let each face
// carry its own colour. Triangles face the side their normal points to; the normal is
// normalize(cross(b - a, c - a)) for the vertices a, b, c in order.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/render_types.h"

namespace engine::render {

struct Vertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  Rgba color{1.0f};
  glm::vec2 uv{0.0f};
};

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  glm::vec3 Center() const { return (min + max) * 0.5f; }
  glm::vec3 Extents() const { return (max - min) * 0.5f; }
  float Radius() const { return glm::length(Extents()); }
};

// A range of the vertex list drawn with one material (a renderer's material i draws
// submesh i).
struct SubMesh {
  std::uint32_t first = 0;
  std::uint32_t count = 0;
};

struct MeshData {
  std::vector<Vertex> vertices;    // a triangle list: 3 vertices per face
  std::vector<SubMesh> submeshes;  // empty: one submesh of every vertex

  int SubmeshCount() const { return submeshes.empty() ? 1 : int(submeshes.size()); }
  // The vertex range of submesh i; an index out of range gives an empty range.
  SubMesh Submesh(int index) const;

  std::size_t TriangleCount() const { return vertices.size() / 3; }
  bool Empty() const { return vertices.size() < 3; }
  Bounds ComputeBounds() const;

  // Appends one face; the normal is taken from the winding, and a degenerate face is skipped.
  void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                   const Rgba& color = kWhite, glm::vec2 uva = {0, 0}, glm::vec2 uvb = {1, 0},
                   glm::vec2 uvc = {0, 1});
  // As AddTriangle, but turns the face so that its normal points along `outward`.
  void AddTriangleFacing(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                         const glm::vec3& outward, const Rgba& color = kWhite,
                         glm::vec2 uva = {0, 0}, glm::vec2 uvb = {1, 0}, glm::vec2 uvc = {0, 1});
  // Two faces a-b-c and a-c-d of a planar quad, facing `outward`.
  void AddQuadFacing(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                     const glm::vec3& outward, const Rgba& color = kWhite);
};

// Appends `part` moved by `transform`; positions and normals follow it (normals by the
// inverse transpose), and a mirroring transform keeps faces pointing outward. When
// `tint` is given every appended vertex colour is multiplied by it. The appended faces join
// the last submesh of `into`.
void Merge(MeshData& into, const MeshData& part, const glm::mat4& transform,
           const Rgba& tint = kWhite);
// One mesh whose submesh i is parts[i] (for parts drawn with different materials).
MeshData JoinSubmeshes(const std::vector<MeshData>& parts);
// Sets every vertex colour.
void SetColor(MeshData& mesh, const Rgba& color);
// Recomputes each face normal from its winding.
void RecomputeFlatNormals(MeshData& mesh);

}  // namespace engine::render
