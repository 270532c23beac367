/*
 * Ties the panel's toggles to the camera rig's views by position: button i stands for entry i of
 * the rig's order list. initHudCameras copies the view names onto the buttons, and IndexOf later
 * turns a toggle back into its position through that name. The first selection and later clicks
 * reach the rig as that index, while ShowSelected only lights a toggle.
 */
#include "game/hud/hud_camera.h"

#include <algorithm>
#include <cctype>

#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "game/cameras/camera_manager.h"
#include "game/hud/hud_field_access.h"
#include "game/hud/hud_widgets.h"
#include "game/missions/mission_controller.h"

namespace game {

RC_REGISTER_COMPONENT(HUDCamera);

namespace {

// Sizes are compared first because std::equal reads as many characters from b as a holds. The
// casts keep std::tolower defined for negative char values.
bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

void SetChildText(engine::GameObject& parent, std::string_view child, const std::string& text) {
  if (engine::Transform* t = parent.transform().Find(child)) SetHudText(&t->gameObject(), text);
}

}  // namespace

void HUDCamera::Describe(engine::Fields& f) {
  f.Field("group", group);
  f.Field("cameraManager", cameraManager);
  f.Field("lstCameras", lstCameras);
  f.Field("ignoreSecondClick", ignoreSecondClick);
  f.Method("initHudCameras", &HUDCamera::initHudCameras);
  f.Method("clicked", &HUDCamera::clicked);
  f.Method("enableNextClick", &HUDCamera::enableNextClick);
}

void HUDCamera::init() {
  group = GetComponentInChildren<engine::ui::ToggleGroup>(true);
}

engine::ui::ToggleGroup* HUDCamera::Group() {
  // The panel may sit at the back (this script off, so not started) when the rig calls.
  if (!group) init();
  return group.Get();
}

// Prefers the switcher under the mission's own camera, inactive children included, then one
// anywhere in the scene. A failed search leaves cameraManager empty, so the next call looks again.
CameraManager* HUDCamera::Switcher() {
  if (cameraManager) return cameraManager.Get();
  auto* missions = engine::FindObjectOfType<MissionController>();
  if (missions && missions->InstantiatedCam)
    cameraManager = missions->InstantiatedCam->GetComponentInChildren<CameraManager>(true);
  if (!cameraManager) cameraManager = engine::FindObjectOfType<CameraManager>();
  return cameraManager.Get();
}

int HUDCamera::IndexOf(const engine::ui::Toggle& toggle) const {
  const std::string& name = toggle.gameObject().Name();
  for (std::size_t i = 0; i < lstCameras.size(); ++i)
    if (lstCameras[i] && SameName(lstCameras[i]->gameObject().Name(), name))
      return static_cast<int>(i);
  return 0;
}

// An empty view hides its button without shifting later ones, so positions still agree with the
// rig: three views and five buttons give numbers 1 to 3 and hide the last two.
void HUDCamera::initHudCameras() {
  CameraManager* rig = Switcher();
  const auto* order = FieldOf<std::vector<engine::Ref<engine::GameObject>>>(rig, "order");
  const std::size_t views = order ? order->size() : 0;
  for (std::size_t i = 0; i < lstCameras.size(); ++i) {
    engine::ui::RectTransform* button = lstCameras[i].Get();
    if (!button) continue;
    // A rig with fewer views than the panel has buttons leaves the rest hidden.
    const engine::GameObject* view = i < views ? (*order)[i].Get() : nullptr;
    button->gameObject().SetActive(view != nullptr);
    if (!view) continue;
    button->gameObject().SetName(view->Name());
    SetChildText(button->gameObject(), "Bottom Label", Upper(view->Name()));
    SetChildText(button->gameObject(), "Number", std::to_string(i + 1));
  }
  if (!rig) return;
  // Comes after the renaming, so IndexOf compares the final names.
  for (engine::ui::Toggle* toggle : gameObject().GetComponentsInChildren<engine::ui::Toggle>(true))
    if (toggle->IsOn()) rig->CallMethod("setMainCameraToCameraIndexFirstTime", IndexOf(*toggle));
}

// The toggle is set silently so that clicked does not run: nothing goes to the rig and no click
// gap starts.
void HUDCamera::ShowSelected(int index) {
  if (index < 0 || index >= static_cast<int>(lstCameras.size()) || !lstCameras[index]) return;
  if (auto* toggle = lstCameras[index]->GetComponent<engine::ui::Toggle>())
    toggle->SetIsOnWithoutNotify(true);
}

void HUDCamera::clicked() {
  if (ignoreSecondClick) return;
  // Set before the work so the paired event returns early. The gap runs even when no toggle or rig
  // is found.
  ignoreSecondClick = true;
  engine::ui::ToggleGroup* toggles = Group();
  engine::ui::Toggle* chosen = toggles ? toggles->GetFirstActiveToggle() : nullptr;
  if (CameraManager* rig = Switcher(); rig && chosen)
    rig->CallMethod("setMainCameraToCameraIndex", IndexOf(*chosen));
  Invoke("enableNextClick", kClickGap);
}

}  // namespace game
