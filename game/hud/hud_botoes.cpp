/*
 * Switches the HUD between the flight instruments and one side panel. Toggle changes arrive at
 * clicked, which checks the group and hands a name to activate; activate then moves panels and
 * instruments in one call. init fills the paineis list that activate walks, so it has to run
 * first.
 */
#include "game/hud/hud_botoes.h"

#include <algorithm>
#include <cctype>

#include "engine/ui/canvas_scaler.h"
#include "engine/ui/toggle.h"
#include "game/hud/hud_painel.h"

namespace game {

RC_REGISTER_COMPONENT(HUDBotoes);

namespace {
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}
}  // namespace

void HUDBotoes::Describe(engine::Fields& f) {
  f.Field("group", group);
  f.Field("painelCameras", painelCameras);
  f.Field("painelOptions", painelOptions);
  f.Field("paineis", paineis);
  f.Field("instruments", instruments);
  f.Field("scaler", scaler);
  f.Method("clicked", &HUDBotoes::clicked);
  f.Method("activate", &HUDBotoes::activate);
}

void HUDBotoes::init() {
  group = GetComponent<engine::ui::ToggleGroup>();
  if (!scaler) scaler = GetComponentInParent<engine::ui::CanvasScaler>();
  const engine::Vector2 size = scaler ? scaler->referenceResolution : engine::Vector2{1920, 1080};
  paineis = {painelCameras, painelOptions};
  for (const auto& panel : paineis)
    if (panel) panel->initPainel(size.x, size.y);
  for (engine::ui::Toggle* toggle : gameObject().GetComponentsInChildren<engine::ui::Toggle>(true))
    if (toggle->IsOn()) activate(toggle->gameObject().Name());
  // Runs last, so the HUD opens on the instruments whichever toggle was on.
  activate("none");
}

void HUDBotoes::clicked(std::string name) {
  // With no group or no toggle left on, the name gives way to "none".
  activate(group && group->AnyTogglesOn() ? std::move(name) : std::string("none"));
}

void HUDBotoes::activate(std::string toActivate) {
  const std::string name = Lower(std::move(toActivate));
  // Both panels go back first so the one shown before does not stay in front: "Camera" becomes
  // "camera", hides the instruments and raises painelCameras.
  for (const auto& panel : paineis)
    if (panel) panel->toBack();
  if (instruments) instruments->SetActive(name == "none");
  HUDPainel* front = name == "camera"    ? painelCameras.Get()
                     : name == "options" ? painelOptions.Get()
                                         : nullptr;
  if (front) front->toFront();
}

}  // namespace game
