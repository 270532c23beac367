/*
 * Checks how a material turns its shader name and named properties into the surface a renderer
 * uses, and how ShaderGlobals stores values by name. The shader name picks a family, which settles
 * the blending together with the final alpha. Surface reflects the properties as they stand when
 * it is called, so the tests change one and ask again.
 */
#include "engine/render/material.h"

#include <gtest/gtest.h>

namespace {

using namespace engine::render;

// Folder prefixes do not matter, as the Mobile entry shows, but the combination of words does:
// Transparent alone gives the lit family, and together with Unlit the unlit one.
TEST(Material, ShaderNamesPickTheirFamily) {
  const std::pair<const char*, ShaderFamily> table[] = {
      {"Standard", ShaderFamily::Standard},
      {"Legacy Shaders/Diffuse", ShaderFamily::Standard},
      {"Legacy Shaders/Transparent/Diffuse", ShaderFamily::Transparent},
      {"Unlit/Color", ShaderFamily::Unlit},
      {"Unlit/Transparent", ShaderFamily::UnlitTransparent},
      {"My Shaders/AlphaSelfIllum", ShaderFamily::UnlitTransparent},
      {"Particles/Additive", ShaderFamily::Additive},
      {"Particles/Alpha Blended", ShaderFamily::UnlitTransparent},
      {"Mobile/Particles/Additive", ShaderFamily::Additive},
      {"Custom/CockpitGlass", ShaderFamily::Glass},
  };
  for (const auto& [name, family] : table)
    EXPECT_EQ(ShaderFamilyFromName(name), family) << name;
}

TEST(Material, ColourAndTintMultiplyAndFadingMakesAnOpaqueMaterialBlend) {
  Material m("rotor", "Standard");
  EXPECT_EQ(m.Surface().blend, BlendMode::Opaque);
  m.SetColor("_Color", {1.0f, 0.5f, 0.2f, 1.0f});
  m.SetColor("_TintColor", {0.5f, 0.5f, 0.5f, 1.0f});
  // Channel by channel: 1 * 0.5, 0.5 * 0.5 and 0.2 * 0.5, with alpha 1 * 1.
  EXPECT_EQ(m.Surface().color, Rgba(0.5f, 0.25f, 0.1f, 1.0f));
  engine::Color c = m.GetColor("_Color");
  // Alpha below 1 is enough to switch a Standard material to blending and turn its depth writes
  // off. Nothing sticks: with alpha back at 1 it is opaque again.
  c.a = 0.5f;  // as the rotor blur fades in
  m.SetColor("_Color", c);
  EXPECT_EQ(m.Surface().blend, BlendMode::Alpha);
  EXPECT_FALSE(m.Surface().depthWrite);
  c.a = 1.0f;
  m.SetColor("_Color", c);
  EXPECT_EQ(m.Surface().blend, BlendMode::Opaque);
}

TEST(Material, GlassTransparencyScalesAlphaFromClearToTheColour) {
  Material glass("GlassMat", "Glass");
  glass.SetColor("_Color", {0.6f, 0.8f, 1.0f, 1.0f});
  // The colour's own alpha is 1, so the second number is simply the first one limited to 0 to 1:
  // -3 gives 0 and 7 gives 1. Only the surface sees the limited value.
  const std::pair<float, float> table[] = {
      {0.0f, 0.0f}, {0.709f, 0.709f}, {1.0f, 1.0f}, {-3.0f, 0.0f}, {7.0f, 1.0f}};
  for (const auto& [value, alpha] : table) {
    glass.SetFloat("_GlassTransparency", value);
    EXPECT_NEAR(glass.Surface().color.a, alpha, 1e-6f) << value;
    EXPECT_EQ(glass.GetFloat("_GlassTransparency"), value) << "the stored value is kept as set";
  }
}

TEST(Material, UnknownAndMissingPropertiesReadSafely) {
  Material m;
  // Unset colours read as the value that changes nothing: white where colours multiply, clear for
  // emission.
  EXPECT_EQ(m.GetColor("_Color"), engine::Color::White());
  EXPECT_EQ(m.GetColor("_TintColor"), engine::Color::White());
  EXPECT_EQ(m.GetColor("_EmissionColor"), engine::Color::Clear());
  EXPECT_EQ(m.GetFloat("_Glossiness"), 0.0f);
  EXPECT_EQ(m.GetTexture("_MainTex"), nullptr);
  m.SetFloat("_Whatever", 3.0f);
  EXPECT_TRUE(m.HasProperty("_Whatever"));
  EXPECT_EQ(m.GetFloat("_Whatever"), 3.0f);
  // A float read as a colour fills all four channels; below, a colour read as a float gives its
  // alpha, 0.25.
  EXPECT_EQ(m.GetColor("_Whatever"), engine::Color(3, 3, 3, 3));
  // Changing a property's kind replaces it.
  m.SetColor("_Whatever", {0, 0, 0, 0.25f});
  EXPECT_EQ(m.GetFloat("_Whatever"), 0.25f);
  EXPECT_EQ(m.GetTexture("_Whatever"), nullptr);
}

TEST(Material, TextureAndShaderChangesReachTheSurface) {
  Material m("sign", "Standard");
  auto tex = Texture::FromPixels(1, 1, std::vector<std::uint8_t>{1, 2, 3, 4});
  ASSERT_NE(tex, nullptr);
  m.SetMainTexture(tex);
  EXPECT_EQ(m.Surface().texture, tex.get());
  Material copy = m;  // a per-renderer copy keeps the texture alive and shared
  // Both materials hold their own reference, so dropping this one leaves the raw pointer in
  // Surface valid.
  tex.reset();
  EXPECT_NE(copy.Surface().texture, nullptr);
  EXPECT_EQ(copy.Surface().texture, copy.MainTexture().get());
  m.SetShader("Particles/Additive");
  EXPECT_EQ(m.Surface().blend, BlendMode::Additive);
  EXPECT_EQ(m.ShaderName(), "Particles/Additive");
}

TEST(ShaderGlobals, ValuesByNameWithFallbacks) {
  ShaderGlobals g;
  EXPECT_EQ(g.GetFloat("_WetDry"), 0.0f);
  EXPECT_EQ(g.GetFloat("_WetDry", 0.5f), 0.5f);
  g.SetFloat("_WetDry", 0.8f);
  // A second write replaces the first, and the fallback counts only while the name is unset.
  g.SetFloat("_WetDry", 0.3f);
  EXPECT_EQ(g.GetFloat("_WetDry"), 0.3f);
  g.SetColor("_Tint", {1, 0, 0, 1});
  EXPECT_EQ(g.GetColor("_Tint"), engine::Color(1, 0, 0, 1));
  EXPECT_EQ(g.GetColor("_Nothing"), engine::Color::Clear());
}

}  // namespace
