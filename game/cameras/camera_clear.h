#pragma once
// The "clear" first-person view: the eye at the helicopter's "PivotHead" with every mesh of the
// helicopter hidden, so the world is seen as if flying without an airframe; the free look
// (MouseLook on the same object) turns the head.
#include <vector>

#include "game/cameras/aircraft_camera.h"

namespace engine {
class Renderer;
}

namespace game {

class MouseLook;

class CameraClear final : public AircraftCamera {
  RC_COMPONENT(CameraClear)
 public:
  std::vector<engine::Ref<engine::Renderer>> listToDisable;  // collected on the first enable
  engine::Ref<engine::Transform> pivotCamera;
  engine::Ref<MouseLook> mouselook;

  void enable() override;
  void disable() override;

  void Describe(engine::Fields& f) override;

 private:
  bool collected_ = false;
  void ShowRenderers(bool shown);
};

}  // namespace game
