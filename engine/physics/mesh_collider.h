#pragma once
// A collider made of triangles: a named primitive ("Cube", "Plane", "Quad") or a list of
// vertices and triangles (three vertex indices each) in the object's own units. On a static
// object the triangles collide as they are (both faces); on a Rigidbody's object the mesh
// collides as its convex hull.
//
// In data files:
//   "MeshCollider": { "mesh": "Plane" }
//   "MeshCollider": { "vertices": [[0,0,0], [10,0,0], [0,0,10]], "triangles": [0, 2, 1] }
#include <string>
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

class MeshCollider final : public Collider {
  RC_COMPONENT(MeshCollider)

 public:
  std::string mesh;  // primitive name; used when `vertices` is empty
  std::vector<Vector3> vertices;
  std::vector<int> triangles;

  // Replaces the triangles. Edits made to the lists in place are noticed when they change
  // their sizes or a sampled part of them; this call is always noticed.
  void SetMesh(std::vector<Vector3> newVertices, std::vector<int> newTriangles);

  void Describe(Fields& f) override;

 protected:
  ShapeKey Key() const override;
  physics::ShapeDesc MakeShape(const Vector3& scale) const override;

 private:
  unsigned revision_ = 0;
};

}  // namespace engine
