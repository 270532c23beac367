/*
 * Runs one light as a two-state machine driven by timers. Start takes the colour and first delay
 * from the object's name, finds the renderers, puts the light in its dark state and hands over to
 * StartLight. For a blinking light, turnOn and turnOff then keep scheduling each other by name
 * through Invoke. Both change the picture through SetLens and ShowFlare, which do nothing while
 * their renderer is unset.
 */
#include "game/flight/light_blinking.h"

#include "engine/render/camera.h"
#include "engine/render/renderer_component.h"

namespace game {

RC_REGISTER_COMPONENT(LightBlinking);

namespace {

const engine::Color kRed{1, 0, 0, 1};
const engine::Color kGreen{0, 1, 0, 1};
const engine::Color kWhite{1, 1, 1, 1};

engine::Color Scaled(const engine::Color& c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a * k};
}

// Where hasDelay is false the row's 0 is ignored: Start then keeps the component's own startDelay.
struct NameRow {
  const char* name;
  float delay;
  bool hasDelay;
  engine::Color colour;
};
const NameRow kNames[] = {
    {"BEACON_TOP", 0, true, kRed},
    {"BEACON_BOTTOM", 0.15f, true, kRed},
    {"BEACON_RUDDER", 0.5f, true, kWhite},
    {"BEACON_BACK", 0.65f, true, kWhite},
    {"BEACON_LANDING_LEFT", 0.9f, true, kWhite},
    {"BEACON_LANDING_RIGHT", 0.8f, true, kWhite},
    {"RED_LIGHT", 0, false, kRed},
    {"GREEN_LIGHT", 0, false, kGreen},
};

}  // namespace

// Writes the outputs on a match alone, so the values the caller put in beforehand survive an
// unknown name.
bool LightBlinking::NameEntry(std::string_view name, float& delay, engine::Color& colour,
                              bool& hasDelay) {
  for (const NameRow& row : kNames)
    if (name == row.name) {
      delay = row.delay;
      hasDelay = row.hasDelay;
      colour = row.colour;
      return true;
    }
  return false;
}

void LightBlinking::Describe(engine::Fields& f) {
  f.Field("startDelay", startDelay);
  f.Field("timeOn", timeOn);
  f.Field("timeOff", timeOff);
  f.Field("blinkingType", blinkingType);
  f.Field("lightColor", lightColor);
  f.Field("gameCam", gameCam);
  f.Field("quadLight", quadLight);
  f.Field("lightMaterial", lightMaterial);
  f.Field("ThisTransform", ThisTransform);
  f.Method("StartLight", &LightBlinking::StartLight);
  f.Method("turnOn", &LightBlinking::turnOn);
  f.Method("turnOff", &LightBlinking::turnOff);
}

void LightBlinking::Start() {
  ThisTransform = &transform();
  // These replace whatever times were set on the component before it started.
  timeOn = 0.1f;
  timeOff = 1.2f;
  float delay = startDelay;
  bool hasDelay = false;
  engine::Color colour = kWhite;
  NameEntry(gameObject().Name(), delay, colour, hasDelay);
  if (hasDelay) startDelay = delay;
  lightColor = colour;

  engine::Transform* flare = transform().ChildCount() > 0 ? transform().GetChild(0) : nullptr;
  quadLight = flare ? flare->gameObject().GetComponent<engine::Renderer>() : nullptr;
  if (flare) flare->SetLocalScale(flare->LocalScale() * kFlareGrowth);
  lightMaterial = GetComponent<engine::Renderer>();
  if (engine::Camera* camera = engine::Camera::Main()) gameCam = &camera->gameObject();

  if (quadLight)
    if (auto material = quadLight->GetMaterial()) material->SetColor("_TintColor", lightColor);
  SetLens(Scaled(lightColor, 0.5f));
  ShowFlare(false);
  StartLight();
}

void LightBlinking::StartLight() {
  switch (blinkingType) {
    case LightBlinkingType::Blinking:
      // Drops a flash still pending from an earlier start, so a restart does not leave two turnOn
      // calls queued.
      CancelInvoke("turnOn");
      Invoke("turnOn", startDelay);
      break;
    case LightBlinkingType::AlwaysOn:
      lightColor = Scaled(lightColor, 0.85f);
      turnOn();
      break;
    case LightBlinkingType::AlwaysOff:
      turnOff();
      break;
  }
}

// With a start delay of 0.15 s a blinking light goes on at 0.15 s, off at 0.25 s and on again at
// 1.45 s.
void LightBlinking::turnOn() {
  ShowFlare(true);
  SetLens(lightColor);
  // Guards against a kind that changed while this call was pending. The two methods cannot bounce
  // forever, since turnOff calls back for AlwaysOn alone.
  if (blinkingType == LightBlinkingType::AlwaysOff) {
    turnOff();
    return;
  }
  if (blinkingType != LightBlinkingType::Blinking) return;
  CancelInvoke("turnOff");
  Invoke("turnOff", timeOn);
  // Aimed once per flash, so the flare does not track the camera during the 0.1 s it is lit.
  FaceCamera();
}

void LightBlinking::turnOff() {
  ShowFlare(false);
  SetLens(Scaled(lightColor, 0.5f));
  if (blinkingType == LightBlinkingType::AlwaysOn) {
    turnOn();
    return;
  }
  if (blinkingType != LightBlinkingType::Blinking) return;
  CancelInvoke("turnOn");
  Invoke("turnOn", timeOff);
}

void LightBlinking::SetLens(const engine::Color& colour) {
  if (!lightMaterial) return;
  if (auto material = lightMaterial->GetMaterial()) material->SetMainColor(colour);
}

void LightBlinking::ShowFlare(bool shown) {
  if (quadLight) quadLight->SetEnabled(shown);
}

void LightBlinking::FaceCamera() {
  // The flight cameras come and go: look for the camera again once the one found is gone.
  if (!gameCam || !gameCam->ActiveInHierarchy())
    if (engine::Camera* camera = engine::Camera::Main()) gameCam = &camera->gameObject();
  if (!gameCam || !quadLight) return;
  quadLight->transform().LookAt(gameCam->transform().Position());
}

}  // namespace game
