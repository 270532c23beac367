#pragma once
// A side panel that slides in from the left edge of the HUD. It lives at local x = -w/2 (off
// the screen) while at the back and slides to +w/2 to come to the front, where w is the canvas
// reference width: the panel is a sheet as wide as the canvas, hung from the left edge of its
// parent, with its content on its left-hand side.
//
// It moves after each frame's updates, at 6000 canvas units a second going left and 3000 going
// right, snaps onto its target when within two steps, and hides itself once it is back. The HUD
// script on the same object (if any) runs only while the panel is at the front.
#include "engine/core/core.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class HUDScript;

class HUDPainel final : public engine::Component {
  RC_COMPONENT(HUDPainel)
 public:
  engine::Ref<engine::ui::RectTransform> myRect;  // looked up when first needed
  engine::Vector2 canvasSize{0, 0};
  engine::Vector3 nextPosition{0, 0, 0};  // local position it moves to
  engine::Vector3 desloc{0, 0, 0};        // working position
  engine::Ref<HUDScript> hudScript;       // looked up when first needed

  static constexpr float kSpeedLeft = 6000;   // canvas units per second, toward the back
  static constexpr float kSpeedRight = 3000;  // toward the front

  void initPainel(float canvasSizeX, float canvasSizeY);
  void toBack();
  void toFront();

  void Describe(engine::Fields& f) override;

 protected:
  void LateUpdate() override;

 private:
  HUDScript* Script();
};

}  // namespace game
