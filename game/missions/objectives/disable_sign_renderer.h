#pragma once
// The trigger of a sign part. A helicopter flying in shrinks the part to a vertical line over
// 1 s (except a part named "Cylinder") and removes a loose sign after 1 s; on a landing marker
// ("HelipadSign(Clone)") it offers the automatic landing while the helicopter is inside.
#include "engine/core/core.h"

namespace game {

class HudCanvasScript;

class disableSignRenderer : public engine::Component {
  RC_COMPONENT(disableSignRenderer)
 public:
  engine::Ref<HudCanvasScript> hud;

  static constexpr const char* kMarkerName = "HelipadSign(Clone)";
  static constexpr float kShrink = 1;  // s

  void Describe(engine::Fields& f) override { f.Field("hud", hud); }

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  bool OnMarker() const;
  void ShowAutoLanding(bool shown);
};

// Pulses its object's scale (a punch of 250 over 2 s, then 1 s of rest) for as long as it lives.
class PointPulse : public engine::Component {
  RC_COMPONENT(PointPulse)
 public:
  void Describe(engine::Fields& f) override;
  engine::Coroutine Pulse();

 protected:
  void Start() override;
};

}  // namespace game
