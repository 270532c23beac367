#pragma once
// The camera panel: one toggle per flight view of the camera rig, labelled with the view's name
// in upper case and its number. The camera switcher calls initHudCameras when it starts, which
// labels the toggles and makes the first selection; a click on a toggle selects its view. The
// toggles' change events come in pairs (one off, one on), so a click is taken once and the
// next is ignored for 0.1 s.
#include <vector>

#include "game/hud/hud_script.h"

namespace engine::ui {
class RectTransform;
class Toggle;
class ToggleGroup;
}  // namespace engine::ui

namespace game {

class CameraManager;

class HUDCamera final : public HUDScript {
  RC_COMPONENT(HUDCamera)
 public:
  engine::Ref<engine::ui::ToggleGroup> group;  // among its children
  engine::Ref<CameraManager> cameraManager;    // the rig's switcher, found when needed
  std::vector<engine::Ref<engine::ui::RectTransform>> lstCameras;  // one per toggle
  bool ignoreSecondClick = false;

  static constexpr float kClickGap = 0.1f;  // s during which a second click is ignored

  void init() override;
  void initHudCameras();
  // Bound to the change of every camera toggle.
  void clicked();
  void enableNextClick() { ignoreSecondClick = false; }
  // Lights the toggle of view `index` without selecting it again (the C key chose it).
  void ShowSelected(int index);

  // The index in lstCameras whose object is named like the toggle (any case); 0 for none.
  int IndexOf(const engine::ui::Toggle& toggle) const;

  void Describe(engine::Fields& f) override;

 private:
  CameraManager* Switcher();
  engine::ui::ToggleGroup* Group();
};

}  // namespace game
