#pragma once
// One light fixture of a helicopter: a lens (the fixture's own renderer) and a flare (the
// renderer of its first child), shown only while the light is lit. The object's name picks the
// colour and the place in the flash rhythm:
//
//   "BEACON_TOP" 0 s red, "BEACON_BOTTOM" 0.15 s red, "BEACON_RUDDER" 0.5 s white,
//   "BEACON_BACK" 0.65 s white, "BEACON_LANDING_LEFT" 0.9 s white,
//   "BEACON_LANDING_RIGHT" 0.8 s white, "RED_LIGHT" red, "GREEN_LIGHT" green
//
// (the delay of the first flash; any other name keeps its own delay and white). A blinking
// fixture flashes for timeOn (0.1 s) every timeOn + timeOff (1.3 s), so the beacons of one
// helicopter flash in sequence; an always-on one stays lit (dimmed to 0.85 of its colour each
// time it is restarted) and an always-off one stays dark. Lit, the lens shows the full colour
// and the flare turns to face the camera; dark, the lens shows half the colour.
#include "engine/core/core.h"

namespace engine {
class Renderer;
}

namespace game {

enum class LightBlinkingType {
  Blinking = 0,
  AlwaysOn = 1,
  AlwaysOff = 2
};
RC_ENUM_NAMES(LightBlinkingType, "Blinking", "AlwaysOn", "AlwaysOff")

class LightBlinking final : public engine::Component {
  RC_COMPONENT(LightBlinking)
 public:
  float startDelay = 0;  // s before the first flash
  float timeOn = 0.1f;   // s lit
  float timeOff = 1.2f;  // s dark between flashes
  LightBlinkingType blinkingType = LightBlinkingType::Blinking;
  engine::Color lightColor = engine::Color::White();
  engine::Ref<engine::GameObject> gameCam;      // the camera the flare faces
  engine::Ref<engine::Renderer> quadLight;      // the flare
  engine::Ref<engine::Renderer> lightMaterial;  // the lens
  engine::Ref<engine::Transform> ThisTransform;

  static constexpr float kFlareGrowth = 1.5f;  // the flare's scale at start-up

  // Restarts the fixture by its kind: a blinking one flashes again after its start delay.
  void StartLight();
  void turnOn();
  void turnOff();

  // The start delay and colour of a fixture name; false for a name outside the table.
  static bool NameEntry(std::string_view name, float& delay, engine::Color& colour, bool& hasDelay);

  void Describe(engine::Fields& f) override;

 protected:
  void Start() override;

 private:
  void SetLens(const engine::Color& colour);
  void ShowFlare(bool shown);
  void FaceCamera();
};

}  // namespace game
