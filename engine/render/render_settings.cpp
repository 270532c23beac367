/*
 * Gives game code static access to the atmosphere and screen held by the current RenderSystem.
 * RenderSettings keeps no state: its calls read or write that system's environment or shader
 * globals, and frames drawn afterwards pick the values up. SceneRenderSettings carries authored
 * values and pushes them through the same setters when it awakes. Screen asks the system for its
 * size and window.
 */
#include "engine/render/render_settings.h"

#include "engine/core/component_registry.h"
#include "engine/core/field_traits.h"
#include "engine/render/render_system.h"

namespace engine {

RC_REGISTER_COMPONENT(SceneRenderSettings);

namespace {
// Looked up on every call, because a later RenderSystem can take over from an earlier one and a
// kept reference would go on writing to the retired one. Current() adds a system without output if
// the engine has none, so even a getter can create it.
render::Environment& Env() {
  return RenderSystem::Current().Settings();
}
// Ambient light is stored as three floats, so alpha is lost: a colour set with alpha 0.3 reads
// back with 1.
Color FromRgb(const glm::vec3& c) {
  return {c.r, c.g, c.b, 1.0f};
}
}  // namespace

bool RenderSettings::Fog() {
  return Env().fog.enabled;
}
void RenderSettings::SetFog(bool on) {
  Env().fog.enabled = on;
}
Color RenderSettings::FogColor() {
  return render::ToColor(Env().fog.color);
}
void RenderSettings::SetFogColor(const Color& c) {
  Env().fog.color = render::ToRgba(c);
}
float RenderSettings::FogStartDistance() {
  return Env().fog.start;
}
void RenderSettings::SetFogStartDistance(float metres) {
  Env().fog.start = metres;
}
float RenderSettings::FogEndDistance() {
  return Env().fog.end;
}
void RenderSettings::SetFogEndDistance(float metres) {
  Env().fog.end = metres;
}
Color RenderSettings::AmbientLight() {
  return FromRgb(Env().ambient);
}
void RenderSettings::SetAmbientLight(const Color& c) {
  Env().ambient = {c.r, c.g, c.b};
}
Color RenderSettings::SkyColor() {
  return render::ToColor(Env().skyZenith);
}
void RenderSettings::SetSkyColor(const Color& c) {
  Env().skyZenith = render::ToRgba(c);
}
Color RenderSettings::HorizonColor() {
  return render::ToColor(Env().skyHorizon);
}
void RenderSettings::SetHorizonColor(const Color& c) {
  Env().skyHorizon = render::ToRgba(c);
}
void RenderSettings::SetGlobalFloat(std::string_view name, float value) {
  RenderSystem::Current().Globals().SetFloat(name, value);
}
float RenderSettings::GetGlobalFloat(std::string_view name) {
  return RenderSystem::Current().Globals().GetFloat(name);
}

// Overwrites all seven settings at once, so the last component applied wins. Fields changed after
// Awake reach the renderer only when this is called again.
void SceneRenderSettings::Apply() const {
  RenderSettings::SetFog(fog);
  RenderSettings::SetFogColor(fogColor);
  RenderSettings::SetFogStartDistance(fogStartDistance);
  RenderSettings::SetFogEndDistance(fogEndDistance);
  RenderSettings::SetAmbientLight(ambientLight);
  RenderSettings::SetSkyColor(skyColor);
  RenderSettings::SetHorizonColor(horizonColor);
}

// These names are the keys scene data uses, so renaming one cuts existing scenes off from its
// field.
void SceneRenderSettings::Describe(Fields& f) {
  f.Field("fog", fog);
  f.Field("fogColor", fogColor);
  f.Field("fogStartDistance", fogStartDistance);
  f.Field("fogEndDistance", fogEndDistance);
  f.Field("ambientLight", ambientLight);
  f.Field("skyColor", skyColor);
  f.Field("horizonColor", horizonColor);
}

// While RenderSystem::Capture draws, this and Height give the picture's size, not the window's.
int Screen::Width() {
  return RenderSystem::Current().ScreenSize().x;
}
int Screen::Height() {
  return RenderSystem::Current().ScreenSize().y;
}
bool Screen::FullScreen() {
  render::Window* w = RenderSystem::Current().GetWindow();
  return w && w->IsFullscreen();
}
void Screen::SetFullScreen(bool on) {
  if (render::Window* w = RenderSystem::Current().GetWindow()) w->SetFullscreen(on);
}

}  // namespace engine
