#pragma once
// One part of the world drawn as a single merged mesh: every shape of the district becomes a
// coloured piece of one authored part (meshes/world_<name>.json), so the whole city costs a few
// dozen renderers instead of thousands. Solid shapes also become colliders: merged into one
// static triangle mesh for buildings and props, or kept as named box objects for the ground
// things whose names and tags the game reads.
#include <string>
#include <vector>

#include "tools/world_builder/scene_json.h"

namespace worldbuilder {

// Where a group of shapes stands: an origin and a turn about the vertical.
struct Place {
  V3 origin;
  double yaw = 0;  // degrees, positive turns right (clockwise from above)
  V3 Apply(const V3& local) const;
  Place Then(const V3& local, double localYaw = 0) const { return {Apply(local), yaw + localYaw}; }
};

class District {
 public:
  explicit District(std::string name) : name_(std::move(name)) {}

  // A drawn primitive ("Cube", "Sphere", "Cylinder", "Cone") of the given size.
  void Visual(const Place& at, const std::string& mesh, const V3& position, const V3& size,
              const std::string& material, double yaw = 0);
  // A drawn box that is also part of the district's merged collider.
  void Solid(const Place& at, const V3& center, const V3& size, const std::string& material,
             double yaw = 0);
  // A drawn box whose collider is an object of its own, with a name (and tag, if given).
  void Named(const Place& at, const std::string& name, const V3& center, const V3& size,
             const std::string& material, double yaw = 0, const std::string& tag = "");

  const std::string& Name() const { return name_; }
  std::string MeshName() const { return "world_" + name_; }
  // The scene object: the merged mesh, the merged collider and the named colliders.
  Json SceneObject() const;
  // The authored part file of the merged mesh.
  Json MeshFile() const;

 private:
  void AddBoxTriangles(const Place& at, const V3& center, const V3& size, double yaw);

  std::string name_;
  std::vector<Json> pieces_;
  std::vector<Json> named_;
  std::vector<V3> vertices_;
  std::vector<int> triangles_;
};

}  // namespace worldbuilder
