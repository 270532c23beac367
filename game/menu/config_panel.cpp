#include "game/menu/config_panel.h"

#include "engine/input/input.h"

namespace game {

RC_REGISTER_COMPONENT(ConfigPanel);

void ConfigPanel::Describe(engine::Fields& f) {
  f.Field("panel", panel);
  f.Method("Open", &ConfigPanel::Open);
  f.Method("Close", &ConfigPanel::Close);
}

bool ConfigPanel::IsOpen() const {
  return panel && panel->ActiveSelf();
}

void ConfigPanel::Open() {
  if (panel) panel->SetActive(true);
}

void ConfigPanel::Close() {
  if (panel) panel->SetActive(false);
}

void ConfigPanel::Update() {
  if (IsOpen() && engine::Input::GetKeyDown(engine::KeyCode::Escape)) Close();
}

}  // namespace game
