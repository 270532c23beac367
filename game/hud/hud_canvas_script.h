#pragma once
// The in-flight HUD's controller, one per flight. MissionController makes the HUD from its
// template when a flight starts and sets `missionController` right away; the HUD then
//
// - seats the pilot: from 0.1 s after it starts it asks the pilot to board every 0.1 s until he
//   sits in the helicopter, and swaps the get-in button for the get-out one;
// - answers the buttons: get in and out, automatic landing, hide panels, pause, the water drop
//   (and the empty-tank blink), the rope, missiles and the laser from the alternating pivots,
//   the water pipe;
// - draws the pause menu's objective map when asked (it does not follow the flight between);
// - holds the widgets the flight controller and the missions drive (instruments, bars, texts)
//   and the HUD scripts of the engine, throttle, lights and rudder.
//
// While the HUD is enabled the advert banner is shown; it is hidden when the HUD goes away or
// the pause menu opens.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/core.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace game {

class HUDControl;
class HUDEngine;
class HUDLights;
class HUDThrottle;
class MissionController;
class PlayerInteraction;

class HudCanvasScript : public engine::Component {
  RC_COMPONENT(HudCanvasScript)
 public:
  engine::Ref<MissionController> missionController;  // set by MissionController
  engine::Ref<PlayerInteraction> playerInteraction;  // the pilot, taken at start
  engine::Ref<engine::Component> Pausesc;         // the pause menu's script, found on the first map
  engine::Ref<engine::GameObject> cameraminimap;  // the object of the corner mini-map's script
  engine::Ref<HUDEngine> hudEngine;
  engine::Ref<HUDThrottle> hudThrottle;
  engine::Ref<HUDLights> hudLights;
  engine::Ref<HUDControl> hudControl;
  engine::Ref<engine::GameObject> particleWater;              // template of the water drop
  engine::Ref<engine::GameObject> missilObject, laserObject;  // projectile templates
  engine::Ref<engine::GameObject> SliderThrottle;             // the throttle slider
  engine::Ref<engine::GameObject> distanceSlider;             // distance-to-objective bar
  engine::Ref<engine::GameObject> objetivoSlider;             // the objective icon at its end
  // Mission progress bars, shown and fed by the missions.
  engine::Ref<engine::GameObject> sliderFollow, sliderTimeToComplete, sliderFireToComplete,
      sliderWaterCharge, sliderParachute, sliderBoatsSaved;
  engine::Ref<engine::GameObject> waterCharge;  // the water tank bar of the fire missions
  engine::Ref<engine::GameObject> btnEnableWaterPipe, btnWaterpipe, btnEject, btnLaser,
      autoLandingBtn;
  // [0] get in (shown on foot), [1] get out (shown seated).
  std::vector<engine::Ref<engine::GameObject>> EnterExitButton;
  engine::Ref<engine::ui::Image> btnHidePanel;
  // Pictures of that button: [0] while the panels show, [1] while they are hidden.
  std::vector<std::string> HideShowPanelsSprite;
  engine::Ref<engine::GameObject> instruments;
  engine::Ref<engine::GameObject> bottom;
  engine::Ref<engine::GameObject> altitudeText, heliVelocityTextKMH, heliVelocityTextMPH;
  engine::Ref<engine::Transform> altitudeSpeedArrow;  // long altimeter needle
  engine::Ref<engine::Transform> altsmallArrow;       // short altimeter needle
  engine::Ref<engine::Transform> speedArrownew;       // airspeed needle
  engine::Ref<engine::Transform> verticalSpeedArrow;
  engine::Ref<engine::Transform> AngularInst;  // attitude indicator: rolls, and slides with pitch
  engine::Ref<engine::GameObject> map;         // the corner mini-map
  engine::Ref<engine::GameObject> mapPoint;    // its objective marker
  // The pause menu's objective map: objective, helicopter and the line between them.
  engine::Ref<engine::ui::RectTransform> mapwaypoint, maphelicopter, lineAtoB;
  float x = 0, y = 0;  // the pause map's scale, canvas units per metre
  engine::Ref<engine::GameObject> PauseMenu;
  engine::Ref<engine::GameObject> textVip, recScreen, Thunder, Manche;
  engine::Ref<engine::GameObject> rope;  // the rope button, shown with the rope
  bool shouldCalibrate = true;  // the tilt calibration after the first message is still owed
  std::int32_t intShoot = 0;    // projectiles fired; the parity picks the pivot
  bool haveropeinthismode = false;
  bool onetime = false;
  bool SavedInstrumentsState = false;
  bool SavedBottom = false;

  static constexpr float kSeatingPeriod = 0.1f;  // s between boarding attempts at start
  static constexpr float kLandingPeriod = 0.05f;
  static constexpr float kLandingRate = 10;        // of the frame time, the glide's lerp factor
  static constexpr float kLandingArrival = 0.1f;   // m from the marker at which the glide ends
  static constexpr float kWaterDropHeight = 8;     // m above the helicopter
  static constexpr float kBlink = 0.15f;           // s of each empty-tank blink phase
  static constexpr float kProjectileRoll = 15;     // degrees about the projectile's forward axis
  static constexpr float kMapScale = 0.64161706f;  // canvas units per metre, zoom step 0
  static constexpr float kMapScaleZoomed = 1.1549107f;  // zoom step 1
  static constexpr float kMapLineWidth = 35;

  // The scale of the pause map at a zoom step of the pause menu.
  static float MapScale(int ampliCount) { return ampliCount == 0 ? kMapScale : kMapScaleZoomed; }

  void PauseEnable();
  void HidePanels();
  void Atualizarscalemap();
  void EnterAndExitVehicle();
  void EnterOnStart();
  void AutoLanding();
  void Landing();
  void ejectWater();
  engine::Coroutine OutofAmmo();
  // Shows (true) or hides the flown helicopter's rope and the rope button.
  void ejectRope(bool state);
  void ejectMissil();
  void ejectLaser();
  void WaterPipe();
  // The get-in button on foot, the get-out button seated.
  void ShowEnterExit(bool seated);

  void Describe(engine::Fields& f) override;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::GameObject* Helicopter() const;
  // Stops the landing glide and hands the helicopter's body back to the physics.
  void EndLanding(engine::GameObject* heli);
  void Fire(const engine::Ref<engine::GameObject>& projectile);
  engine::Component* PauseScript();
};

}  // namespace game
