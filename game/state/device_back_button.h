#pragma once
// The back key (Escape on a keyboard; B or Start on a pad; a phone's back key). In the menu it
// closes the weather panel, then the settings panel, else toggles the quit confirmation. In
// flight it closes the mission message, else opens the pause menu, else closes the leave
// confirmation or the control panel inside it, else resumes.
#include "engine/core/core.h"

namespace game {

class HudCanvasScript;
class MissionController;

class DeviceBackButton : public engine::Component {
  RC_COMPONENT(DeviceBackButton)
 public:
  engine::Ref<engine::GameObject> ConfigPanel;
  engine::Ref<engine::GameObject> TimeAndWeatherPanel;
  engine::Ref<engine::GameObject> CloseGameScreen;
  engine::Ref<engine::GameObject> DescriptionMenu;  // the mission message canvas
  engine::Ref<MissionController> missionController;
  engine::Ref<HudCanvasScript> hudCanvasScript;

  void Describe(engine::Fields& f) override;
  void performAcition();

 protected:
  void Update() override;

 private:
  void InMenu();
  void InFlight();
};

}  // namespace game
