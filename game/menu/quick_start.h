#pragma once
// Until the full main menu exists, the main scene's menu canvas offers one thing: fly. Enter (or
// the pad's A button, or a click on the menu's Fly button) starts free flight with the
// helicopter stored as last shown, from the first helipad.
#include "engine/core/core.h"

namespace game {

class QuickStart : public engine::Component {
  RC_COMPONENT(QuickStart)
 public:
  int helipad = 0;  // start helipad index

  void Describe(engine::Fields& f) override;
  // Bound to the Fly button; also what Enter does.
  void Fly();

 protected:
  void Update() override;
};

}  // namespace game
