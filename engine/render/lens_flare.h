#pragma once
// A glow drawn over a light in screen space, scaled by `brightness` (0..1) in size and
// strength. `flare` names the flare's look; an empty name draws nothing (a flare can be taken
// away by clearing it). The glow is hidden while something drawn stands between it and the
// camera.
//
// `texture`, when set, is the picture drawn instead of the soft round glow (tinted by `color`,
// added to what is behind it).
//
// In data files:
//   {"type": "LensFlare", "brightness": 0.8, "color": "#ff3020", "flare": "glow"}
//   {"type": "LensFlare", "flare": "sun", "texture": "fx/sun_flare.png", "size": 0.5}
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/render/texture.h"

namespace engine {

class LensFlare final : public Component {
  RC_COMPONENT(LensFlare)

 public:
  float brightness = 1.0f;
  Color color = Color::White();
  std::string flare = "glow";
  float size = 0.15f;  // diameter at brightness 1, as a fraction of the view height
  std::shared_ptr<render::Texture> texture;  // null: the soft round glow

  void Describe(Fields& f) override;

 protected:
  void Awake() override;
};

}  // namespace engine
