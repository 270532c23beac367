/*
 * Slides a panel sideways between a hidden and a shown position and enables its HUDScript only
 * while it is in front. toBack and toFront just set nextPosition; LateUpdate does the moving.
 * initPainel must come first, since both targets derive from canvasSize: a width of 800 gives -400
 * and 400.
 */
#include "game/hud/hud_painel.h"

#include <cmath>

#include "engine/ui/rect_transform.h"
#include "game/hud/hud_script.h"

namespace game {

RC_REGISTER_COMPONENT(HUDPainel);

void HUDPainel::Describe(engine::Fields& f) {
  f.Field("myRect", myRect);
  f.Field("canvasSize", canvasSize);
  f.Field("nextPosition", nextPosition);
  f.Field("desloc", desloc);
  f.Field("hudScript", hudScript);
  f.Method("toBack", &HUDPainel::toBack);
  f.Method("toFront", &HUDPainel::toFront);
}

HUDScript* HUDPainel::Script() {
  if (!hudScript) hudScript = GetComponent<HUDScript>();
  return hudScript.Get();
}

void HUDPainel::initPainel(float canvasSizeX, float canvasSizeY) {
  canvasSize = {canvasSizeX, canvasSizeY};
  if (!myRect) myRect = GetComponent<engine::ui::RectTransform>();
  engine::Vector3 p = transform().LocalPosition();
  p.x = -canvasSize.x / 2;
  transform().SetLocalPosition(p);
  // Target equals position, so LateUpdate stays idle until a panel is called.
  nextPosition = p;
}

void HUDPainel::toBack() {
  nextPosition = {-canvasSize.x / 2, 0, 0};
  if (HUDScript* script = Script()) script->SetEnabled(false);
}

void HUDPainel::toFront() {
  // Arriving at the back deactivates the object, so it is reactivated before sliding in.
  gameObject().SetActive(true);
  nextPosition = {canvasSize.x / 2, 0, 0};
  if (HUDScript* script = Script()) script->SetEnabled(true);
}

void HUDPainel::LateUpdate() {
  desloc = transform().LocalPosition();
  if (desloc.x == nextPosition.x) return;
  const float dt = engine::Time::DeltaTime();
  const bool movingLeft = desloc.x > nextPosition.x;
  const float step = dt * (movingLeft ? kSpeedLeft : kSpeedRight);
  // Snapping within two steps prevents overshoot: with a step of 10, 25 left becomes 15, then 0.
  if (std::fabs(desloc.x - nextPosition.x) <= 2 * step) {
    desloc.x = nextPosition.x;
    transform().SetLocalPosition(desloc);
    if (nextPosition.x < 0) gameObject().SetActive(false);
    return;
  }
  desloc.x += movingLeft ? -step : step;
  transform().SetLocalPosition(desloc);
}

}  // namespace game
