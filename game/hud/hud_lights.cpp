/*
 * Finds the light fixtures of the flown helicopter and switches one group of them per button. init
 * and ChangeRef both locate the group by name and store it in helicopterLights; clicked then walks
 * its direct children. With no helicopter or no such group the reference is null and presses do
 * nothing.
 */
#include "game/hud/hud_lights.h"

#include <charconv>

#include "game/flight/light_blinking.h"
#include "game/missions/mission_controller.h"

namespace game {

RC_REGISTER_COMPONENT(HUDLights);

namespace {

constexpr int kLandingLights = 1;
constexpr int kBeacons = 2;

bool Contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

void Toggle(LightBlinking& fixture) {
  // Navigation lights keep their state.
  const std::string& name = fixture.gameObject().Name();
  if (Contains(name, "RED_") || Contains(name, "GREEN_")) return;
  // A fixture in any state other than Blinking starts flashing, not just one that is off.
  fixture.blinkingType = fixture.blinkingType == LightBlinkingType::Blinking
                             ? LightBlinkingType::AlwaysOff
                             : LightBlinkingType::Blinking;
}

}  // namespace

engine::Transform* SearchDescendant(engine::Transform* root, std::string_view name) {
  if (!root) return nullptr;
  for (engine::Transform* child : root->Children()) {
    // A child is tested before its own subtree, and that subtree is searched before the next
    // sibling.
    if (child->gameObject().Name() == name) return child;
    if (engine::Transform* found = SearchDescendant(child, name)) return found;
  }
  return nullptr;
}

void HUDLights::Describe(engine::Fields& f) {
  f.Field("helicopterLights", helicopterLights);
  f.Field("missionController", missionController);
  f.Method("ChangeRef", &HUDLights::ChangeRef);
  f.Method("clicked", &HUDLights::clicked);
}

void HUDLights::init() {
  missionController = engine::FindObjectOfType<MissionController>();
  engine::GameObject* heli =
      missionController ? missionController->HelicopterInGame.Get() : nullptr;
  ChangeRef(heli ? &heli->transform() : nullptr);
}

void HUDLights::ChangeRef(engine::Transform* helicopter) {
  helicopterLights = SearchDescendant(helicopter, kLightsGroup);
}

void HUDLights::clicked(std::string light) {
  int which = 0;
  const char* end = light.data() + light.size();
  const auto [rest, error] = std::from_chars(light.data(), end, which);
  // The whole text must be a number: "1x" stops early and an empty text fails, so both are logged.
  // "3" parses and is dropped silently below.
  if (error != std::errc() || rest != end) {
    engine::Log::Warning("HUDLights: \"" + light + "\" names no light button");
    return;
  }
  if (which != kLandingLights && which != kBeacons) return;
  if (!helicopterLights) return;
  for (engine::Transform* child : helicopterLights->Children()) {
    auto* fixture = child->gameObject().GetComponent<LightBlinking>();
    if (!fixture) continue;
    const bool landing = Contains(child->gameObject().Name(), "_LANDING_");
    // Button 2 reaches every fixture without _LANDING_ in its name, so Toggle itself has to filter
    // out the navigation lights.
    if (landing == (which == kLandingLights)) Toggle(*fixture);
    fixture->StartLight();
  }
}

}  // namespace game
