// The menu's helicopter showroom: the helicopter buttons, the display copy on the turntable and
// the menu sound.
#include "engine/prefs/prefs.h"
#include "engine/tween/tween.h"
#include "game/aircraft/aircraft_info_helicopter.h"
#include "game/cameras/cinematic_manager.h"
#include "game/cameras/cinematics.h"
#include "game/cameras/menu_camera_rigs.h"
#include "game/menu/helicopter_menu_generator.h"
#include "game/menu/menu_controller.h"
#include "game/missions/mission_controller.h"
#include "game/state/helicopter_id.h"
#include "game/state/mission_styles.h"
#include "game/state/pref_keys.h"

namespace game {

void MenuController::SelectHelicopter(engine::ui::Button* button) {
  if (!button) return;
  // The copy changes while the screen is dark.
  engine::Tween::FadeCamera(1.0f, 0.1f);
  engine::Tween::FadeCamera(0.0f, 0.3f).SetDelay(0.2f);
  sender = button;
  // The swap at 0.15 s falls between the end of the first fade (0.1 s) and the start of the second
  // (0.2 s); changing one of these times means checking the others. The method is found by its
  // name, so renaming criar must change this string too.
  Invoke("criar", 0.15f);
}

// Swaps the display copy for the helicopter named by the pressed button. The copy is made first,
// because the mission states, style strip and sound all take the helicopter id from it.
void MenuController::criar() {
  killHelicopters();
  if (!sender) return;
  engine::GameObject* original = FlyableTemplate(sender->gameObject().Name());
  if (!original) {
    engine::Log::Warning("MenuController: no flyable helicopter " + sender->gameObject().Name());
    return;
  }
  MakeMenuCopy(*original);
  CheckHelicopterMissions();
  SetHelicopter();
  // Selecting the current style again refills its buttons for the new helicopter.
  SelectStyleByName(std::string(kStyleButtonPrefix) + StyleId());
  // Free flight has no stored missions to pick a default from; its pad stays chosen.
  if (StyleId() != kFreeFlyStyle) changeMission();
  checkIconPlay();
  ChangeMenuAudio();
}

// Shows the stored helicopter without touching the mission strip, unlike criar. An empty list or
// slot leaves the turntable empty.
void MenuController::GetLastHelicopter() {
  killHelicopters();
  if (TrueFlyHeli.empty()) return;
  engine::GameObject* original = TrueFlyHeli[StoredHelicopterIndex()].Get();
  if (!original) return;
  MakeMenuCopy(*original);
  SetHelicopter();
  ChangeMenuAudio();
}

void MenuController::MakeMenuCopy(engine::GameObject& original) {
  engine::Transform* pivot = helicopterPivot ? &helicopterPivot->transform() : nullptr;
  engine::GameObject* copy = engine::Instantiate(original, pivot);
  const std::string& name = copy->Name();
  // Cuts off the "(Clone)" that instantiating adds, because SetHelicopter compares this name
  // exactly with the templates. A name without a bracket stays whole.
  copy->SetName(name.substr(0, name.find('(')));
  copy->SetTag("HelicopterStatic");
  copy->transform().SetLocalPosition({0, 0, 0});
  copy->transform().SetLocalRotation(engine::Quat::Identity());
  copy->transform().Rotate({0, 180, 0});
  // Must be set before ShowHelicopterTitle, which reads the copy from here.
  LastSpawnedHelicopterInMenu = copy;
  if (missionController) missionController->currentHelicopter = copy;
  HelicopterMenuGenerator::ProcessHelicopter(copy);
  if (pivot && pivot->Parent())
    if (auto* cinematics = pivot->Parent()->gameObject().GetComponent<Cinematics>()) {
      // The new target goes in before the animation starts, as the old one belonged to the
      // destroyed copy.
      cinematics->helicompter = &copy->transform();
      cinematics->StartAnim();
    }
  ShowHelicopterTitle();
}

// Prefers the aircraft's own name and falls back to the object name. Only a to z are raised, so
// other characters stay as they are.
void MenuController::ShowHelicopterTitle() {
  if (!helicopterTitle || !LastSpawnedHelicopterInMenu) return;
  auto* info = LastSpawnedHelicopterInMenu->GetComponent<AircraftInfoHelicopter>();
  std::string title = info && !info->aircraftName.empty() ? info->aircraftName
                                                          : LastSpawnedHelicopterInMenu->Name();
  for (char& c : title)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  helicopterTitle->SetText(title);
}

bool MenuController::ShowcaseRunning() const {
  auto* showcase = engine::FindObjectOfType<CinematicManager>(true);
  return showcase && showcase->IsEnabled();
}

// Switches between the showcase and the normal menu cameras: the rigs pause before the showcase is
// enabled and resume only after the deck is back in place.
void MenuController::ToggleShowcase() {
  auto* showcase = engine::FindObjectOfType<CinematicManager>(true);
  auto* rigs = engine::FindObjectOfType<CameraManagerMenu>(true);
  if (!showcase) return;
  if (!showcase->IsEnabled()) {
    if (rigs) rigs->Pause();
    showcase->SetEnabled(true);
    if (showcase->HasStarted()) showcase->StartAnimation();
    return;
  }
  // Disabled before the transforms are reset, so that it no longer drives them.
  showcase->SetEnabled(false);
  // The carrier and the helicopter's pivot go back onto the deck.
  if (showcase->mainObject) {
    showcase->mainObject->SetLocalPosition({0, 0, 0});
    showcase->mainObject->SetLocalRotation(engine::Quat::Identity());
  }
  if (showcase->_helicopter) {
    showcase->_helicopter->SetLocalPosition({0, 0, 0});
    showcase->_helicopter->SetLocalRotation(engine::Quat::Identity());
  }
  if (rigs) rigs->Resume();
}

void MenuController::killHelicopters() {
  if (LastSpawnedHelicopterInMenu) engine::DestroyImmediate(LastSpawnedHelicopterInMenu.Get());
  // With the reference cleared, ShownHelicopterId falls back to the stored index.
  LastSpawnedHelicopterInMenu = nullptr;
}

// Remembers the shown helicopter by its place in TrueFlyHeli; if two templates share a name, the
// later index is stored.
void MenuController::SetHelicopter() {
  if (!LastSpawnedHelicopterInMenu) return;
  for (int i = 0; i < static_cast<int>(TrueFlyHeli.size()); ++i)
    if (TrueFlyHeli[i] && TrueFlyHeli[i]->Name() == LastSpawnedHelicopterInMenu->Name())
      engine::Prefs::SetInt(PrefKeys::kLastHelicopter, i);
}

// Clip 1 is for ids containing "ufo" and clip 0 for the others; a blimp plays clip 0 slowed to
// 0.85. The searches are case-sensitive.
void MenuController::ChangeMenuAudio() {
  if (CubehelToGetaudio)
    cubeaudioHelicopter = CubehelToGetaudio->GetComponent<engine::AudioSource>();
  engine::AudioSource* source = cubeaudioHelicopter.Get();
  if (!source || helisound.size() < 2) return;
  const std::string id = ShownHelicopterId();
  source->clip = helisound[id.find("ufo") != std::string::npos ? 1 : 0];
  source->pitch = 1;
  if (id.find("blimp") != std::string::npos) {
    source->clip = helisound[0];
    source->pitch = 0.85f;
  }
  source->Stop();
  source->Play();
}

}  // namespace game
