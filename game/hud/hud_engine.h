#pragma once
// The engine panel: the starter switch, the power gauge and the two fuel tanks.
//
// Fuel: a left and a right tank in percent (0..100), full at every flight. Every 1.5 s of game
// time each tank feeding the engine burns c = speed x motorInput; a tank that cannot give c
// leaves the whole 2c to the other, and a tank within 2c of c (below 3c) stops feeding, so
// burning alone never empties one. The difference between the tanks pulls the helicopter's yaw
// (yawFuelBalance, -0.2..0.2). Held, the transfer button moves fuel toward the tank the selector
// points at (toward the lower one at the centre) and the dump button drains the selected tank
// (both at the centre), each by `speed` per frame. The first time both tanks read exactly 0 the
// engine is shut down and the starter switched off.
//
// Starter and gauge: the gauge (0..180.5, 180 = 100 % power) climbs 0.5 per frame while the
// starter is on and falls 0.5 per frame while it is off; switching the starter off stops the
// engine at once, and with the starter on the engine comes on at 140. The gauge fill is
// rpm / 360 of a full turn, so full power fills half the dial.
#include <cstdint>
#include <string>
#include <vector>

#include "game/hud/hud_script.h"

namespace engine::ui {
class Image;
class HorizontalLayoutGroup;
}  // namespace engine::ui

namespace game {

class ChopperController;
class MissionController;

// What one burn tick takes from each tank (see above).
struct FuelDraw {
  float left = 0;
  float right = 0;
};
FuelDraw FuelBurn(float left, float right, float consumption);
// Gauge colour: red from 160, green up to 120, orange between.
engine::Color GaugeColour(float rpm);
// The power read-out: the whole percent of 180, no sign or unit ("100" at 180, "77" at 140).
std::string PowerLabel(float rpm);

class HUDEngine final : public HUDScript {
  RC_COMPONENT(HUDEngine)
 public:
  static constexpr std::int32_t STATE_TO_LEFT = -1;
  static constexpr std::int32_t STATE_TO_RIGHT = 1;
  static constexpr std::int32_t STATE_TO_CENTER = 0;
  static constexpr float kFullGauge = 180;
  static constexpr float kEngineOnAt = 140;
  static constexpr float kGaugeStep = 0.5f;   // per frame
  static constexpr float kBurnPeriod = 1.5f;  // s of game time
  static constexpr float kKnobAngle = 35;     // degrees of the selector knob off centre

  engine::Ref<engine::Transform> barLeft, barRight;  // horizontal scale = content / 100
  engine::Ref<engine::Transform> switchButton;       // the selector knob
  std::string engineOffSound;                        // clip handed to the helicopter
  bool onIsPressed = false;                          // transfer held
  bool outIsPressed = false;                         // dump held
  float qtdeLeft = 100, qtdeRight = 100;
  float speed = 0.2f;
  std::int32_t state = STATE_TO_CENTER;
  std::vector<engine::Ref<engine::GameObject>> imgRPM;           // the gauge of each engine slot
  std::vector<engine::Ref<engine::ui::Image>> imgRPMBackground;  // their fills, built by init
  std::vector<engine::Ref<engine::ui::Image>> imgSwitchOn, imgSwitchOff;
  std::vector<engine::Ref<engine::GameObject>> labelPower;  // power read-out of each slot
  std::vector<float> rpmEngines{kFullGauge};
  std::vector<bool> engineOn{true};
  std::vector<bool> starterStatus{true};
  engine::Ref<ChopperController> chopperController;
  engine::Ref<MissionController> missionController;
  std::vector<engine::Ref<engine::GameObject>> engineRPMComponent, switchComponent;
  engine::Ref<engine::ui::HorizontalLayoutGroup> horizontalGroupRPM, horizontalGroupSwitch;
  bool canTurnOffForever = true;

  void init() override;
  void spendFuel();
  void updateFuelQtde();
  // Bound to the starter switch of engine slot `indice` (0).
  void starterPressed(int indice);
  void setStarterStatus(bool status);
  void turnOffEngineEternal();
  // Press (true) and release (false) of the transfer and the dump buttons.
  void onPressed(bool pressed) { onIsPressed = pressed; }
  void outPressed(bool pressed) { outIsPressed = pressed; }
  void switchLeft();
  void switchRight();
  // The pilot boarded another helicopter.
  void ChangeRef(ChopperController* chopper);
  // Bound to a button of cockpits with several engines; nothing to do with one.
  void enginePressed(int) {}

  void Describe(engine::Fields& f) override;

 protected:
  void Update() override;

 private:
  void UpdateGauge();
  void Transfer();
  void Dump();
  void TurnKnob();
};

}  // namespace game
