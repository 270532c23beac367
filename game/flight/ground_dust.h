#pragma once
// A puff of dust kicked up under the rotor: its emitters play once and the object removes
// itself after `lifetime` seconds, when the last particle has faded.
#include "engine/core/core.h"

namespace game {

class GroundDust : public engine::Component {
  RC_COMPONENT(GroundDust)
 public:
  float lifetime = 3;  // s

  void Describe(engine::Fields& f) override { f.Field("lifetime", lifetime); }

 protected:
  void Start() override { engine::Destroy(&gameObject(), lifetime); }
};

}  // namespace game
