#pragma once
// A light. Directional lights shine along their object's +z (the brightest enabled one is the
// sun of the frame); point lights fade out to nothing at `range` metres. The four point lights
// nearest the camera light the frame.
//
// In data files (the kind of light is the field "kind"):
//   {"type": "Light", "kind": "Point", "color": "#ffeecc", "intensity": 1.5, "range": 20}
#include "engine/core/component.h"
#include "engine/core/field_traits.h"
#include "engine/math/math.h"

namespace engine {

enum class LightType {
  Directional,
  Point,
  Spot
};
RC_ENUM_NAMES(LightType, "Directional", "Point", "Spot")

class Light final : public Component {
  RC_COMPONENT(Light)

 public:
  LightType kind = LightType::Directional;  // spot lights are drawn as point lights
  Color color = Color::White();
  float intensity = 1.0f;
  float range = 10.0f;

  void Describe(Fields& f) override;

 protected:
  void Awake() override;
};

}  // namespace engine
