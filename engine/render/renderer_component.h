#pragma once
// Base of everything that draws (mesh, particle and line renderers): the enabled flag, the
// materials, and whether a camera saw it in the last frame.
//
// Materials are shared assets: "materials" in data files lists names (materials/<name>.json)
// or inline descriptions. GetMaterial() gives this renderer a copy of its own on first use
// (changes then affect this renderer only); GetSharedMaterial() is the shared one, whose
// changes every user sees.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"

namespace engine {

class Renderer : public Component {
 public:
  std::vector<std::shared_ptr<render::Material>> materials;

  // The renderer's own copy of material `index` (made on first call); null without one.
  std::shared_ptr<render::Material> GetMaterial(int index = 0);
  std::shared_ptr<render::Material> GetSharedMaterial(int index = 0) const;
  void SetSharedMaterial(std::shared_ptr<render::Material> material, int index = 0);
  void SetMaterial(std::shared_ptr<render::Material> material, int index = 0) {
    SetSharedMaterial(std::move(material), index);
  }
  // Own copies of every material.
  std::vector<std::shared_ptr<render::Material>> GetMaterials();
  int MaterialCount() const { return int(materials.size()); }

  // True when some camera drew it in the last frame.
  bool IsVisible() const { return visible_; }

  void Describe(Fields& f) override;

  // Adds what this renderer draws this frame to the list, tagged with `id`.
  virtual void AppendDraws(render::DrawList& list, std::uint32_t id) = 0;

 protected:
  void Awake() override;
  // The material drawn for submesh `index`: the last one when there are fewer materials,
  // null when there are none.
  const render::Material* DrawMaterial(int index) const;

 private:
  bool visible_ = false;
  std::vector<bool> ownCopy_;
  friend class RenderSystem;
};

}  // namespace engine
