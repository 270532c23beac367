#pragma once
// The view distance: far clipping and fog bound to the device's quality level, set once per run
// when the controller (an object that survives scene changes) first starts, and a frames-per-
// second count. The flight cameras read MAX_CAMERA_FAR for their far clipping distance.
#include "engine/core/core.h"

namespace game {

class CameraFarController final : public engine::Component {
  RC_COMPONENT(CameraFarController)
 public:
  static inline float MAX_CAMERA_FAR = 2500;  // m
  float timeA = 0;                            // s, start of the current count
  int fps = 0;
  int lastFPS = 0;

  static constexpr float kFogStartShare = 1.2f;  // fog starts at the far distance / 1.2
  static constexpr float kCameraMargin = 100;    // m past the fog's end for every camera

  // The far distance for a quality level (1000, 2500 or 3500 m; above 6 the current one).
  static float FarFor(int qualityLevel, float current);
  // Sets the far distance from the current quality level, the fog, and every camera's clipping.
  void Apply();

  void Describe(engine::Fields& f) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  static inline bool applied_ = false;  // once per run
};

}  // namespace game
