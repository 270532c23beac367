#pragma once
// The HUD button that turns the attitude assist on and off (the stored "Assist" setting); its
// caption and colour show the setting.
#include "engine/core/core.h"

namespace game {

class AssistToggle : public engine::Component {
  RC_COMPONENT(AssistToggle)
 public:
  void Describe(engine::Fields& f) override;
  // Bound to the button.
  void Clicked();

 protected:
  void Start() override;

 private:
  void Show();
};

}  // namespace game
