/*
 * Makes the press flag reachable by name: a namespace-scope initializer registers the static,
 * since Describe lists only the method clicked.
 */
#include "game/hud/hud_click_area.h"

namespace game {

RC_REGISTER_COMPONENT(HUDClickArea);

namespace {
const bool kRegistered [[maybe_unused]] =
    (engine::RegisterStaticField("HUDClickArea.clickOnGui", HUDClickArea::clickOnGui), true);
}  // namespace

void HUDClickArea::Describe(engine::Fields& f) {
  f.Method("clicked", &HUDClickArea::clicked);
}

void HUDClickArea::Update() {
  engine::Log::Info(clickOnGui ? "True" : "False");
}

}  // namespace game
