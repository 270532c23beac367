/*
 * Holds the flare object out from the main camera, opposite to the way the sun's light shines.
 * Start loads the picture once, and without it the flare keeps the texture it had. LateUpdate
 * looks for the lens and the light again whenever either reference is empty, then sets brightness
 * and position together.
 */
#include "game/cameras/sun_flare.h"

#include "engine/render/camera.h"
#include "engine/render/lens_flare.h"
#include "engine/render/light.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"

namespace game {

RC_REGISTER_COMPONENT(SunFlare);

void SunFlare::Describe(engine::Fields& f) {
  f.Field("sunName", sunName);
  f.Field("brightness", brightness);
  f.Field("picture", picture);
}

void SunFlare::Start() {
  lens_ = GetComponent<engine::LensFlare>();
  if (!lens_ || picture.empty()) return;
  const auto file = engine::Resources::FindAsset(picture);
  if (!file) {
    engine::Log::Warning("SunFlare: no picture " + picture + "; the flare keeps its glow");
    return;
  }
  lens_->texture = engine::render::Texture::FromPngFile(file->string());
}

void SunFlare::LateUpdate() {
  if (!lens_) lens_ = GetComponent<engine::LensFlare>();
  // There is no break, so among several lights of this name the last one found is kept.
  if (!sun_)
    for (engine::Light* light : engine::FindObjectsOfType<engine::Light>())
      if (light->gameObject().Name() == sunName) sun_ = light;
  engine::LensFlare* lens = lens_.Get();
  engine::Light* sun = sun_.Get();
  engine::Camera* camera = engine::Camera::Main();
  if (!lens) return;
  // The light shines along its forward axis: the sun stands the other way.
  const engine::Vector3 toSun = sun ? -sun->transform().Forward() : engine::Vec::kUp;
  // With no sun found toSun is straight up, which would pass the height test by itself; hence the
  // separate test of sun.
  lens->brightness = sun && camera && toSun.y > 0 ? brightness : 0.0f;
  // With a far plane of 1000 the flare stands 900 units out, still inside the clipped range.
  if (camera)
    transform().SetPosition(camera->transform().Position() +
                            toSun * camera->farClipPlane * kFarShare);
}

}  // namespace game
