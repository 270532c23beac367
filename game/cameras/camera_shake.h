#pragma once
// Shakes its object (the flight's camera rig) when a mission fails: for `shake` seconds the
// local position jumps to a random point within `shakeAmount` metres of where it was, the time
// running down by `decreaseFactor` per second; then the rig rests exactly where it began.
#include "engine/core/core.h"

namespace game {

class CameraShake : public engine::Component {
  RC_COMPONENT(CameraShake)
 public:
  engine::Ref<engine::Transform> camTransform;
  float shake = 0.5f;        // s of shaking left
  float shakeAmount = 1.0f;  // m
  float decreaseFactor = 1.0f;
  engine::Vector3 originalPos{0, 0, 0};
  bool getstate = false;  // the starting position has been taken

  void Describe(engine::Fields& f) override;

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace game
