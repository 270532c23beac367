#include "game/flight/desktop_throttle.h"

#include "engine/input/input.h"
#include "engine/ui/slider.h"
#include "game/flight/throttle_controller.h"
#include "game/hud/hud_widgets.h"
#include "game/missions/mission_controller.h"

namespace game {

RC_REGISTER_COMPONENT(DesktopThrottle);

void DesktopThrottle::Update() {
  float axis = engine::Input::GetAxisRaw("Throttle");
  if (axis == 0) return;
  // Only the helicopter being flown answers: every helicopter's relay knows the HUD slider.
  if (!missions_) missions_ = engine::FindObjectOfType<MissionController>();
  if (!missions_ || missions_->HelicopterInGame.Get() != &transform().Root().gameObject()) return;
  auto* relay = GetComponent<ThrottleController>();
  engine::GameObject* sliderObject = relay ? relay->slider.Get() : nullptr;
  if (!sliderObject) return;
  // Real time: the throttle is a control, it answers while the game runs at any speed.
  float step = axis * unitsPerSecond * engine::Time::UnscaledDeltaTime();
  if (auto* widget = sliderObject->GetComponent<engine::ui::Slider>()) {
    widget->SetValue(engine::Math::Clamp01(widget->Value() + step));
  } else if (auto* standIn = sliderObject->GetComponent<HudSlider>()) {
    standIn->value = engine::Math::Clamp01(standIn->value + step);
  }
}

}  // namespace game
