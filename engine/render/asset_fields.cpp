/*
 * Turns render asset fields into JSON and back through the AssetLibrary of
 * RenderSystem::Current(), so a render system has to be current before a non-null material is
 * written or an asset is read. Meshes and textures travel as names only, while a material may also
 * travel as a whole description. In each FromJson, null clears the field, and JSON of an
 * unsupported kind returns false with the field untouched.
 */
#include "engine/render/asset_fields.h"

#include "engine/render/render_system.h"

namespace engine {

Json FieldTraits<std::shared_ptr<render::Material>>::ToJson(
    const std::shared_ptr<render::Material>& m) {
  if (!m) return nullptr;
  render::AssetLibrary& assets = RenderSystem::Current().Assets();
  // Sharing is judged by identity, not by name: a material that merely has the name of a shared
  // one is written out in full, so its own properties aren't lost.
  if (assets.IsSharedMaterial(m.get())) return m->Name();
  return assets.MaterialToJson(*m);
}

bool FieldTraits<std::shared_ptr<render::Material>>::FromJson(std::shared_ptr<render::Material>& m,
                                                              const Json& j, const LoadContext*) {
  if (j.is_null()) {
    m.reset();
    return true;
  }
  render::AssetLibrary& assets = RenderSystem::Current().Assets();
  if (j.is_string()) {
    m = assets.GetMaterial(j.get<std::string>());
    return true;
  }
  if (j.is_object()) {
    // This makes a new material on each load, so two fields with the same description don't share
    // one.
    m = assets.MaterialFromJson(j, "inline material");
    return true;
  }
  return false;
}

Json FieldTraits<std::shared_ptr<render::Mesh>>::ToJson(const std::shared_ptr<render::Mesh>& m) {
  return m ? Json(m->Name()) : Json();
}

bool FieldTraits<std::shared_ptr<render::Mesh>>::FromJson(std::shared_ptr<render::Mesh>& m,
                                                          const Json& j, const LoadContext*) {
  if (j.is_null()) {
    m.reset();
    return true;
  }
  if (!j.is_string()) return false;
  m = RenderSystem::Current().Assets().GetMesh(j.get<std::string>());
  // A missing mesh has been logged by the library; the field then draws nothing.
  return true;
}

Json FieldTraits<std::shared_ptr<render::Texture>>::ToJson(
    const std::shared_ptr<render::Texture>& t) {
  return t ? Json(t->Name()) : Json();
}

bool FieldTraits<std::shared_ptr<render::Texture>>::FromJson(std::shared_ptr<render::Texture>& t,
                                                             const Json& j, const LoadContext*) {
  if (j.is_null()) {
    t.reset();
    return true;
  }
  if (!j.is_string()) return false;
  t = RenderSystem::Current().Assets().GetTexture(j.get<std::string>());
  return true;
}

}  // namespace engine
