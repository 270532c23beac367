/*
 * Flips the stored assist setting on a press and repaints the button to match. No copy of the
 * setting is kept here: Start and Clicked both end in Show, which reads it back from
 * AttitudeAssist.
 */
#include "game/flight/assist_toggle.h"

#include "engine/ui/image.h"
#include "game/flight/attitude_assist.h"
#include "toolkit/ui_bitmap_font.h"

namespace game {

RC_REGISTER_COMPONENT(AssistToggle);

namespace {
const engine::Color kOnColour{0.13f, 0.55f, 0.26f, 0.95f};
const engine::Color kOffColour{0.1f, 0.17f, 0.25f, 0.85f};
}  // namespace

void AssistToggle::Describe(engine::Fields& f) {
  f.Method("Clicked", &AssistToggle::Clicked);
}

void AssistToggle::Start() {
  Show();
}

void AssistToggle::Clicked() {
  AttitudeAssist::SetEnabled(!AttitudeAssist::Enabled());
  Show();
}

// Image and caption are each optional, and a missing one is skipped. Clicked must store the new
// setting before calling this, or the old state would be drawn.
void AssistToggle::Show() {
  const bool on = AttitudeAssist::Enabled();
  if (auto* image = GetComponent<engine::ui::Image>()) image->color = on ? kOnColour : kOffColour;
  if (auto* caption = GetComponentInChildren<toolkit::UIBitmapFont>(true))
    caption->SetText(on ? "ASSIST ON" : "ASSIST OFF");
}

}  // namespace game
