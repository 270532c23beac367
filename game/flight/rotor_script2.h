#pragma once
// A blade set drawn only as a blurred disc (`fast`, two materials: main and stripe colour).
// When it first runs its materials get the colours at 0.4 of their value on all four channels
// through "_TintColor", the colour property of its additive-style material. It blinks like a
// RotorScript.
#include "engine/core/core.h"
#include "engine/render/mesh_renderer.h"

namespace game {

class RotorScript2 : public engine::Component {
  RC_COMPONENT(RotorScript2)
 public:
  engine::Ref<engine::MeshRenderer> fast;
  engine::Color mainColor{1, 1, 1, 1};
  engine::Color stripeColor{1, 1, 1, 1};
  float factor = 1;
  bool can = false;

  static inline const char* propertyName = "_TintColor";

  void canPiscar(bool status);
  void piscar();
  void volta();

  void Describe(engine::Fields& f) override;

 protected:
  void Start() override;
};

}  // namespace game
