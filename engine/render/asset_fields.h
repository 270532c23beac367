#pragma once
// Render assets as component fields: a material, mesh or texture field holds a name in data
// files (or, for materials, an inline description), shares the asset when an object is
// copied, and writes back its name.
#include <memory>

#include "engine/core/field_traits.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine {

template <>
struct FieldTraits<std::shared_ptr<render::Material>> {
  static Json ToJson(const std::shared_ptr<render::Material>& m);
  static bool FromJson(std::shared_ptr<render::Material>& m, const Json& j, const LoadContext*);
  static void Copy(std::shared_ptr<render::Material>& d, const std::shared_ptr<render::Material>& s,
                   const CopyContext*) {
    d = s;
  }
};

template <>
struct FieldTraits<std::shared_ptr<render::Mesh>> {
  static Json ToJson(const std::shared_ptr<render::Mesh>& m);
  static bool FromJson(std::shared_ptr<render::Mesh>& m, const Json& j, const LoadContext*);
  static void Copy(std::shared_ptr<render::Mesh>& d, const std::shared_ptr<render::Mesh>& s,
                   const CopyContext*) {
    d = s;
  }
};

template <>
struct FieldTraits<std::shared_ptr<render::Texture>> {
  static Json ToJson(const std::shared_ptr<render::Texture>& t);
  static bool FromJson(std::shared_ptr<render::Texture>& t, const Json& j, const LoadContext*);
  static void Copy(std::shared_ptr<render::Texture>& d, const std::shared_ptr<render::Texture>& s,
                   const CopyContext*) {
    d = s;
  }
};

}  // namespace engine
