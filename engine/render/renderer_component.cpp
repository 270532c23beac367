/*
 * Holds a renderer's material slots and tracks, per slot, whether it still points at the shared
 * asset or at a private copy. The flags in ownCopy_ run parallel to the materials: GetMaterial
 * sets one when it copies, SetSharedMaterial clears it, and GetMaterials runs the copy over the
 * whole list.
 */
#include "engine/render/renderer_component.h"

#include "engine/render/asset_fields.h"
#include "engine/render/render_system.h"

namespace engine {

std::shared_ptr<render::Material> Renderer::GetMaterial(int index) {
  if (index < 0 || index >= int(materials.size()) || !materials[std::size_t(index)]) return nullptr;
  // Slots may have been added straight through the public vector, so the flags are grown before
  // one is read.
  if (ownCopy_.size() < materials.size()) ownCopy_.resize(materials.size(), false);
  if (!ownCopy_[std::size_t(index)]) {
    auto copy = std::make_shared<render::Material>(*materials[std::size_t(index)]);
    copy->SetName(copy->Name() + " (Instance)");
    materials[std::size_t(index)] = std::move(copy);
    ownCopy_[std::size_t(index)] = true;
  }
  return materials[std::size_t(index)];
}

std::shared_ptr<render::Material> Renderer::GetSharedMaterial(int index) const {
  if (index < 0 || index >= int(materials.size())) return nullptr;
  return materials[std::size_t(index)];
}

void Renderer::SetSharedMaterial(std::shared_ptr<render::Material> material, int index) {
  if (index < 0 || index > 64) return;
  if (int(materials.size()) <= index) materials.resize(std::size_t(index) + 1);
  materials[std::size_t(index)] = std::move(material);
  if (ownCopy_.size() < materials.size()) ownCopy_.resize(materials.size(), false);
  // Clearing the flag makes the next GetMaterial copy the new material rather than hand out the
  // shared one.
  ownCopy_[std::size_t(index)] = false;
}

std::vector<std::shared_ptr<render::Material>> Renderer::GetMaterials() {
  for (int i = 0; i < int(materials.size()); ++i)
    GetMaterial(i);
  return materials;
}

void Renderer::Describe(Fields& f) {
  f.Field("materials", materials);
}

void Renderer::Awake() {
  RenderSystem::Current().Register(this);
}

const render::Material* Renderer::DrawMaterial(int index) const {
  if (materials.empty()) return nullptr;
  // With 2 materials, index 5 becomes 1 and index -3 becomes 0; the chosen slot may itself hold
  // null.
  const std::size_t i =
      std::min<std::size_t>(std::size_t(std::max(index, 0)), materials.size() - 1);
  return materials[i].get();
}

}  // namespace engine
