#pragma once
// A mesh drawn at its object's place. MeshFilter holds the mesh: a primitive by name ("Cube",
// "Sphere", "Cylinder", "Capsule", "Plane", "Quad", "Cone") or an authored part
// (meshes/<name>.json), or one built in code. MeshRenderer draws submesh i with material i.
//
// In data files:
//   {"type": "MeshFilter", "mesh": "Cube"},
//   {"type": "MeshRenderer", "materials": ["Concrete", {"shader": "Unlit", "_Color": "#ffcc00"}]}
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer_component.h"

namespace engine {

class MeshFilter final : public Component {
  RC_COMPONENT(MeshFilter)

 public:
  std::shared_ptr<render::Mesh> mesh;

  // By primitive or part name; an unknown name logs once and leaves no mesh.
  void SetMesh(std::string_view name);
  void SetMesh(std::shared_ptr<render::Mesh> m) { mesh = std::move(m); }

  void Describe(Fields& f) override;
};

class MeshRenderer final : public Renderer {
  RC_COMPONENT(MeshRenderer)

 public:
  // World-space box around the mesh as placed now (zero size without a mesh).
  render::Bounds WorldBounds() const;

  void AppendDraws(render::DrawList& list, std::uint32_t id) override;

 private:
  const render::Mesh* CurrentMesh() const;
  const glm::mat4& ModelMatrix() const;

  mutable Ref<MeshFilter> filter_;
  mutable glm::mat4 model_{1.0f};
  mutable glm::vec4 sphere_{0.0f};  // world bounds of the mesh as last placed
  mutable const render::Mesh* sphereMesh_ = nullptr;
  mutable std::uint32_t sphereMeshVersion_ = 0;
  mutable unsigned long long sphereModelVersion_ = ~0ull;
  mutable unsigned long long modelVersion_ = ~0ull;
};

}  // namespace engine
