#pragma once
// The sun's lens flare: keeps this object's LensFlare (a baked picture) out along the sun's
// direction from the main camera, just inside its far clipping distance, so the glare sits on
// the sun wherever the camera is; dark while the sun is below the horizon.
#include <string>

#include "engine/core/core.h"

namespace engine {
class LensFlare;
class Light;
}  // namespace engine

namespace game {

class SunFlare final : public engine::Component {
  RC_COMPONENT(SunFlare)
 public:
  std::string sunName = "Sun";  // the directional light that is the sun
  std::string picture;          // a baked picture (under the assets folder) the flare draws
  float brightness = 1;
  static constexpr float kFarShare = 0.9f;  // of the camera's far clipping distance

  void Describe(engine::Fields& f) override;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  engine::Ref<engine::LensFlare> lens_;
  engine::Ref<engine::Light> sun_;
};

}  // namespace game
