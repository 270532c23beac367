// The sky's outputs handed to the renderer's settings, the sun light and the main camera.
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/sky/sky.h"

namespace engine {
namespace {
// A missing sun light is looked for again about twice a second, not every frame.
constexpr long long kSunSearchFrames = 30;
}  // namespace

Light* Sky::FindSunLight() {
  if (Light* l = sun_.Get(); l && l->IsActiveAndEnabled()) return l;
  sun_.Reset();
  if (Time::FrameCount() < nextSunSearchFrame_) return nullptr;
  nextSunSearchFrame_ = Time::FrameCount() + kSunSearchFrames;
  Light* first = nullptr;
  for (Light* l : FindObjectsOfType<Light>()) {
    if (l->kind != LightType::Directional || !l->IsEnabled()) continue;
    if (l->gameObject().Name() == SunLightName) {
      first = l;
      break;
    }
    if (!first) first = l;
  }
  sun_.Reset(first);
  return first;
}

void Sky::Apply() {
  const SkyState& s = state_;
  RenderSettings::SetSkyColor(s.ZenithColor);
  RenderSettings::SetHorizonColor(s.HorizonColor);
  RenderSettings::SetAmbientLight(s.AmbientColor);
  RenderSettings::SetFog(true);
  RenderSettings::SetFogColor(s.FogColor);
  RenderSettings::SetFogStartDistance(s.FogStart);
  RenderSettings::SetFogEndDistance(s.FogEnd);

  if (Light* sun = FindSunLight()) {
    sun->transform().SetRotation(Quat::LookRotation(s.LightDirection));
    sun->color = s.LightColor;
    sun->intensity = s.LightIntensity;
  }
  if (Camera* main = Camera::Main()) main->backgroundColor = s.HorizonColor;
}

}  // namespace engine
