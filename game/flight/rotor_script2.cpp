/*
 * Tints a disc's materials at start and blinks its single renderer by timer. canPiscar starts the
 * chain, piscar hides the disc and schedules both volta and, while can is true, its own next run.
 */
#include "game/flight/rotor_script2.h"

#include "engine/core/random.h"

namespace game {

RC_REGISTER_COMPONENT(RotorScript2);

namespace {
constexpr float kBlinkSeconds = 0.05f;
constexpr float kBlinkGapMin = 0.5f, kBlinkGapMax = 3.0f;
constexpr float kTint = 0.4f;

engine::Color Scaled(const engine::Color& c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a * k};
}
}  // namespace

void RotorScript2::Describe(engine::Fields& f) {
  f.Field("fast", fast);
  f.Field("mainColor", mainColor);
  f.Field("stripeColor", stripeColor);
  f.Field("factor", factor);
  f.Field("can", can);
  f.Method("canPiscar", &RotorScript2::canPiscar);
  f.Method("piscar", &RotorScript2::piscar);
  f.Method("volta", &RotorScript2::volta);
}

void RotorScript2::Start() {
  engine::MeshRenderer* r = fast.Get();
  if (!r) return;
  // A white main colour becomes 0.4 in red, green, blue and alpha. mainColor itself stays
  // unscaled, because the product goes straight to the material.
  if (r->MaterialCount() > 0) r->GetMaterial(0)->SetColor(propertyName, Scaled(mainColor, kTint));
  if (r->MaterialCount() > 1) r->GetMaterial(1)->SetColor(propertyName, Scaled(stripeColor, kTint));
}

void RotorScript2::piscar() {
  if (fast) fast->SetEnabled(false);
  Invoke("volta", kBlinkSeconds);
  if (can) Invoke("piscar", engine::Random::Range(kBlinkGapMin, kBlinkGapMax));
}

void RotorScript2::volta() {
  if (fast) fast->SetEnabled(true);
}

void RotorScript2::canPiscar(bool status) {
  if (status) {
    can = true;
    Invoke("piscar", engine::Random::Range(kBlinkGapMin, kBlinkGapMax));
  } else {
    // Shows the disc at once, in case the stop arrives in the middle of a blink. Clearing can
    // keeps piscar from scheduling another run.
    volta();
    can = false;
  }
}

}  // namespace game
