#pragma once
// Base of every in-flight view of the camera rig. A view is an object of the rig that knows how
// to place itself relative to the flown helicopter when the switcher makes it current: `enable`
// runs when it is chosen, `disable` when any view is chosen (every view first, then the new
// one), `init` once, when the view first starts or is first enabled, whichever comes first.
#include "engine/core/core.h"

namespace game {

class CameraManager;

class AircraftCamera : public engine::Component {
 public:
  int index = 0;  // its place in CameraManager.order
  engine::Ref<CameraManager> cameraManager;
  engine::Ref<engine::Transform> ThisTransform;

  virtual void init() {}
  virtual void enable() {}
  virtual void disable() {}

  // Runs `init` unless it has run; the switcher calls it before `enable`.
  void EnsureInit();

  void Describe(engine::Fields& f) override;

 protected:
  void Start() override { EnsureInit(); }
  engine::Transform& Self();

 private:
  bool initRun_ = false;
};

}  // namespace game
