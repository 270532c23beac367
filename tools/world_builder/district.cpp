/*
 * Collects a district's shapes and turns them into two JSON results: the mesh file with the
 * coloured pieces, and the scene object that refers to that mesh by name and holds the colliders.
 * Visual records the drawn piece; Solid and Named call it and then add a collider of their own
 * kind. Both outputs read the lists as they stand, so shapes must be added before either is asked
 * for.
 */
#include "tools/world_builder/district.h"

#include <cmath>

#include "tools/world_builder/palette.h"

namespace worldbuilder {

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180;

// The primitives as the renderer names them, as pieces of an authored part of the same size.
Json Piece(const std::string& mesh) {
  if (mesh == "Cube") return {{"shape", "box"}};
  if (mesh == "Sphere") return {{"shape", "sphere"}};
  if (mesh == "Cylinder") return {{"shape", "cylinder"}};
  // Any other name, even a misspelt one, becomes a cone.
  return {{"shape", "cone"}};
}

}  // namespace

V3 Place::Apply(const V3& p) const {
  // A turn to the right about y: +z (forward) goes toward +x.
  const double c = std::cos(yaw * kDegToRad), s = std::sin(yaw * kDegToRad);
  // At a yaw of 90, (0, 0, 1) becomes (1, 0, 0). Height is only shifted, never turned.
  return {origin.x + c * p.x + s * p.z, origin.y + p.y, origin.z - s * p.x + c * p.z};
}

void District::Visual(const Place& at, const std::string& mesh, const V3& position, const V3& size,
                      const std::string& material, double yaw) {
  const PaletteEntry& entry = FindMaterial(material);
  Json piece = Piece(mesh);
  piece["position"] = Vec(at.Apply(position));
  piece["scale"] = Vec(size);
  const double turn = Round(at.yaw + yaw);
  if (turn != 0) piece["rotation"] = Json::array({0, turn, 0});
  piece["color"] = ColorArray(entry);
  // Matches the order of the materials in SceneObject, where the unlit one is second.
  if (entry.shader == "Unlit") piece["submesh"] = 1;
  pieces_.push_back(std::move(piece));
}

void District::Solid(const Place& at, const V3& center, const V3& size, const std::string& material,
                     double yaw) {
  Visual(at, "Cube", center, size, material, yaw);
  AddBoxTriangles(at, center, size, yaw);
}

void District::Named(const Place& at, const std::string& name, const V3& center, const V3& size,
                     const std::string& material, double yaw, const std::string& tag) {
  Visual(at, "Cube", center, size, material, yaw);
  // Kept out of the merged triangles, so the box does not collide twice.
  Json box = ColliderBox(name, at.Apply(center), size, at.yaw + yaw);
  if (!tag.empty()) box["tag"] = tag;
  named_.push_back(std::move(box));
}

void District::AddBoxTriangles(const Place& at, const V3& center, const V3& size, double yaw) {
  const Place box = at.Then(center, yaw);
  // Indices count from the district's first vertex: the second box starts at 8.
  const int base = static_cast<int>(vertices_.size());
  // Bits 0, 1 and 2 of i choose the side in x, y and z: corner 5 is +x, -y, +z. The face table
  // relies on this numbering and lists corners in order round each face, so the f[0] to f[2]
  // diagonal splits it in two.
  for (int i = 0; i < 8; ++i)
    vertices_.push_back(box.Apply({(i & 1 ? 0.5 : -0.5) * size.x, (i & 2 ? 0.5 : -0.5) * size.y,
                                   (i & 4 ? 0.5 : -0.5) * size.z}));
  // Two triangles per face; static meshes collide on both sides, so winding does not matter.
  static const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                  {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  for (const auto& f : faces)
    for (int t : {f[0], f[1], f[2], f[0], f[2], f[3]})
      triangles_.push_back(base + t);
}

Json District::SceneObject() const {
  Json o = Empty(name_);
  // A district without shapes gets neither mesh nor collider components.
  if (!pieces_.empty()) {
    AddComponent(o, {{"type", "MeshFilter"}, {"mesh", MeshName()}});
    AddComponent(o, {{"type", "MeshRenderer"},
                     {"materials", Json::array({"world_vertex_lit", "world_vertex_unlit"})}});
  }
  if (!triangles_.empty()) {
    Json vertices = Json::array();
    for (const V3& v : vertices_)
      vertices.push_back(Vec(v));
    AddComponent(o, {{"type", "MeshCollider"}, {"vertices", vertices}, {"triangles", triangles_}});
  }
  for (const Json& n : named_)
    AddChild(o, n);
  return o;
}

Json District::MeshFile() const {
  return {{"parts", pieces_}};
}

}  // namespace worldbuilder
