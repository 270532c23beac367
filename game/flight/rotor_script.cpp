/*
 * Colours a blade set once at start, then lets two independent things act on it. SetMaterialsAlpha
 * changes material alpha from outside, while blinking switches the renderers on and off, so
 * neither disturbs the other. Blinking is a chain of Invoke calls: piscar hides the set, schedules
 * volta to show it and, while can is true, schedules itself again.
 */
#include "game/flight/rotor_script.h"

#include "engine/core/random.h"

namespace game {

RC_REGISTER_COMPONENT(RotorScript);

namespace {
constexpr float kBlinkSeconds = 0.05f;
constexpr float kBlinkGapMin = 0.5f, kBlinkGapMax = 3.0f;

void Paint(engine::MeshRenderer* renderer, const engine::Color& main, const engine::Color& stripe,
           const char* property) {
  if (!renderer) return;
  // The count checks let a renderer with a single material take the main colour and skip the
  // stripe.
  if (renderer->MaterialCount() > 0) renderer->GetMaterial(0)->SetColor(property, main);
  if (renderer->MaterialCount() > 1) renderer->GetMaterial(1)->SetColor(property, stripe);
}
}  // namespace

void SetMaterialsAlpha(engine::MeshRenderer* renderer, const char* property, float alpha) {
  if (!renderer) return;
  for (int i = 0; i < renderer->MaterialCount(); ++i) {
    auto material = renderer->GetMaterial(i);
    if (!material) continue;
    // Reads the colour back first so that red, green and blue survive the write.
    engine::Color c = material->GetColor(property);
    c.a = alpha;
    material->SetColor(property, c);
  }
}

void RotorScript::Describe(engine::Fields& f) {
  f.Field("slow", slow);
  f.Field("fast", fast);
  f.Field("mainColor", mainColor);
  f.Field("stripeColor", stripeColor);
  f.Field("factor", factor);
  f.Field("can", can);
  f.Method("canPiscar", &RotorScript::canPiscar);
  f.Method("piscar", &RotorScript::piscar);
  f.Method("volta", &RotorScript::volta);
}

void RotorScript::Start() {
  mainColor.a = 0.65f;
  stripeColor.a = 0.55f;
  Paint(slow.Get(), mainColor, stripeColor, propertyName);
  Paint(fast.Get(), mainColor, stripeColor, propertyName);
}

void RotorScript::Show(bool visible) {
  if (slow) slow->SetEnabled(visible);
  if (fast) fast->SetEnabled(visible);
}

void RotorScript::piscar() {
  Show(false);
  Invoke("volta", kBlinkSeconds);
  // The gap runs from one hide to the next. Its 0.5 s minimum exceeds the 0.05 s blink, so volta
  // is due before the next hide.
  if (can) Invoke("piscar", engine::Random::Range(kBlinkGapMin, kBlinkGapMax));
}

void RotorScript::volta() {
  Show(true);
}

void RotorScript::canPiscar(bool status) {
  if (status) {
    can = true;
    Invoke("piscar", engine::Random::Range(kBlinkGapMin, kBlinkGapMax));
  } else {
    Show(true);
    can = false;
  }
}

}  // namespace game
