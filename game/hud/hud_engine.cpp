/*
 * Runs the engine panel from two clocks: Update moves the gauge and the held fuel buttons every
 * frame, while a repeating spendFuel burns fuel on its own period. Burning, transferring and
 * dumping all end in updateFuelQtde, which clamps the tanks, draws the bars and triggers the
 * shutdown when both are empty. The starter flag drives the gauge, and the gauge in turn switches
 * the engine on. init must run first, because it finds the helicopter, fills the one engine slot
 * and starts the burn timer.
 */
#include "game/hud/hud_engine.h"

#include <cmath>

#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "game/flight/chopper_controller.h"
#include "game/hud/hud_widgets.h"
#include "game/missions/mission_controller.h"

namespace game {

RC_REGISTER_COMPONENT(HUDEngine);

namespace {

constexpr float kTankFull = 100;
constexpr float kBalanceScale = 0.2f / 100;  // yaw bias per percent of difference
constexpr float kRed = 160, kGreen = 120;

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Gives null both for an empty list and for an unset first entry, so callers need a single test.
template <class T>
T* First(const std::vector<engine::Ref<T>>& list) {
  return list.empty() ? nullptr : list.front().Get();
}

void SetImageEnabled(const std::vector<engine::Ref<engine::ui::Image>>& list, bool enabled) {
  if (engine::ui::Image* image = First(list)) image->SetEnabled(enabled);
}

}  // namespace

// Works out one tick without changing the tanks. With c = 0.2, tanks of 50 and 50 give 0.2 each,
// while 50 and 0.1 give 0.4 from the left and nothing from the right.
FuelDraw FuelBurn(float left, float right, float c) {
  FuelDraw d;
  d.left = left >= c ? c : 0;
  d.right = right >= c ? c : 0;
  // A tank that cannot give its share leaves the whole load to the other.
  if (d.right == 0) d.left = 2 * c;
  // Runs after the left share may have been doubled. If neither tank can give c, left holds 2c
  // here and right stays 0; the near-empty test below then clears left, so nothing is drawn.
  if (d.left == 0) d.right = 2 * c;
  // A tank close to empty stops feeding (both tests read the contents before this tick).
  if (std::fabs(left - c) < 2 * c) d.left = 0;
  if (std::fabs(right - c) < 2 * c) d.right = 0;
  return d;
}

engine::Color GaugeColour(float rpm) {
  if (rpm >= kRed) return {1, 0, 0, 1};
  if (rpm <= kGreen) return {0, 1, 0, 1};
  return {1, 0.5f, 0, 1};
}

std::string PowerLabel(float rpm) {
  const float percent = rpm * 100 / HUDEngine::kFullGauge;
  return std::to_string(static_cast<long>(std::trunc(percent < 0 ? 0 : percent)));
}

void HUDEngine::Describe(engine::Fields& f) {
  f.Field("barLeft", barLeft);
  f.Field("barRight", barRight);
  f.Field("switchButton", switchButton);
  f.Field("engineOffSound", engineOffSound);
  f.Field("onIsPressed", onIsPressed);
  f.Field("outIsPressed", outIsPressed);
  f.Field("qtdeLeft", qtdeLeft);
  f.Field("qtdeRight", qtdeRight);
  f.Field("speed", speed);
  f.Field("state", state);
  f.Field("imgRPM", imgRPM);
  f.Field("imgRPMBackground", imgRPMBackground);
  f.Field("imgSwitchOn", imgSwitchOn);
  f.Field("imgSwitchOff", imgSwitchOff);
  f.Field("labelPower", labelPower);
  f.Field("rpmEngines", rpmEngines);
  f.Field("engineOn", engineOn);
  f.Field("starterStatus", starterStatus);
  f.Field("chopperController", chopperController);
  f.Field("missionController", missionController);
  f.Field("engineRPMComponent", engineRPMComponent);
  f.Field("switchComponent", switchComponent);
  f.Field("horizontalGroupRPM", horizontalGroupRPM);
  f.Field("horizontalGroupSwitch", horizontalGroupSwitch);
  f.Field("canTurnOffForever", canTurnOffForever);
  f.Method("spendFuel", &HUDEngine::spendFuel);
  f.Method("updateFuelQtde", &HUDEngine::updateFuelQtde);
  f.Method("starterPressed", &HUDEngine::starterPressed);
  f.Method("setStarterStatus", &HUDEngine::setStarterStatus);
  f.Method("turnOffEngineEternal", &HUDEngine::turnOffEngineEternal);
  f.Method("onPressed", &HUDEngine::onPressed);
  f.Method("outPressed", &HUDEngine::outPressed);
  f.Method("switchLeft", &HUDEngine::switchLeft);
  f.Method("switchRight", &HUDEngine::switchRight);
  f.Method("enginePressed", &HUDEngine::enginePressed);
}

void HUDEngine::init() {
  state = STATE_TO_CENTER;
  // Rebuilt from scratch so that a second init does not append duplicates. A missing gauge still
  // adds a null entry, which keeps the indices in step with imgRPM.
  imgRPMBackground.clear();
  for (const auto& gauge : imgRPM)
    imgRPMBackground.emplace_back(gauge ? gauge->GetComponent<engine::ui::Image>() : nullptr);
  missionController = engine::FindObjectOfType<MissionController>();
  engine::GameObject* heli =
      missionController ? missionController->HelicopterInGame.Get() : nullptr;
  chopperController = heli ? heli->GetComponent<ChopperController>() : nullptr;

  // One engine, starter on. A full gauge would switch the engine on at the first frame and cut
  // the staged start short, so a helicopter not yet running begins at an empty gauge that
  // climbs with the start-up.
  const bool running = chopperController && chopperController->engineRunning;
  rpmEngines = {running ? kFullGauge : 0.0f};
  engineOn = {running};
  starterStatus = {true};
  if (!engineRPMComponent.empty()) Show(engineRPMComponent.front(), true);
  if (!switchComponent.empty()) Show(switchComponent.front(), true);
  if (horizontalGroupRPM) horizontalGroupRPM->SetSpacing(0);
  if (horizontalGroupSwitch) horizontalGroupSwitch->SetSpacing(15);
  // Passes the reference just found back through ChangeRef so that the helicopter also receives
  // the engine-off clip.
  ChangeRef(chopperController.Get());

  // Cancelling first keeps a single timer when init runs again; two would burn fuel at double
  // rate.
  CancelInvoke("spendFuel");
  InvokeRepeating("spendFuel", kBurnPeriod, kBurnPeriod);
}

void HUDEngine::ChangeRef(ChopperController* chopper) {
  chopperController = chopper;
  if (chopper && !engineOffSound.empty()) chopper->EngineOffSound = engineOffSound;
}

void HUDEngine::spendFuel() {
  const float c = speed * (chopperController ? chopperController->motorInput : 0);
  const FuelDraw draw = FuelBurn(qtdeLeft, qtdeRight, c);
  qtdeLeft -= draw.left;
  qtdeRight -= draw.right;
  // Positive when the left tank is fuller: 100 against 50 gives 50 x 0.002 = 0.1.
  if (chopperController) chopperController->yawFuelBalance = (qtdeLeft - qtdeRight) * kBalanceScale;
  updateFuelQtde();
}

void HUDEngine::updateFuelQtde() {
  // Clamping comes before the bars and the empty test. A transfer step can take a tank slightly
  // below zero, and the clamp brings it to exactly 0, which the equality test relies on.
  qtdeLeft = engine::Math::Clamp(qtdeLeft, 0.0f, kTankFull);
  qtdeRight = engine::Math::Clamp(qtdeRight, 0.0f, kTankFull);
  if (barLeft) barLeft->SetLocalScale({qtdeLeft / kTankFull, 1, 1});
  if (barRight) barRight->SetLocalScale({qtdeRight / kTankFull, 1, 1});
  if (qtdeLeft == 0 && qtdeRight == 0) turnOffEngineEternal();
}

void HUDEngine::turnOffEngineEternal() {
  // The tanks stay at 0 after running dry and each later burn tick comes here again, so this latch
  // lets the shutdown run once. UpdateGauge sets it again when the starter is on and the gauge
  // reaches kEngineOnAt.
  if (!canTurnOffForever) return;
  canTurnOffForever = false;
  if (chopperController) chopperController->engineStatus(false);
  setStarterStatus(false);
}

void HUDEngine::setStarterStatus(bool status) {
  // Slot 0 is indexed below, so both lists must have an entry even if the data left them empty.
  if (starterStatus.empty()) starterStatus.push_back(status);
  if (engineOn.empty()) engineOn.push_back(false);
  starterStatus[0] = status;
  SetImageEnabled(imgSwitchOn, status);
  SetImageEnabled(imgSwitchOff, !status);
  // Cleared for either status, because the gauge decides when the engine is on. If the starter
  // returns while the gauge is still at 150, the next UpdateGauge reaches 150.5 and sets this at
  // once.
  engineOn[0] = false;
  if (chopperController) {
    if (status)
      chopperController->SoundsInit();
    else
      chopperController->engineStatus(false);
  }
  if (!labelPower.empty()) Show(labelPower.front(), status);
}

void HUDEngine::starterPressed(int indice) {
  // The index comes from the button binding, so it is checked before use; after init there is one
  // slot and only 0 passes.
  if (indice < 0 || indice >= static_cast<int>(starterStatus.size())) {
    engine::Log::Warning("HUDEngine: no engine slot " + std::to_string(indice));
    return;
  }
  setStarterStatus(!starterStatus[indice]);
}

// Moves the selector one notch, so going from right to left takes two presses; at the left end the
// state stays put.
void HUDEngine::switchLeft() {
  if (state == STATE_TO_RIGHT)
    state = STATE_TO_CENTER;
  else if (state == STATE_TO_CENTER)
    state = STATE_TO_LEFT;
  TurnKnob();
}

void HUDEngine::switchRight() {
  if (state == STATE_TO_LEFT)
    state = STATE_TO_CENTER;
  else if (state == STATE_TO_CENTER)
    state = STATE_TO_RIGHT;
  TurnKnob();
}

void HUDEngine::TurnKnob() {
  if (!switchButton) return;
  const float angle = state == STATE_TO_LEFT    ? kKnobAngle
                      : state == STATE_TO_RIGHT ? -kKnobAngle
                                                : 0;
  switchButton->SetLocalRotation(engine::Quat::Euler(0, 0, angle));
}

void HUDEngine::Update() {
  // The gauge goes before the fuel buttons, so a shutdown caused by dumping the last fuel has the
  // final word in this frame.
  UpdateGauge();
  if (onIsPressed) Transfer();
  if (outIsPressed) Dump();
}

void HUDEngine::UpdateGauge() {
  if (rpmEngines.empty() || starterStatus.empty() || engineOn.empty()) return;
  float& rpm = rpmEngines[0];
  if (starterStatus[0]) {
    if (chopperController) chopperController->engineStarterPressed(true);
    // At the top the gauge alternates between 180 and 180.5.
    rpm = rpm > kFullGauge ? kFullGauge : rpm + kGaugeStep;
    // From an empty gauge this takes 280 frames at 0.5 each. The call then repeats every frame
    // while the starter stays on.
    if (rpm >= kEngineOnAt) {
      engineOn[0] = true;
      if (chopperController) chopperController->engineStatus(true);
      canTurnOffForever = true;
    }
  } else {
    if (chopperController) chopperController->engineStarterPressed(false);
    // Steps of 0.5 are exact in binary, so a gauge that began at 0 or 180 comes down to exactly 0
    // and stops.
    if (rpm > 0) rpm -= kGaugeStep;
  }
  const engine::Color colour = GaugeColour(rpm);
  if (engine::ui::Image* fill = First(imgRPMBackground)) {
    fill->SetFillAmount(rpm / 360);
    fill->color = colour;
  }
  if (engine::GameObject* label = First(labelPower)) {
    SetHudText(label, PowerLabel(rpm));
    SetHudTextColour(label, colour);
  }
}

void HUDEngine::Transfer() {
  switch (state) {
    case STATE_TO_LEFT:
      // The receiving tank must have room for a whole step, otherwise the clamp at 100 would throw
      // away fuel already taken from the other.
      if (qtdeRight > 0 && qtdeLeft + speed < 100) qtdeRight -= speed, qtdeLeft += speed;
      break;
    case STATE_TO_RIGHT:
      if (qtdeLeft > 0 && qtdeRight + speed < 100) qtdeLeft -= speed, qtdeRight += speed;
      break;
    default:
      if (qtdeLeft < qtdeRight)
        qtdeLeft += speed, qtdeRight -= speed;
      else if (qtdeRight < qtdeLeft)
        qtdeRight += speed, qtdeLeft -= speed;
      break;
  }
  updateFuelQtde();
}

void HUDEngine::Dump() {
  // Each test excludes only the opposite side, so at the centre both lines run and both tanks
  // drain.
  if (state != STATE_TO_RIGHT) qtdeLeft = std::fmax(qtdeLeft - speed, 0.0f);
  if (state != STATE_TO_LEFT) qtdeRight = std::fmax(qtdeRight - speed, 0.0f);
  updateFuelQtde();
}

}  // namespace game
