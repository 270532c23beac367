// The menu's style and mission strips: choosing a style fills the 20 mission buttons (or the 8
// free-flight helipads), choosing a mission hands it over to MissionController, Play starts it.
#include <algorithm>
#include <charconv>

#include "engine/prefs/prefs.h"
#include "game/menu/menu_controller.h"
#include "game/menu/mission_description_format.h"
#include "game/menu/mission_mode_icons.h"
#include "game/missions/flight_start.h"
#include "game/missions/helipad_match.h"
#include "game/missions/mission_controller.h"
#include "game/state/helicopter_id.h"
#include "game/state/mission_modes.h"
#include "game/state/mission_state.h"
#include "game/state/mission_styles.h"
#include "game/state/pref_keys.h"
#include "toolkit/qz_tools.h"

namespace game {
namespace {

// The free-flight strip reuses the first eight mission buttons, so toggles 0 to 7 stand for
// helipads there and the rest are hidden.
constexpr int kFreeFlightPads = 8;
constexpr float kMissionCardPitch = 515;  // canvas units from one mission button to the next

template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int i) {
  // An index outside the list and an empty slot both come back as null, so callers need one test
  // and a scene with short lists still works.
  return i >= 0 && i < static_cast<int>(list.size()) ? list[i].Get() : nullptr;
}

const std::string* PictureAt(const std::vector<std::string>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? &list[i] : nullptr;
}

// A null picture leaves the sprite as it is, so a missing list entry keeps the old image instead
// of blanking the button.
void SetPicture(engine::ui::Image* image, const std::string* picture) {
  if (image && picture) image->SetSprite(*picture);
}

void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// Null for a null component or one at the top of the hierarchy; Show then does nothing.
engine::GameObject* ParentOf(engine::Component* c) {
  if (!c || !c->transform().Parent()) return nullptr;
  return &c->transform().Parent()->gameObject();
}

// The index after the "_" of a toggle name ("mission_7" gives 7); nothing for another name.
std::optional<int> ToggleIndex(std::string_view name) {
  std::size_t underscore = name.find('_');
  if (underscore == std::string_view::npos) return std::nullopt;
  std::string_view digits = name.substr(underscore + 1);
  int value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The whole rest of the name must be a number: "mission_7b" stops at the b and is refused, and
  // so is "mission_" with nothing after the underscore.
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  if (value < 0 || value >= kMissionsPerStyle) return std::nullopt;
  return value;
}

// A readable name for a mode when the game has no description for it: "RescueVictim" gives
// "Rescue victim".
std::string ReadableModeName(int mode) {
  std::string name = MissionModeName(mode), out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (i > 0 && c >= 'A' && c <= 'Z') {
      out += ' ';
      out += static_cast<char>(c - 'A' + 'a');
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

// The result is 0 even when the list is empty or its first slot is, so callers have to check the
// entry before using it.
int MenuController::StoredHelicopterIndex() const {
  const int stored = engine::Prefs::GetInt(PrefKeys::kLastHelicopter, 0);
  // A helicopter removed by an update leaves an index past the list: show the first one.
  if (stored < 0 || stored >= static_cast<int>(TrueFlyHeli.size()) || !TrueFlyHeli[stored])
    return 0;
  return stored;
}

// The copy on the turntable wins over the stored index, so mission states follow what the player
// sees. With neither a copy nor a usable list entry the id is empty.
std::string MenuController::ShownHelicopterId() const {
  if (LastSpawnedHelicopterInMenu) return HelicopterIdentifier(LastSpawnedHelicopterInMenu->Name());
  const int i = StoredHelicopterIndex();
  return i < static_cast<int>(TrueFlyHeli.size()) && TrueFlyHeli[i]
             ? HelicopterIdentifier(TrueFlyHeli[i]->Name())
             : std::string();
}

// Letter case is ignored on both sides and the first match wins; null when the id names no
// helicopter in TrueFlyHeli.
engine::GameObject* MenuController::FlyableTemplate(const std::string& id) const {
  for (const auto& heli : TrueFlyHeli)
    if (heli && ToLowerAscii(heli->Name()) == ToLowerAscii(id)) return heli.Get();
  return nullptr;
}

void MenuController::SelectStyleByName(const std::string& buttonName) {
  engine::GameObject* button = engine::GameObject::Find(buttonName);
  if (!button || !button->GetComponent<engine::ui::Button>()) {
    // A stored style this menu does not offer (an older or damaged save) falls back to "free".
    engine::Log::Warning("MenuController: no style button " + buttonName + ", showing free");
    button = engine::GameObject::Find(PrefKeys::kDefaultStyleButton);
  }
  // If the fallback object has no Button either, null is passed on and SelectMissionStyleMenu
  // returns at once.
  if (button) SelectMissionStyleMenu(button->GetComponent<engine::ui::Button>());
}

// Stores the chosen style, then fills the strip for it. The style id and the pref are written
// before anything is selected, because SelectMissionsMenu reads the pref to tell a helipad from a
// mission. An unknown style changes nothing.
void MenuController::SelectMissionStyleMenu(engine::ui::Button* button) {
  if (!button) return;
  const std::string& name = button->gameObject().Name();
  const std::string style = StyleIdFromButtonName(name);
  const MissionStyle* known = FindMissionStyle(style);
  if (!known) {
    engine::Log::Warning("MenuController: " + name + " names no mission style");
    return;
  }
  const std::size_t underscore = name.find('_');
  missionStyleId = {name.substr(0, underscore), style};
  engine::Prefs::SetString(PrefKeys::kLastStyleMission, std::string(kStyleButtonPrefix) + style);
  // A style without a mission value is free flight, which has its own strip and skips the mission
  // steps below.
  if (!known->mission) {
    ShowFreeFlightPads();
    return;
  }
  if (missionController) missionController->currentMission = *known->mission;
  // The position of the style in kMissionStyles is also its index in MissionBtnImg and
  // missionShapeImgs, so reordering the table means reordering both picture lists.
  const int pictureIndex = static_cast<int>(known - kMissionStyles.data());
  if (scrollMissions) scrollMissions->SetSizeDelta({7031, 226});
  changeMission();
  scrollMissionSelected = true;
  btnChooseMissionStyle();
  CheckHelicopterMissions();
  ShowStyleMissions(pictureIndex);
}

// Undoes what ShowFreeFlightPads hid and then writes each mission's text and icon. A button whose
// mission does not load, or has no known mode, is still shown but keeps the text and icon it had.
void MenuController::ShowStyleMissions(int pictureIndex) {
  SetPicture(btnStyleMission.Get(), PictureAt(MissionBtnImg, pictureIndex));
  const std::string heli = ShownHelicopterId();
  for (int i = 0; i < kMissionsPerStyle; ++i) {
    Show(ParentOf(At(missionShapeBtns, i)), true);
    Show(ParentOf(At(styleMissionsBtn, i)), true);
    if (auto* text = At(textMissions, i)) text->gameObject().SetActive(true);
    if (auto* pad = At(padNames, i)) pad->gameObject().SetActive(false);
    if (auto* number = At(styleMissionsNumbers, i)) number->SetActive(true);
    SetPicture(At(missionShapeBtns, i), PictureAt(missionShapeImgs, pictureIndex));
    std::optional<Mission> mission = loadMission(heli, StyleId(), i);
    if (!mission) continue;
    std::optional<MissionModes> mode = mission->MissionModeEnum();
    if (!mode) continue;
    std::string description =
        missionController ? missionController->GetMissionDescription(static_cast<int>(*mode), false)
                          : std::string();
    if (description.empty()) description = ReadableModeName(static_cast<int>(*mode));
    if (auto* text = At(textMissions, i)) text->SetText(FormatMissionDescription(description));
    const int icon = MissionModeIcon(*mode);
    if (icon >= 0) SetPicture(At(styleMissionsBtn, i), PictureAt(styleMissionsImg, icon));
  }
}

// Turns the first eight mission buttons into helipad buttons: text, number, fade and mode icon go
// off, the pad label comes on. ShowStyleMissions is the counterpart, so a widget hidden here must
// be shown again there.
void MenuController::ShowFreeFlightPads() {
  scrollMissionSelected = true;
  btnChooseMissionStyle();
  SetPicture(btnStyleMission.Get(), PictureAt(MissionBtnImg, 6));
  for (int i = 0; i < kMissionsPerStyle; ++i) {
    const bool pad = i < kFreeFlightPads;
    Show(ParentOf(At(missionShapeBtns, i)), pad);
    if (!pad) continue;
    SetPicture(At(missionShapeBtns, i), PictureAt(FreeFlightImgs, i));
    if (auto* fade = At(fadeBtns, i)) fade->gameObject().SetActive(false);
    Show(ParentOf(At(styleMissionsBtn, i)), false);
    if (auto* text = At(textMissions, i)) text->gameObject().SetActive(false);
    if (auto* number = At(styleMissionsNumbers, i)) number->SetActive(false);
    if (auto* label = At(padNames, i)) {
      label->gameObject().SetActive(true);
      // One branch is a temporary, so the whole expression is one too (a copy of Helipads);
      // binding it to a const reference keeps it alive until the label is set.
      const auto& pads = missionController ? missionController->Helipads
                                           : std::vector<engine::Ref<engine::GameObject>>{};
      label->SetText(i < static_cast<int>(pads.size()) && pads[i] ? pads[i]->Name()
                                                                  : "Helipad " + std::to_string(i));
    }
  }
  if (scrollMissions) {
    scrollMissions->SetSizeDelta({3144, 226});
    // Puts the first card in place: card i sits at (i - 1) * -515, which gives 515 for card 0.
    scrollMissions->SetAnchoredPosition({kMissionCardPitch, scrollMissions->anchoredPosition.y});
  }
  // The pad chosen last stays chosen, so Play always has a start helipad.
  const int pad = std::clamp(idMission, 0, kFreeFlightPads - 1);
  SelectMissionToggleByName(std::string(kStyleButtonPrefix) + std::to_string(pad));
}

// Picks the default mission, using the number of completed missions as the index of the next one,
// and then covers the missions whose state is 0. With all 20 completed the index stops at 19, the
// last button.
void MenuController::changeMission() {
  const std::string heli = ShownHelicopterId();
  const int a = std::min(CountCompletedMissions(heli), kMissionsPerStyle - 1);
  // With three missions completed, a is 3 and the strip moves to 2 * -515 = -1030; with none it
  // rests at 515.
  if (scrollMissions)
    scrollMissions->SetAnchoredPosition(
        {(a - 1) * -kMissionCardPitch, scrollMissions->anchoredPosition.y});
  SelectMissionToggleByName(std::string(kStyleButtonPrefix) + std::to_string(a));
  // Read only after the toggle was selected, since SelectMissionsMenu sets or clears this flag.
  const bool freeFly = missionController && missionController->FreeFly;
  for (int i = 0; i < kMissionsPerStyle; ++i) {
    auto* fade = At(fadeBtns, i);
    if (!fade) continue;
    // Any state but 0 uncovers the button. State 0 covers it only outside free flight.
    if (ReadMissionStateValue(heli, StyleId(), i) != 0) {
      fade->gameObject().SetActive(false);
    } else if (!freeFly) {
      fade->gameObject().SetActive(true);
      SetPicture(fade, PictureAt(fadeBtnsImg, 1));
    }
  }
}

// The state serves directly as the index into checkMissionsImg, so the order of its first three
// pictures must match states 0, 1 and 2. A stored 7 or -1 shows picture 1.
void MenuController::CheckHelicopterMissions() {
  const std::string heli = ShownHelicopterId();
  for (int i = 0; i < kMissionsPerStyle; ++i) {
    const int state = ReadMissionStateValue(heli, StyleId(), i);
    // A value the game never writes still reads as startable: show it as open.
    SetPicture(At(missionsImage, i),
               PictureAt(checkMissionsImg, state >= 0 && state <= 2 ? state : 1));
  }
}

void MenuController::SelectMissionToggleByName(const std::string& toggleName) {
  engine::GameObject* object = engine::GameObject::Find(toggleName);
  auto* toggle = object ? object->GetComponent<engine::ui::Toggle>() : nullptr;
  if (!toggle) {
    engine::Log::Warning("MenuController: no mission toggle " + toggleName);
    return;
  }
  // Switched on silently and then handled by the direct call, so the choice is processed once,
  // even if the toggle was already on.
  toggle->SetIsOnWithoutNotify(true);
  SelectMissionsMenu(toggle);
}

void MenuController::OnMissionToggle(std::string toggleName) {
  engine::GameObject* object = engine::GameObject::Find(toggleName);
  auto* toggle = object ? object->GetComponent<engine::ui::Toggle>() : nullptr;
  // Only the toggle that ends up on counts; an event from one being switched off is ignored.
  if (toggle && toggle->IsOn()) SelectMissionsMenu(toggle);
}

// Every choice of a button ends here, from a click or from the menu itself. In free flight the
// index is a helipad; otherwise the mission is loaded and its start pad, target and mode go to
// MissionController. Names without a valid index are ignored.
void MenuController::SelectMissionsMenu(engine::ui::Toggle* toggle) {
  if (!toggle) return;
  std::optional<int> index = ToggleIndex(toggle->gameObject().Name());
  if (!index) return;
  // Called only once the choice is accepted, so a refused mission leaves the marks on the previous
  // one.
  auto markChosen = [&] {
    for (int i = 0; i < static_cast<int>(checkMarks.size()); ++i)
      if (auto* mark = At(checkMarks, i)) mark->SetSprite(i == *index ? imgFade : imgTransparent);
  };
  // The stored style decides, not the FreeFly flag, because that flag still describes the previous
  // choice at this point.
  if (engine::Prefs::GetString(PrefKeys::kLastStyleMission, "") == "mission_freefly") {
    idMission = *index;
    engine::Prefs::SetString(PrefKeys::kLastMission, "mission_" + std::to_string(idMission));
    helipadId = idMission;
    if (missionController) missionController->FreeFly = true;
    markChosen();
    return;
  }
  const std::string heli = ShownHelicopterId();
  std::optional<Mission> mission = loadMission(heli, StyleId(), *index);
  if (!mission) {
    // Nothing to hand over: the previous choice stays, with its toggle on again.
    engine::Log::Warning("MenuController: mission " + MissionStateKey(heli, StyleId(), *index) +
                         " has no file; the choice stays on mission " + std::to_string(idMission));
    // Off first, then the previous one on: if both are the same toggle it ends up on.
    toggle->SetIsOnWithoutNotify(false);
    if (engine::GameObject* previous =
            engine::GameObject::Find(std::string(kStyleButtonPrefix) + std::to_string(idMission)))
      if (auto* t = previous->GetComponent<engine::ui::Toggle>()) t->SetIsOnWithoutNotify(true);
    return;
  }
  // Cleared only after the mission has loaded, so a failed load does not leave free flight with
  // nothing to replace it.
  if (missionController) missionController->FreeFly = false;
  markChosen();
  idMission = *index;
  engine::Prefs::SetString(PrefKeys::kLastMission, "mission_" + std::to_string(idMission));
  idMissionAux = idMission;
  // The choice is already remembered in idMission and the prefs; without a controller there is
  // nobody to hand the mission to.
  if (!missionController) return;
  missionController->selectedMission = *mission;
  // An empty slot adds an empty name instead of being skipped, so an index found in the names is
  // also valid in Helipads.
  std::vector<std::string> helipadNames;
  for (const auto& pad : missionController->Helipads)
    helipadNames.push_back(pad ? pad->Name() : "");
  // A pad name that matches nothing leaves the earlier index in place, here and for the
  // destination below.
  if (auto from = FindHelipadIndex(helipadNames, mission->from_helipad)) helipadId = *from;
  if (auto to = FindHelipadIndex(helipadNames, mission->to_helipad))
    missionController->helipadIdFinal = *to;
  // A position that cannot be parsed gives 0, while an empty list keeps the earlier
  // missionIdFinal.
  if (!mission->missionPosition.empty())
    missionController->missionIdFinal =
        ParseMissionPosition(mission->missionPosition.front()).value_or(0);
  if (auto mode = mission->MissionModeEnum())
    missionController->missionLevel = static_cast<int>(*mode);
}

// A positive direction moves the strip left, towards later cards.
void MenuController::ScrollMissionStrip(int direction) {
  if (!scrollMissions) return;
  const bool freeFly = StyleId() == kFreeFlyStyle;
  const float last = freeFly ? kFreeFlightPads - 1 : kMissionsPerStyle - 1;
  float x = scrollMissions->anchoredPosition.x - direction * kMissionCardPitch;
  // The limits are the places of the first and last card: 515 down to -3090 for the 8 pads (last
  // is 7), or down to -9270 for the 20 missions.
  x = std::clamp(x, (last - 1) * -kMissionCardPitch, kMissionCardPitch);
  scrollMissions->SetAnchoredPosition({x, scrollMissions->anchoredPosition.y});
}

// Starts the flight for the current choice and takes the menu's helicopter away only once that has
// worked. While a flight is running, or without a controller, it only refreshes the play icon.
void MenuController::Gamestart() {
  checkIconPlay();
  if (MissionController::Ingame || !missionController) return;
  // Taken before killHelicopters, because without the copy the id would come from the stored index
  // instead.
  const std::string heli = ShownHelicopterId();
  const bool freeFly = missionController->FreeFly;
  // Only missions can be locked; free flight skips the test.
  if (!freeFly && !IsMissionStartable(heli, idMission)) {
    engine::Log::Info("MenuController: mission " + MissionStateKey(heli, StyleId(), idMission) +
                      " is locked");
    return;
  }
  if (ShowcaseRunning()) ToggleShowcase();  // the deck and its cameras wait for the return
  std::string error;
  const std::string style = freeFly ? std::string(kFreeFlyStyle) : StyleId();
  // The index means a helipad in free flight and a mission otherwise, so it has to be chosen
  // together with the style above.
  const int index = freeFly ? helipadId : idMission;
  if (!StartFlight(*missionController, *this, heli, style, index, error)) {
    engine::Log::Error("MenuController: " + error);
    // On failure the menu is switched on again and returns before the display copy is destroyed,
    // so the player can choose again.
    gameObject().SetActive(true);
    return;
  }
  if (shadowObject) shadowObject->SetActive(true);
  killHelicopters();
  if (helicopterMenu) helicopterMenu->SetActive(false);
  toolkit::Ads().ShowBanner();
}

}  // namespace game
