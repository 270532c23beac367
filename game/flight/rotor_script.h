#pragma once
// One blade set of a rotor: the sharp blades (`slow`) and the blurred disc (`fast`), each a mesh
// renderer with two materials, 0 the main colour and 1 the stripe colour. When it first runs it
// gives both renderers its colours (the main colour at alpha 0.65, the stripe at 0.55) through
// the colour property `propertyName`; the rotor manager then fades one into the other with the
// rotor speed. It can also blink: hide for 0.05 s at random moments 0.5 to 3 s apart.
#include "engine/core/core.h"
#include "engine/render/mesh_renderer.h"

namespace game {

class RotorScript : public engine::Component {
  RC_COMPONENT(RotorScript)
 public:
  engine::Ref<engine::MeshRenderer> slow;  // sharp blades
  engine::Ref<engine::MeshRenderer> fast;  // blur disc
  engine::Color mainColor{1, 1, 1, 1};
  engine::Color stripeColor{1, 1, 1, 1};
  float factor = 1;
  bool can = false;  // blinking allowed

  static inline const char* propertyName = "_Color";

  // Starts (true) or stops (false) the random blinking; bound in the editor.
  void canPiscar(bool status);
  void piscar();  // one blink: hide now, show again after 0.05 s
  void volta();   // show again

  void Describe(engine::Fields& f) override;

 protected:
  void Start() override;

 private:
  void Show(bool visible);
};

// Sets the alpha of `property` on every material of the renderer, keeping its colour.
void SetMaterialsAlpha(engine::MeshRenderer* renderer, const char* property, float alpha);

}  // namespace game
