#pragma once
// Lens flares on a helicopter's lights that dim with distance from the marked camera and with
// its zoom. CorrectLens (on an ancestor of the lights) works out one brightness every 0.5 s;
// each CorrectLensOnAircraft (on a light with a LensFlare) copies it every 0.4 s and may swap
// between a near and a far flare. CameraForLens marks the camera that counts.
#include <string>

#include "engine/core/core.h"

namespace engine {
class Camera;
class LensFlare;
}  // namespace engine

namespace game {

class CameraForLens final : public engine::Component {
  RC_COMPONENT(CameraForLens)
};

class CorrectLens final : public engine::Component {
  RC_COMPONENT(CorrectLens)
 public:
  float flareBrightness = 0;
  float distance = 0;
  float cameraFieldofView = 60;
  float flareDivisor = 18;
  float minimumSize = 0.1f;
  float divisorField = 15;
  engine::Ref<engine::GameObject> objCamera;
  engine::Ref<engine::Camera> cam;

  static constexpr float kPeriod = 0.5f;  // s between recomputations

  // The brightness of a flare `distance` metres from a camera of that field of view.
  float BrightnessFor(float distance, float fieldOfView) const;
  void Recompute();

  void Describe(engine::Fields& f) override;

 protected:
  void Start() override;
};

class CorrectLensOnAircraft final : public engine::Component {
  RC_COMPONENT(CorrectLensOnAircraft)
 public:
  engine::Ref<engine::LensFlare> lens;
  std::string flareBig = "glow";    // the flare's look within 100 m
  std::string flareSmall = "glow";  // and beyond
  bool changeFlare = false;
  engine::Ref<CorrectLens> correctLens;

  static constexpr float kPeriod = 0.4f;    // s between copies
  static constexpr float kNearFlare = 100;  // m

  void CopyBrightness();
  void Describe(engine::Fields& f) override;

 protected:
  void Start() override;
};

}  // namespace game
