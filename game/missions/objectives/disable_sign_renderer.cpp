/*
 * Reacts to the helicopter touching a sign and, separately, animates a pulsing point. The trigger
 * handlers filter by tag, then use the object's name and parent to choose between shrinking,
 * removal and the automatic landing button. PointPulse shares no state with them and runs one
 * endless coroutine from Start.
 */
#include "game/missions/objectives/disable_sign_renderer.h"

#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "game/hud/hud_canvas_script.h"

namespace game {

RC_REGISTER_COMPONENT(disableSignRenderer);
RC_REGISTER_COMPONENT(PointPulse);

bool disableSignRenderer::OnMarker() const {
  const engine::Transform* parent = transform().Parent();
  return parent && parent->gameObject().Name() == kMarkerName;
}

void disableSignRenderer::ShowAutoLanding(bool shown) {
  if (!hud) hud = engine::FindObjectOfType<HudCanvasScript>();
  if (hud && hud->autoLandingBtn) hud->autoLandingBtn->SetActive(shown);
}

void disableSignRenderer::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Helicopter")) return;
  if (gameObject().Name() != "Cylinder") {
    // The height is read from the current scale, so only x and z go to zero.
    const engine::Vector3 s = transform().LocalScale();
    engine::Tween::Scale(transform(), {0, s.y, 0}, kShrink);
  }
  // The delay equals the shrink time, so a loose sign lives until its tween is over.
  if (!transform().Parent())
    engine::Destroy(&gameObject(), kShrink);
  else if (OnMarker())
    ShowAutoLanding(true);
}

void disableSignRenderer::OnTriggerExit(engine::Collider& other) {
  if (!other.CompareTag("Helicopter")) return;
  if (OnMarker()) ShowAutoLanding(false);
}

void PointPulse::Describe(engine::Fields& f) {
  f.Method("Pulse", &PointPulse::Pulse);
}

void PointPulse::Start() {
  StartCoroutine(Pulse());
}

engine::Coroutine PointPulse::Pulse() {
  // A loop rather than a routine that starts itself again: the same rhythm, one routine.
  while (true) {
    engine::Tween::PunchScale(transform(), {250, 250, 250}, 2);
    co_await engine::WaitForSeconds(1);
  }
}

}  // namespace game
