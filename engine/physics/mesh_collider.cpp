/*
 * Turns triangles, listed on the component or taken from a small built-in table, into a shape for
 * the simulation, and lets the physics system tell when that shape is out of date. PhysicsSystem
 * calls Key() as it syncs and compares the result with the key it applied last; when they differ,
 * it calls MakeShape() with the object's current scale. Key() therefore has to reflect what
 * MakeShape() reads, or an edit leaves the old shape in the world. SetMesh() guarantees a
 * difference by raising revision_, which goes into the hash.
 */
#include "engine/physics/mesh_collider.h"

#include <functional>

#include "engine/core/component_registry.h"
#include "engine/core/field_traits.h"
#include "engine/core/log.h"

namespace engine {

RC_REGISTER_COMPONENT(MeshCollider);

namespace {

struct Triangles {
  std::vector<Vector3> vertices;
  std::vector<std::uint32_t> indices;
};

// The engine's primitive meshes, as their renderers draw them: a unit cube about the origin, a
// 10 x 10 plane facing up, a 1 x 1 quad facing -z.
bool Primitive(const std::string& name, Triangles& out) {
  if (name == "Cube") {
    out.vertices = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f},
                    {-0.5f, 0.5f, -0.5f},  {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f},
                    {0.5f, 0.5f, 0.5f},    {-0.5f, 0.5f, 0.5f}};
    // Twelve triangles, two per face, wound so that (b - a) x (c - a) points outwards: 0, 2, 1
    // gives -z for the face at z = -0.5. Keep that order when editing the list.
    out.indices = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                   3, 6, 2, 3, 7, 6, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
    return true;
  }
  if (name == "Plane") {
    out.vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    out.indices = {0, 2, 1, 0, 3, 2};
    return true;
  }
  if (name == "Quad") {
    out.vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    out.indices = {0, 2, 1, 0, 3, 2};
    return true;
  }
  // An unknown name leaves `out` untouched, so the caller still holds empty lists.
  return false;
}

}  // namespace

void MeshCollider::Describe(Fields& f) {
  Collider::Describe(f);
  f.Field("mesh", mesh);
  f.Field("vertices", vertices);
  f.Field("triangles", triangles);
}

void MeshCollider::SetMesh(std::vector<Vector3> newVertices, std::vector<int> newTriangles) {
  vertices = std::move(newVertices);
  triangles = std::move(newTriangles);
  // Makes the key differ even when the new lists equal the old ones or differ in entries that
  // Key() does not sample.
  ++revision_;
}

Collider::ShapeKey MeshCollider::Key() const {
  // Checked every step, so large meshes are sampled: at most 64 entries of each list.
  auto mix = [](std::size_t h, std::size_t v) {
    return h ^ (v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2));
  };
  std::size_t h = mix(std::hash<std::string>{}(mesh), revision_);
  h = mix(h, vertices.size());
  h = mix(h, triangles.size());
  // The step grows with the list: 8 vertices give 8 / 64 + 1 = 1, so each is hashed; 1000 give 15
  // + 1 = 16, so indices 0, 16, ... 992 are, 63 in total.
  std::size_t vStep = vertices.size() / 64 + 1;
  for (std::size_t i = 0; i < vertices.size(); i += vStep) {
    const Vector3& v = vertices[i];
    h = mix(h, std::hash<float>{}(v.x) ^ (std::hash<float>{}(v.y) << 1) ^
                   (std::hash<float>{}(v.z) << 2));
  }
  std::size_t tStep = triangles.size() / 64 + 1;
  for (std::size_t i = 0; i < triangles.size(); i += tStep) {
    h = mix(h, static_cast<std::size_t>(triangles[i]));
  }
  ShapeKey k;
  k.type = 4;
  k.mesh = h;
  return k;
}

physics::ShapeDesc MeshCollider::MakeShape(const Vector3& scale) const {
  Triangles t;
  if (!vertices.empty()) {
    t.vertices = vertices;
    // The lists are copied, because the scaling below must not reach the component's own vertices.
    t.indices.reserve(triangles.size());
    for (int i : triangles) {
      // A negative index cannot name a vertex; the shape check reports it as out of range.
      t.indices.push_back(i < 0 ? static_cast<std::uint32_t>(vertices.size())
                                : static_cast<std::uint32_t>(i));
    }
  } else if (!Primitive(mesh, t)) {
    Log::Error("MeshCollider on " + Name() + ": no vertices and no primitive mesh named \"" + mesh +
               "\"");
  }
  // Scale is baked into the vertices, since the pose sent with the shape has just a position and a
  // rotation.
  for (Vector3& v : t.vertices)
    v *= scale;
  return physics::ShapeDesc::Mesh(std::move(t.vertices), std::move(t.indices));
}

}  // namespace engine
