#pragma once
// Base of the HUD's scripts (button bar, camera panel, rudder buttons, engine, lights,
// autopilot): each sets itself up in `init`, run once when the component starts, before its
// first frame. A script switched off (a side panel at the back) gets no per-frame calls.
#include "engine/core/core.h"

namespace game {

class HUDScript : public engine::Component {
 public:
  virtual void init() {}

 protected:
  void Start() override { init(); }
};

// A HUD script with nothing to set up: the messages panel.
class HUDCommunication final : public HUDScript {
  RC_COMPONENT(HUDCommunication)
};

}  // namespace game
