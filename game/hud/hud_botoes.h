#pragma once
// The button bar that opens the HUD's side panels: its toggles (named "camera" and "options",
// in a toggle group on the bar that may be switched all off) bring one panel to the front and
// hide the flight instruments; with no toggle on, both panels go back and the instruments
// return.
#include <string>
#include <vector>

#include "game/hud/hud_script.h"

namespace engine::ui {
class ToggleGroup;
class CanvasScaler;
}  // namespace engine::ui

namespace game {

class HUDPainel;

class HUDBotoes final : public HUDScript {
  RC_COMPONENT(HUDBotoes)
 public:
  engine::Ref<engine::ui::ToggleGroup> group;  // taken from its own object
  engine::Ref<HUDPainel> painelCameras;
  engine::Ref<HUDPainel> painelOptions;
  std::vector<engine::Ref<HUDPainel>> paineis;  // the two panels, built by init
  engine::Ref<engine::GameObject> instruments;
  engine::Ref<engine::ui::CanvasScaler> scaler;  // its reference resolution sizes the panels

  void init() override;
  // Bound to the bar's toggles with the toggle's name.
  void clicked(std::string name);
  // "none", "camera" or "options" (any case).
  void activate(std::string toActivate);

  void Describe(engine::Fields& f) override;
};

}  // namespace game
