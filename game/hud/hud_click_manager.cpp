/*
 * Exposes the two handlers through Describe, while clickOutsideUI, being static and shared by the
 * process, is registered during static initialization.
 */
#include "game/hud/hud_click_manager.h"

namespace game {

RC_REGISTER_COMPONENT(HUDClickManager);

namespace {
const bool kRegistered [[maybe_unused]] =
    (engine::RegisterStaticField("HUDClickManager.clickOutsideUI", HUDClickManager::clickOutsideUI),
     true);
}  // namespace

void HUDClickManager::Describe(engine::Fields& f) {
  f.Method("clicked", &HUDClickManager::clicked);
  f.Method("parouClick", &HUDClickManager::parouClick);
}

}  // namespace game
