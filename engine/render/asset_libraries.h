#pragma once
// The render assets a scene names in its data files, each loaded once and shared:
// - materials by name from materials/<name>.json, or described inline in a field;
// - meshes by primitive name ("Cube", "Sphere", ...) or authored part (meshes/<name>.json);
// - textures by data path ("textures/livery.png").
// A name that does not load logs one line and then stays known as missing (a plain material
// of that name, or no mesh/texture), so the log does not fill up frame after frame.
//
// Material files and inline descriptions:
//   {"name": "GlassMat", "shader": "Glass", "doubleSided": false,
//    "_Color": [0.6, 0.8, 1, 1], "_GlassTransparency": 0.709, "_MainTex": "textures/glass.png"}
// Keys starting with "_" are properties: a number is a float, an array or "#rrggbb[aa]" a
// colour, any other text a texture path.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine::render {

using DataReader = std::function<std::optional<std::string>(std::string_view path)>;

class AssetLibrary {
 public:
  explicit AssetLibrary(DataReader reader = {}) : reader_(std::move(reader)) {}

  // The shared material of that name; never null.
  std::shared_ptr<Material> GetMaterial(std::string_view name);
  // A new material from an inline description (not shared by name).
  std::shared_ptr<Material> MaterialFromJson(const nlohmann::json& description,
                                             std::string_view source);
  nlohmann::json MaterialToJson(const Material& material) const;
  // Registers a material built in code under its name (replacing one of that name).
  void AddMaterial(std::shared_ptr<Material> material);
  bool IsSharedMaterial(const Material* material) const;

  // Null when the name is neither a primitive, nor registered, nor an authored part file.
  std::shared_ptr<Mesh> GetMesh(std::string_view name);
  void AddMesh(std::string name, std::shared_ptr<Mesh> mesh);

  // A PNG among the data files by path, or kSoftDotTexture: a built-in soft round dot (white,
  // alpha falling to 0 at the edge) for glows and flares.
  static constexpr std::string_view kSoftDotTexture = "builtin/soft_dot";
  std::shared_ptr<Texture> GetTexture(std::string_view path);

 private:
  std::optional<std::string> Read(std::string_view path) const;
  std::optional<MeshData> LoadPart(std::string_view name, int depth);

  DataReader reader_;
  std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
  std::map<std::string, std::shared_ptr<Mesh>, std::less<>> meshes_;  // null: known missing
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
  std::vector<std::string> loading_;  // the parts being built, outermost first
};

}  // namespace engine::render
