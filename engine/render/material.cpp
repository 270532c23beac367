/*
 * Turns a shader name and a set of named values into the flat SurfaceParams that drawing reads.
 * The shader name is reduced to a family by keyword; Resolve then combines that family with the
 * stored colours, floats and main texture. Each setter that can affect the look stores its value
 * first and calls Resolve last, so Surface() is up to date as soon as the setter returns.
 * ShaderGlobals stands apart: it keeps plain name-to-value maps and resolves nothing.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <cctype>

namespace engine::render {

namespace {
bool Has(const std::string& haystack, std::string_view needle) {
  return haystack.find(needle) != std::string::npos;
}
}  // namespace

// The order of the tests decides names that hold several keywords: "Particles/Alpha Blended" stops
// at the particle branch and gives UnlitTransparent, never reaching the lit Transparent case.
// "blend" counts only beside "particle"; on its own it leaves the name at Standard.
ShaderFamily ShaderFamilyFromName(std::string_view shaderName) {
  std::string s(shaderName);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  const bool alphaWord = Has(s, "alpha") || Has(s, "transparent") || Has(s, "fade");
  if (Has(s, "glass")) return ShaderFamily::Glass;
  if (Has(s, "particle")) {
    return (Has(s, "alpha") || Has(s, "blend")) ? ShaderFamily::UnlitTransparent
                                                : ShaderFamily::Additive;
  }
  if (Has(s, "additive")) return ShaderFamily::Additive;
  if (Has(s, "unlit") || Has(s, "selfillum"))
    return alphaWord ? ShaderFamily::UnlitTransparent : ShaderFamily::Unlit;
  if (alphaWord) return ShaderFamily::Transparent;
  return ShaderFamily::Standard;
}

// Going through SetShader gives family_ and surface_ values that match the name from the start.
Material::Material(std::string name, std::string shaderName) : name_(std::move(name)) {
  SetShader(std::move(shaderName));
}

void Material::SetShader(std::string shaderName) {
  shaderName_ = std::move(shaderName);
  family_ = ShaderFamilyFromName(shaderName_);
  Resolve();
}

// The map's transparent comparator lets find take the string_view directly, so a std::string key
// is built only on first insertion. Assigning replaces the variant whatever it held, so a float
// property can become a colour.
void Material::SetColor(std::string_view property, const engine::Color& value) {
  auto it = properties_.find(property);
  if (it == properties_.end())
    properties_.emplace(std::string(property), value);
  else
    it->second = value;
  Resolve();
}

engine::Color Material::GetColor(std::string_view property) const {
  auto it = properties_.find(property);
  if (it != properties_.end()) {
    if (const auto* c = std::get_if<engine::Color>(&it->second)) return *c;
    // The float fills alpha too: 0.5 stored under "_Color" reads as (0.5, 0.5, 0.5, 0.5) and so
    // also fades the material.
    if (const float* f = std::get_if<float>(&it->second)) return {*f, *f, *f, *f};
  }
  // Also reached when the property holds a texture, which has no colour reading.
  if (property == "_Color" || property == "_TintColor") return engine::Color::White();
  return engine::Color::Clear();
}

void Material::SetFloat(std::string_view property, float value) {
  auto it = properties_.find(property);
  if (it == properties_.end())
    properties_.emplace(std::string(property), value);
  else
    it->second = value;
  Resolve();
}

// Zero can mean unset, a texture or a stored 0; callers that must tell these apart check
// HasProperty first, as Resolve does.
float Material::GetFloat(std::string_view property) const {
  auto it = properties_.find(property);
  if (it == properties_.end()) return 0.0f;
  if (const float* f = std::get_if<float>(&it->second)) return *f;
  if (const auto* c = std::get_if<engine::Color>(&it->second)) return c->a;
  return 0.0f;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
  auto it = properties_.find(property);
  if (it == properties_.end())
    properties_.emplace(std::string(property), std::move(texture));
  else
    it->second = std::move(texture);
  Resolve();
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
  auto it = properties_.find(property);
  if (it == properties_.end()) return nullptr;
  if (const auto* t = std::get_if<std::shared_ptr<Texture>>(&it->second)) return *t;
  return nullptr;
}

bool Material::HasProperty(std::string_view property) const {
  return properties_.find(property) != properties_.end();
}

void Material::SetDoubleSided(bool on) {
  doubleSided_ = on;
  Resolve();
}

// Builds a fresh SurfaceParams and assigns it at the end, so nothing set by a previous family
// lingers. For a Standard material with "_Color" alpha 0.5 and "_TintColor" alpha 0.5, the product
// is 0.25, which selects Alpha blending and turns depth writing off.
void Material::Resolve() {
  SurfaceParams s;
  s.color = ToRgba(GetColor("_Color")) * ToRgba(GetColor("_TintColor"));
  auto it = properties_.find("_MainTex");
  // The raw pointer stays valid because properties_ holds the shared_ptr, and replacing the
  // texture runs Resolve again.
  if (it != properties_.end())
    if (const auto* t = std::get_if<std::shared_ptr<Texture>>(&it->second)) s.texture = t->get();
  s.doubleSided = doubleSided_;
  // The small margin keeps a colour that misses 1 only by rounding opaque.
  const bool faded = s.color.a < 0.999f;
  switch (family_) {
    case ShaderFamily::Standard:
      s.blend = faded ? BlendMode::Alpha : BlendMode::Opaque;
      break;
    case ShaderFamily::Transparent:
      s.blend = BlendMode::Alpha;
      break;
    case ShaderFamily::Unlit:
      s.unlit = 1.0f;
      s.blend = faded ? BlendMode::Alpha : BlendMode::Opaque;
      break;
    case ShaderFamily::UnlitTransparent:
      s.unlit = 1.0f;
      s.blend = BlendMode::Alpha;
      break;
    case ShaderFamily::Additive:
      s.unlit = 1.0f;
      s.blend = BlendMode::Additive;
      // Overrides only the resolved copy; doubleSided_ keeps the caller's choice for when the
      // shader changes again.
      s.doubleSided = true;
      break;
    case ShaderFamily::Glass: {
      // An unset float would read 0 and make the glass invisible, hence the explicit check with 1
      // as default. Colour alpha 0.8 with transparency 0.5 ends at 0.4.
      float transparency =
          HasProperty("_GlassTransparency") ? GetFloat("_GlassTransparency") : 1.0f;
      s.color.a *= std::clamp(transparency, 0.0f, 1.0f);
      s.blend = BlendMode::Alpha;
      s.doubleSided = true;
      break;
    }
  }
  // Blended surfaces leave the depth buffer alone, so they do not hide what is drawn behind them
  // later.
  s.depthWrite = s.blend == BlendMode::Opaque;
  surface_ = s;
}

void ShaderGlobals::SetFloat(std::string_view name, float value) {
  auto it = floats_.find(name);
  if (it == floats_.end())
    floats_.emplace(std::string(name), value);
  else
    it->second = value;
}

// The fallback is returned without being stored, so a later call may pass a different one.
float ShaderGlobals::GetFloat(std::string_view name, float fallback) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? fallback : it->second;
}

void ShaderGlobals::SetColor(std::string_view name, const engine::Color& value) {
  auto it = colors_.find(name);
  if (it == colors_.end())
    colors_.emplace(std::string(name), value);
  else
    it->second = value;
}

// Colours and floats live in separate maps: one name can hold both, and neither converts to the
// other.
engine::Color ShaderGlobals::GetColor(std::string_view name, const engine::Color& fallback) const {
  auto it = colors_.find(name);
  return it == colors_.end() ? fallback : it->second;
}

}  // namespace engine::render
