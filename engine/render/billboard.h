#pragma once
// Keeps its object turned toward the main camera, so a flat sprite (a quad facing -z, such as a
// soft glow) reads the same from every side. It turns after the frame's updates; with no main
// camera it leaves the object as it is.
//
// In data files:
//   {"type": "Billboard"}
#include "engine/core/component.h"

namespace engine {

class Billboard final : public Component {
  RC_COMPONENT(Billboard)

 protected:
  void LateUpdate() override;
};

}  // namespace engine
