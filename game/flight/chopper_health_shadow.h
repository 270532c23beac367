#pragma once
// The helicopter's blob shadow ("ShadowObject"): a dark disc laid each frame on whatever lies
// below the helicopter, within 300 m; hidden from view when nothing does. A crash hides the
// object itself (the shadow goes with the model).
#include "engine/core/core.h"

namespace game {

class BlobShadow : public engine::Component {
  RC_COMPONENT(BlobShadow)
 public:
  engine::Ref<engine::Transform> caster;  // the helicopter; the parent unless set
  float reach = 300;                      // m below the caster searched for ground
  float lift = 0.06f;                     // m above the ground, clear of its surface

  void Describe(engine::Fields& f) override;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  engine::Vector3 restScale_{1, 1, 1};
};

}  // namespace game
