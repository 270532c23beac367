/*
 * Finds materials, meshes and textures by name, building each on first request and keeping it in
 * one map per kind. GetMaterial parses a file and hands it to MaterialFromJson, which calls
 * GetTexture for texture paths. GetMesh starts LoadPart, which calls itself through a callback for
 * the parts a mesh file names and uses loading_ to notice a cycle. The maps and loading_ change
 * without a lock, so calls have to come from one thread at a time.
 */
#include "engine/render/asset_libraries.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/json_read.h"
#include "engine/core/log.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_parts.h"

namespace engine::render {

namespace {

using Json = nlohmann::json;

// "#rrggbb" or "#rrggbbaa".
std::optional<Color> HexColor(const std::string& s) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
  unsigned v[4] = {0, 0, 0, 255};
  // Seven characters give three passes and leave alpha at 255; nine give four. "#ff8000" becomes
  // 255, 128, 0, 255, and so about (1, 0.5, 0, 1).
  for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
    unsigned byte = 0;
    if (std::sscanf(s.c_str() + 1 + i * 2, "%2x", &byte) != 1) return std::nullopt;
    v[i] = byte;
  }
  return Color(v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f);
}

std::optional<Color> ArrayColor(const Json& j) {
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return std::nullopt;
  float c[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return std::nullopt;
    c[i] = j[i].get<float>();
  }
  return Color(c[0], c[1], c[2], c[3]);
}

}  // namespace

std::optional<std::string> AssetLibrary::Read(std::string_view path) const {
  return reader_ ? reader_(path) : std::nullopt;
}

std::shared_ptr<Material> AssetLibrary::GetMaterial(std::string_view name) {
  auto it = materials_.find(name);
  if (it != materials_.end()) return it->second;
  std::shared_ptr<Material> material;
  const std::string file = "materials/" + std::string(name) + ".json";
  if (auto text = Read(file)) {
    Json j = ParseJson(*text, file);
    if (j.is_discarded()) {
      // ParseJson said why.
    } else if (!j.is_object()) {
      Log::Error("Material " + file + " is not a JSON object");
    } else {
      material = MaterialFromJson(j, file);
    }
  } else {
    Log::Warning("Material not found: " + std::string(name) + " (" + file + "); using a plain one");
  }
  if (!material) material = std::make_shared<Material>();
  // Overrides any "name" in the file so that the map key and Name() agree; IsSharedMaterial looks
  // the material up by Name() and would otherwise miss it.
  material->SetName(std::string(name));
  materials_.emplace(std::string(name), material);
  return material;
}

std::shared_ptr<Material> AssetLibrary::MaterialFromJson(const Json& j, std::string_view source) {
  auto material =
      std::make_shared<Material>(TextOr(j, "name", "Material"), TextOr(j, "shader", "Standard"));
  if (j.contains("doubleSided") && j["doubleSided"].is_boolean())
    material->SetDoubleSided(j["doubleSided"].get<bool>());
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    if (key.empty() || key[0] != '_') continue;
    const Json& v = it.value();
    if (v.is_number()) {
      material->SetFloat(key, v.get<float>());
    } else if (auto c = ArrayColor(v)) {
      material->SetColor(key, *c);
    } else if (v.is_string()) {
      // The hex form is tried first, so a text that doesn't fit it, such as "#12", is taken as a
      // texture path. If GetTexture gives null, the property stays unset.
      if (auto hex = HexColor(v.get<std::string>()))
        material->SetColor(key, *hex);
      else if (auto tex = GetTexture(v.get<std::string>()))
        material->SetTexture(key, tex);
    } else {
      Log::Warning("Material " + std::string(source) + ": property " + key +
                   " is neither a number, a colour nor a texture path");
    }
  }
  return material;
}

Json AssetLibrary::MaterialToJson(const Material& material) const {
  Json j{{"name", material.Name()}, {"shader", material.ShaderName()}};
  if (material.DoubleSided()) j["doubleSided"] = true;
  for (const auto& [key, value] : material.Properties()) {
    if (const float* f = std::get_if<float>(&value)) {
      j[key] = *f;
    } else if (const Color* c = std::get_if<Color>(&value)) {
      j[key] = Json::array({c->r, c->g, c->b, c->a});
    } else if (const auto* t = std::get_if<std::shared_ptr<Texture>>(&value)) {
      j[key] = *t ? Json((*t)->Name()) : Json();
    }
  }
  return j;
}

void AssetLibrary::AddMaterial(std::shared_ptr<Material> material) {
  // A null entry would break GetMaterial's promise of a non-null result.
  if (!material) return;
  materials_[material->Name()] = std::move(material);
}

bool AssetLibrary::IsSharedMaterial(const Material* material) const {
  if (!material) return false;
  auto it = materials_.find(material->Name());
  return it != materials_.end() && it->second.get() == material;
}

std::optional<MeshData> AssetLibrary::LoadPart(std::string_view name, int depth) {
  // GetMesh starts at depth 0 and each inner part adds 1, so nine levels, 0 to 8, are allowed.
  if (depth > 8) {
    Log::Error("Mesh " + std::string(name) + ": parts nest too deep (a part that uses itself?)");
    return std::nullopt;
  }
  // Tried before meshes_, so as an inner part a primitive's name means the primitive even if a
  // mesh is registered under it; GetMesh looks in meshes_ first.
  if (auto primitive = BuildPrimitive(name)) return primitive;
  auto it = meshes_.find(name);
  if (it != meshes_.end())
    return it->second ? std::optional<MeshData>(it->second->Data()) : std::nullopt;
  // A part that uses itself, directly or through others, is refused at once: followed to the
  // depth limit, a few such uses in each file multiply into hours of work.
  if (std::find(loading_.begin(), loading_.end(), name) != loading_.end()) {
    Log::Error("Mesh " + ShortForLog(name) + " uses itself");
    return std::nullopt;
  }
  const std::string file = "meshes/" + std::string(name) + ".json";
  auto text = Read(file);
  if (!text) {
    Log::Warning("Mesh not found: " + std::string(name) + " (" + file + ")");
    return std::nullopt;
  }
  Json j = ParseJson(*text, file);
  if (j.is_discarded()) return std::nullopt;
  // While A builds B and B asks for A, loading_ holds A and B, and the search above refuses the
  // second A. No return may come between this and pop_back, or the name would stay listed and be
  // refused from then on.
  loading_.emplace_back(name);
  auto data = BuildAuthoredPart(
      j, file, [this, depth](std::string_view inner) { return LoadPart(inner, depth + 1); });
  loading_.pop_back();
  // An inner part is kept by name like any mesh, so a part used many times is built once.
  if (depth > 0)
    meshes_.emplace(std::string(name),
                    data ? std::make_shared<Mesh>(MeshData(*data), std::string(name)) : nullptr);
  // At depth 0 the caller is GetMesh, which stores the mesh itself. The block above copies the
  // data instead of moving it because it is still returned here.
  return data;
}

std::shared_ptr<Mesh> AssetLibrary::GetMesh(std::string_view name) {
  auto it = meshes_.find(name);
  if (it != meshes_.end()) return it->second;
  std::shared_ptr<Mesh> mesh;
  if (auto data = LoadPart(name, 0))
    mesh = std::make_shared<Mesh>(std::move(*data), std::string(name));
  meshes_.emplace(std::string(name), mesh);
  return mesh;
}

void AssetLibrary::AddMesh(std::string name, std::shared_ptr<Mesh> mesh) {
  // Replaces the map entry only: holders of the old mesh keep it, and parts already built from it
  // are not rebuilt.
  meshes_[std::move(name)] = std::move(mesh);
}

namespace {
// White with an alpha that falls from 1 at the centre to 0 at the edge and has no hard rim:
// a glow or a light's flare on a quad.
Image SoftDotImage(int size) {
  Image img = Image::Filled(size, size, 255, 255, 255, 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Pixel centres are mapped to -1..1, which keeps the dot symmetric: at size 64, x = 0 gives
      // -0.984 and x = 63 gives 0.984.
      const float dx = (x + 0.5f) / size * 2.0f - 1.0f, dy = (y + 0.5f) / size * 2.0f - 1.0f;
      const float fall = std::max(0.0f, 1.0f - (dx * dx + dy * dy));
      // Cubing flattens the fall near the rim. Halfway out, dx * dx + dy * dy is 0.25, fall is
      // 0.75, and alpha is 255 * 0.4219, rounded to 108. The + 3 picks the alpha byte of a
      // four-byte pixel.
      img.pixels[(std::size_t(y) * size + x) * 4 + 3] =
          std::uint8_t(std::lround(255.0f * fall * fall * fall));
    }
  return img;
}
}  // namespace

std::shared_ptr<Texture> AssetLibrary::GetTexture(std::string_view path) {
  auto it = textures_.find(path);
  if (it != textures_.end()) return it->second;
  std::shared_ptr<Texture> texture;
  // Checked before Read, so the built-in dot needs no reader and a data file at that path is not
  // looked at.
  if (path == kSoftDotTexture) {
    texture = std::make_shared<Texture>(SoftDotImage(64), std::string(path));
  } else if (auto bytes = Read(path)) {
    texture = Texture::FromPngMemory(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes->data()),
                                      bytes->size()),
        std::string(path));
  } else {
    Log::Warning("Image not found: " + std::string(path));
  }
  textures_.emplace(std::string(path), texture);
  return texture;
}

}  // namespace engine::render
