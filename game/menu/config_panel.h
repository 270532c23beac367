#pragma once
// The menu's settings panel. Opened from the menu's gear button and closed by its own close
// button or the back key; every change is stored at once and applied at once.
#include "engine/core/core.h"

namespace game {

class ConfigPanel : public engine::Component {
  RC_COMPONENT(ConfigPanel)
 public:
  engine::Ref<engine::GameObject> panel;  // the panel shown and hidden

  void Describe(engine::Fields& f) override;
  void Open();
  void Close();
  bool IsOpen() const;

 protected:
  void Update() override;
};

}  // namespace game
