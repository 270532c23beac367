#pragma once
// The mission message panel's link to its text: the bitmap-font text the controller writes the
// description, the stage-clear message and the congratulation into.
#include "engine/core/core.h"
#include "toolkit/ui_bitmap_font.h"

namespace game {

class MissionCanvasController : public engine::Component {
  RC_COMPONENT(MissionCanvasController)
 public:
  engine::Ref<toolkit::UIBitmapFont> MissionDescription;

  void Describe(engine::Fields& f) override { f.Field("MissionDescription", MissionDescription); }
};

}  // namespace game

namespace game {

class MissionController;

// The controls of the mission panels are bound to this relay on the panel, which passes each
// press to the scene's mission controller (panels are templates and cannot name scene objects).
class MissionPanelRelay : public engine::Component {
  RC_COMPONENT(MissionPanelRelay)
 public:
  engine::Ref<MissionController> missionController;

  void Describe(engine::Fields& f) override;
  void OnlyDisableMisionCanvas();
  void onButtonWatchVideo();
  void onButtonGameOver();

 private:
  MissionController* Missions();
};

}  // namespace game
