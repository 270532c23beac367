#pragma once
// The in-flight pause menu (on the HUD's "PauseMenu"). Showing it stops game time and audio and
// redraws the objective map; it offers two map zoom steps, the choice between the on-screen
// stick and tilt steering, resume, and the way back to the menu behind a confirmation.
#include <cstdint>

#include "engine/core/core.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace game {

class HudCanvasScript;
class MissionController;

class pausescript : public engine::Component {
  RC_COMPONENT(pausescript)
 public:
  engine::Ref<MissionController> missionController;
  engine::Ref<HudCanvasScript> hudCanvasScript;
  bool Initialized = false;
  engine::Ref<engine::ui::RectTransform> map;
  engine::Vector2 startsize{0, 0};
  std::int32_t ampliCount = 0;  // zoom step, 0 or 1
  engine::Ref<engine::ui::Image> minusbtn, plusbtn;
  engine::Ref<engine::GameObject> leavepanel;  // the leave-to-menu confirmation
  engine::Ref<engine::GameObject> controlChangePanel;
  bool controlEnabled = false;  // controlChangePanel is shown
  // The two control mode buttons; each has its outline as a child image named "Outline".
  engine::Ref<engine::ui::Image> joysticktext, accelerometertext;
  engine::Ref<engine::GameObject> glowjoy, glowphone;
  engine::Ref<engine::GameObject> manche;  // the on-screen stick group

  static constexpr float kZoom = 1.8f;  // map size at zoom step 1, times its start size

  void Describe(engine::Fields& f) override;

  void Init();
  void PlusMap();
  void MinusMap();
  void BackToMenu();
  void Yestomenu();
  void Notomenu();
  void ResumeGame();
  void ControlsActivatePanel();
  void JoystickEnabled();
  void AcceleromterEnabled();

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void Redraw();
};

// The HUD's pause button: a press on its object shows the pause menu.
class pausebutton : public engine::Component, public engine::ui::IPointerDownHandler {
  RC_COMPONENT(pausebutton)
 public:
  engine::Ref<engine::GameObject> PauseMenu;

  void Describe(engine::Fields& f) override { f.Field("PauseMenu", PauseMenu); }
  void OnPointerDown(const engine::ui::PointerEventData&) override;
};

}  // namespace game
