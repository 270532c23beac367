/*
 * Draws the throttle lever from the slider and runs the two first-flight hints, all on repeating
 * timers instead of a per-frame update. findAircraft, run at Start, records the bar's rest pose
 * and starts the timers. updateThrottle redraws the lever and watches for the first push, which
 * ends the hand hint and, under tilt control, starts Tuto2. Tuto2 stores the tutorial flag once it
 * sees a flight input, and findAircraft then skips the hints on later starts.
 */
#include "game/hud/hud_throttle.h"

#include <cmath>

#include "engine/prefs/prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/flight/chopper_controller.h"
#include "game/flight/device_info.h"
#include "game/hud/hud_engine.h"
#include "game/missions/mission_controller.h"
#include "game/state/pref_keys.h"

namespace game {

RC_REGISTER_COMPONENT(HUDThrottle);

void HUDThrottle::Describe(engine::Fields& f) {
  f.Field("slider", slider);
  f.Field("throttleBkg", throttleBkg);
  f.Field("lever", lever);
  f.Field("barLever1", barLever1);
  f.Field("throttle1", throttle1);
  f.Field("lever1", lever1);
  f.Field("leverFirstPosition", leverFirstPosition);
  f.Field("leverFirstScale", leverFirstScale);
  f.Field("desloc", desloc);
  f.Field("engineHud", engineHud);
  f.Field("chopperController", chopperController);
  f.Field("missionController", missionController);
  f.Field("PhantonTutorial", PhantonTutorial);
  f.Field("GyroTuto", GyroTuto);
  f.Field("execute", execute);
  f.Field("onetime", onetime);
  f.Field("stateanim", stateanim);
  f.Field("ispc", ispc);
  f.Method("findAircraft", &HUDThrottle::findAircraft);
  f.Method("updateThrottle", &HUDThrottle::updateThrottle);
  f.Method("TutorialFirst", &HUDThrottle::TutorialFirst);
  f.Method("Tuto2", &HUDThrottle::Tuto2);
}

// Tuto2 reads the flight inputs through this reference, so the tilt hint watches the new
// helicopter from its next call. With null, Tuto2 returns before its input check.
void HUDThrottle::ChangeRef(ChopperController* chopper) {
  chopperController = chopper;
}

void HUDThrottle::findAircraft() {
  missionController = engine::FindObjectOfType<MissionController>();
  engine::GameObject* heli =
      missionController ? missionController->HelicopterInGame.Get() : nullptr;
  chopperController = heli ? heli->GetComponent<ChopperController>() : nullptr;
  engineHud = engine::FindObjectOfType<HUDEngine>(true);
  // A desktop build has no tilt to show.
  if (!DeviceInfo::IsMobile()) ispc = true;

  // Read before updateThrottle first runs, because that call overwrites the bar's scale and these
  // values are the base it scales from.
  if (barLever1) {
    leverFirstPosition = barLever1->transform().LocalPosition();
    leverFirstScale = barLever1->transform().LocalScale();
  }
  if (throttleBkg && !throttle1.empty()) throttleBkg->SetSprite(throttle1);
  if (lever && !lever1.empty()) lever->SetSprite(lever1);

  // Drops every timer of this component, so calling findAircraft again does not stack a second
  // set.
  CancelInvoke();
  InvokeRepeating("updateThrottle", 0.1f, 0.1f);
  if (engine::Prefs::GetInt(PrefKeys::kTutorialOk, 0) == 0) {
    InvokeRepeating("TutorialFirst", 0.5f, 2.5f);
  } else {
    // Marking the hand hint as over also keeps updateThrottle from starting the tilt hint.
    onetime = true;
    if (PhantonTutorial) PhantonTutorial->SetActive(false);
    if (GyroTuto) GyroTuto->SetActive(false);
  }
}

void HUDThrottle::updateThrottle() {
  if (leverFirstPosition == engine::Vector3{0, 0, 0}) return;
  const float v = slider ? slider->Value() : 0;
  if (lever) {
    engine::Transform& knob = lever->transform();
    // The knob goes from full size at v = 0 through 0.85 at v = 0.5 to 0.7 at v = 1.
    knob.SetLocalScale({1 - 0.3f * v, 1 - 0.3f * v, knob.LocalScale().z});
  }
  if (barLever1) {
    engine::Transform& bar = barLever1->transform();
    if (auto* rect = barLever1->GetComponent<engine::ui::RectTransform>()) {
      rect->AdoptTransformMove();  // keep any move made since the last layout
      rect->SetAnchoredPosition({leverFirstPosition.x, rect->anchoredPosition.y});
    }
    // With a rest scale of (1, 1), v = 0.25 gives 1.225 wide and 0.25 high; at v = 1 the bar is
    // back at its rest scale, and at v = 0 it is flat.
    bar.SetLocalScale(
        {leverFirstScale.x + (1 - v) * 0.3f, leverFirstScale.y * v, bar.LocalScale().z});
  }
  if (!engineHud) engineHud = engine::FindObjectOfType<HUDEngine>(true);

  if (v > 0.1f && !onetime) {
    CancelInvoke("TutorialFirst");
    onetime = true;
    if (PhantonTutorial) PhantonTutorial->SetActive(false);
    if (engine::Prefs::GetInt(PrefKeys::kControl, 0) == 0) {
      if (GyroTuto) GyroTuto->SetActive(true);
      InvokeRepeating("Tuto2", 0.5f, 2);
    }
  }
}

void HUDThrottle::TutorialFirst() {
  if (!PhantonTutorial) return;
  engine::Transform& hand = PhantonTutorial->transform();
  // Every sweep but the first starts by putting the hand back down. This relies on the 2 s sweep
  // ending before the next call 2.5 s later: from y = 100 the hand reaches 460, and 460 - 360 is
  // the start again.
  if (execute) {
    engine::Vector3 p = hand.LocalPosition();
    hand.SetLocalPosition({p.x, p.y - kHandTravel, p.z});
  }
  engine::Tween::MoveLocalY(hand, hand.LocalPosition().y + kHandTravel, kHandSeconds)
      .SetEase(engine::Ease::Linear);
  execute = true;
}

void HUDThrottle::Tuto2() {
  // The sign alternates, first +15 and then -15, and each 1.5 s swing ends before the next call at
  // 2 s.
  if (!ispc && GyroTuto) {
    engine::Tween::RotateZ(GyroTuto, stateanim ? -kTiltAngle : kTiltAngle, kTiltSeconds)
        .SetEase(engine::Ease::Linear);
    stateanim = !stateanim;
  }
  const ChopperController* c = chopperController.Get();
  if (!c) return;
  auto seen = [](float input) { return input > kInputSeen || input < -kInputSeen; };
  if (seen(c->yawInput) || seen(c->rollInput) || seen(c->pitchInput)) {
    if (GyroTuto) GyroTuto->SetActive(false);
    engine::Prefs::SetInt(PrefKeys::kTutorialOk, 1);
    CancelInvoke("Tuto2");
  }
}

}  // namespace game
