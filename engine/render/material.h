#pragma once
// Materials: a shader name plus named properties (colours, floats, textures), the way content
// and game code address them ("_Color", "_TintColor", "_GlassTransparency", "_MainTex", or any
// other name; unknown names are kept and can be read back, they just do not change the look).
//
// The shader name picks a shading family by keywords (case-insensitive, first match wins):
//   "glass"                                      -> Glass: lit, blended, alpha scaled by
//                                                   "_GlassTransparency" (0 fully clear, 1 as
//                                                   the colour's alpha)
//   "particle" with "alpha"/"blend"              -> UnlitTransparent
//   "particle", "additive"                       -> Additive: unlit, added to the picture
//   "unlit"/"selfillum" with "alpha"/"transparent"/"fade" -> UnlitTransparent
//   "unlit", "selfillum"                         -> Unlit
//   "transparent", "fade", "alpha"               -> Transparent: lit, alpha-blended
//   anything else ("Standard")                   -> Standard: lit, opaque
// The surface colour is "_Color" times "_TintColor" (each white when unset) times the
// "_MainTex" texture and the vertex colour. A Standard or Unlit material whose colour alpha
// drops below 1 is drawn blended, so fading a material out needs no shader change.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/math/math.h"
#include "engine/render/render_types.h"
#include "engine/render/texture.h"

namespace engine::render {

enum class ShaderFamily {
  Standard,
  Transparent,
  Unlit,
  UnlitTransparent,
  Additive,
  Glass
};
enum class BlendMode {
  Opaque,
  Alpha,
  Additive
};

ShaderFamily ShaderFamilyFromName(std::string_view shaderName);

// What the renderer draws with, resolved from the properties whenever one changes.
struct SurfaceParams {
  Rgba color{1.0f};
  const Texture* texture = nullptr;  // nullptr: plain white
  float unlit = 0.0f;                // 1: light and shade ignored
  BlendMode blend = BlendMode::Opaque;
  bool doubleSided = false;
  bool depthWrite = true;
};

class Material {
 public:
  using Value = std::variant<float, engine::Color, std::shared_ptr<Texture>>;

  explicit Material(std::string name = "Material", std::string shaderName = "Standard");

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& ShaderName() const { return shaderName_; }
  void SetShader(std::string shaderName);
  ShaderFamily Family() const { return family_; }

  void SetColor(std::string_view property, const engine::Color& value);
  // A colour never set reads white for "_Color" and "_TintColor", clear black otherwise;
  // a float property reads as a grey colour.
  engine::Color GetColor(std::string_view property) const;
  void SetFloat(std::string_view property, float value);
  // A float never set reads 0; a colour property reads its alpha.
  float GetFloat(std::string_view property) const;
  void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> GetTexture(std::string_view property) const;
  bool HasProperty(std::string_view property) const;

  engine::Color MainColor() const { return GetColor("_Color"); }
  void SetMainColor(const engine::Color& c) { SetColor("_Color", c); }
  std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }

  bool DoubleSided() const { return doubleSided_; }
  void SetDoubleSided(bool on);

  const SurfaceParams& Surface() const { return surface_; }
  const std::map<std::string, Value, std::less<>>& Properties() const { return properties_; }

 private:
  void Resolve();

  std::string name_;
  std::string shaderName_;
  ShaderFamily family_ = ShaderFamily::Standard;
  bool doubleSided_ = false;
  std::map<std::string, Value, std::less<>> properties_;
  SurfaceParams surface_;
};

// Values every material sees, by name ("_WetDry": 0 dry .. 1 soaked, darkens lit surfaces and
// gives them a sheen). Unknown names are stored and readable.
class ShaderGlobals {
 public:
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name, float fallback = 0.0f) const;
  void SetColor(std::string_view name, const engine::Color& value);
  engine::Color GetColor(std::string_view name,
                         const engine::Color& fallback = engine::Color::Clear()) const;

 private:
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, engine::Color, std::less<>> colors_;
};

}  // namespace engine::render
