/*
 * Turns the choices already made in the menu, or by a scripted start, into a running flight.
 * GameStart is the entry point and hands over to FreeFlyMission when there is no mission; both
 * clear the previous flight's state, build the HUD, start the repeating samplers, then put a pilot
 * on the start helipad with a camera rig that follows him. HelicopterInGame, FreeFly, missionLevel
 * and the menu's helipadId must be set beforehand. Coroutines finish the work later, hiding the
 * flight HUD while the pilot is on foot and, for missions, freezing the parked helicopters.
 */
#include <algorithm>

#include "engine/prefs/prefs.h"
#include "game/aircraft/aircraft_info_helicopter.h"
#include "game/cameras/camera_manager.h"
#include "game/flight/chopper_controller.h"
#include "game/flight/chopper_health.h"
#include "game/flight/joystick.h"
#include "game/hud/hud_canvas_script.h"
#include "game/menu/menu_controller.h"
#include "game/missions/mission_controller.h"
#include "game/missions/objectives/seta_point_to_mission.h"
#include "game/pilot/pilot_links.h"
#include "game/pilot/player_interaction.h"
#include "game/state/helicopter_id.h"
#include "game/state/mission_modes.h"
#include "game/state/mission_styles.h"
#include "game/state/pref_keys.h"

namespace game {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// The path may be nested, as in "PauseMenu/Map/objetivo". A missing root or child is ignored, so a
// HUD template without that part still works.
void HideChild(engine::GameObject* root, std::string_view path) {
  if (!root) return;
  if (engine::Transform* t = root->transform().Find(path)) t->gameObject().SetActive(false);
}

// The parked helicopters are kinematic until the pilot boards one.
void MakeKinematic(engine::Rigidbody* body) {
  if (body) body->SetKinematic(true);
}

}  // namespace

void MissionController::GameStart() {
  // Either condition alone selects free flight. The early return means nothing below runs for it,
  // so a step both kinds of flight need has to be added to FreeFlyMission as well.
  if (FreeFly || missionLevel == static_cast<int>(MissionModes::FreeFlight)) {
    FreeFlyMission();
    return;
  }
  Ingame = true;
  // Has to come before PlaceFirstObjective, because it clears the objective references and the
  // distance reference.
  ResetFlightState();
  SetArrowMaterial(0);
  pipeison = pipespawned = false;
  tourCount = 0;

  // The HUD comes first: the laser button and the instruments are reached through hudCanvasScript,
  // which SpawnHud fills in.
  SpawnHud();
  ShowLaserButtonIfAlien();
  DestroyRipplesAndMenuCopy();
  missionText = GetMissionDescription(missionLevel, true);
  PlaceFirstObjective();
  StartInstruments();

  if (HelicopterInGame) {
    Chopper = HelicopterInGame->GetComponent<ChopperController>();
    heliRigid = HelicopterInGame->GetComponent<engine::Rigidbody>();
    chopperHealth = HelicopterInGame->GetComponent<ChopperHealth>();
  }
  CancelInvoke("lastPosition");  // a second flight must not sample twice as often
  // The first call comes after 5 seconds and the others 5 seconds apart, so a revive can put the
  // helicopter back where it was up to about 5 seconds earlier.
  InvokeRepeating("lastPosition", 5, 5);
  ClearCockpitGlass();
  Show(setaFather, true);

  // The rig needs a pilot to follow, so a failed pilot spawn also means no camera rig.
  if (SpawnPilot()) SpawnCameraRig(true);
  RemoveCockpitPilotFigures();
  // The menu's rain effects are dropped here once weather lands.

  CreateSecretHelicopter();
  StartCoroutine(WaitForDisableCanvas(hud ? &hud->transform() : nullptr));
  StartCoroutine(EnableKinematic());
}

void MissionController::FreeFlyMission() {
  Ingame = true;
  ResetFlightState();
  pipeison = pipespawned = false;
  tourCount = 0;

  SpawnHud();
  HideChild(hud.Get(), "Instruments/SliderDistance");
  HideChild(hud.Get(), "PauseMenu/Map/objetivo");
  Show(MissionObjects, false);
  ShowLaserButtonIfAlien();
  DestroyRipplesAndMenuCopy();
  StartInstruments();

  // The flown helicopter is the only one with a flight model yet: the menu copy has none and
  // the parked one comes later in this start.
  Chopper = HelicopterInGame ? HelicopterInGame->GetComponent<ChopperController>() : nullptr;
  if (!Chopper) Chopper = engine::FindObjectOfType<ChopperController>();
  chopperHealth = HelicopterInGame ? HelicopterInGame->GetComponent<ChopperHealth>() : nullptr;
  if (!chopperHealth) chopperHealth = engine::FindObjectOfType<ChopperHealth>();
  // No scene-wide fallback as for the two above: a rigidbody can belong to any object, while a
  // flight model marks a helicopter.
  heliRigid = HelicopterInGame ? HelicopterInGame->GetComponent<engine::Rigidbody>() : nullptr;
  CancelInvoke("lastPosition");
  InvokeRepeating("lastPosition", 5, 5);
  Show(setaFather, true);

  HudCanvasScript* hudScript = hudCanvasScript.Get();
  // An unset preference reads as 0, which leaves the joystick off. Any other value turns it on,
  // provided the HUD has a Manche object.
  if (engine::Prefs::GetInt(PrefKeys::kControl, 0) != 0 && hudScript && hudScript->Manche) {
    hudScript->Manche->SetActive(true);
    if (Chopper) Chopper->joystick = hudScript->Manche->GetComponentInChildren<Joystick>(true);
    joystickenabled = true;
  } else {
    joystickenabled = false;
  }

  if (SpawnPilot()) SpawnCameraRig(false);
  StartCoroutine(WaitForDisableCanvas(hud ? &hud->transform() : nullptr));
  CreateSecretHelicopter();
}

void MissionController::ResetFlightState() {
  // Nothing of an earlier flight may carry over: not its objective, its distance reference or
  // its failure, and the revive point is the start until the first sample.
  isFailed = revived = checkCompleteMission = false;
  // Only the references are dropped here. The objects themselves are destroyed by
  // DestroyFlightObjects when a flight ends.
  objMissao0 = objMissao1 = objetivoespecial = nullptr;
  finalpointDist = {0, 0, 0};
  distanceFinal = 0;
  TempoVip = 0;
  // Relies on the helicopter having been spawned already, as StartFlight does before it calls
  // GameStart.
  if (HelicopterInGame) lastPos = HelicopterInGame->transform().Position();
  if (setaPointToMission) setaPointToMission->helipad = nullptr;
}

// Also used by revive(), which destroys the old HUD before calling this.
void MissionController::SpawnHud() {
  if (menuController) Show(menuController->helicopterMenu, false);
  hud = nullptr;
  if (!hudCanvas) {
    engine::Log::Error("MissionController: no HUD template (hudCanvas)");
    return;
  }
  hud = engine::Instantiate(*hudCanvas);
  hudCanvasScript = hud ? hud->GetComponentInChildren<HudCanvasScript>(true) : nullptr;
  if (hudCanvasScript) hudCanvasScript->missionController = this;
}

void MissionController::ShowLaserButtonIfAlien() {
  if (!HelicopterInGame || !hudCanvasScript) return;
  const auto* info = HelicopterInGame->GetComponent<AircraftInfoHelicopter>();
  if (!info) return;
  // The name is compared in lower case, so "Alien UFO" matches, but an aircraft in the Army
  // category gets no button here whatever its name.
  const bool army = info->aircraftCategory == AircraftCategory::Army;
  if (!army && ToLowerAscii(info->aircraftName) == "alien ufo")
    Show(hudCanvasScript->btnLaser, true);
}

void MissionController::DestroyRipplesAndMenuCopy() {
  for (engine::GameObject* ripple : engine::GameObject::FindGameObjectsWithTag("Ripple"))
    engine::Destroy(ripple);
  if (currentHelicopter) engine::Destroy(currentHelicopter.Get());
}

void MissionController::StartInstruments() {
  HudCanvasScript* hudScript = hudCanvasScript.Get();
  angularrect = hudScript ? hudScript->AngularInst.Get() : nullptr;
  if (hudScript) Show(hudScript->distanceSlider, true);
  // Cancelled first so that a second flight does not leave two repeats running.
  CancelInvoke("SliderCalculateDistance");
  InvokeRepeating("SliderCalculateDistance", 0.5f, 0.5f);
  if (hudScript) {
    Show(hudScript->instruments, true);
    Show(hudScript->mapPoint, true);
    Show(hudScript->map, true);
  }
}

// Returns false, with the reason logged, when the pad, its spawn point or the pilot template is
// missing. Without a menu controller, helipad 0 is used.
bool MissionController::SpawnPilot() {
  const int helipad = menuController ? menuController->helipadId : 0;
  if (helipad < 0 || helipad >= static_cast<int>(Helipads.size()) || !Helipads[helipad]) {
    engine::Log::Error("MissionController: no start helipad " + std::to_string(helipad));
    return false;
  }
  engine::Transform* spawn = Helipads[helipad]->transform().Find("PointToSpawnHuman");
  if (!spawn) {
    engine::Log::Error("MissionController: helipad " + Helipads[helipad]->Name() +
                       " has no PointToSpawnHuman");
    return false;
  }
  if (!CharacterToSpawn) {
    engine::Log::Error("MissionController: no pilot template (CharacterToSpawn)");
    return false;
  }
  SpawnedChar = engine::Instantiate(*CharacterToSpawn, spawn->Position(), spawn->Rotation());
  return static_cast<bool>(SpawnedChar);
}

void MissionController::SpawnCameraRig(bool behindPilot) {
  if (!camerasTemplate || !SpawnedChar) return;
  engine::Transform& pilot = SpawnedChar->transform();
  if (behindPilot) {
    // Starts at the pilot's own pose and is then moved 3 units back along his forward direction: a
    // pilot at z = 10 facing +z gets the rig at z = 7.
    InstantiatedCam = engine::Instantiate(*camerasTemplate, pilot.Position(), pilot.Rotation());
    if (InstantiatedCam)
      InstantiatedCam->transform().Translate(pilot.Forward() * -3.0f, engine::Space::World);
  } else {
    const engine::Transform& own = camerasTemplate->transform();
    InstantiatedCam = engine::Instantiate(*camerasTemplate, own.Position(), own.Rotation());
  }
  // MissionFailed adds its shake to this object, so it has to follow each new rig.
  cameraToShake = InstantiatedCam;
  if (!InstantiatedCam) return;
  if (auto* rig = InstantiatedCam->GetComponentInChildren<CameraManager>(true))
    rig->Follow(SpawnedChar.Get());
}

void MissionController::RemoveCockpitPilotFigures() {
  if (!HelicopterInGame) return;
  std::vector<engine::GameObject*> figures;
  for (engine::Transform* child : HelicopterInGame->transform().Children())
    if (child->gameObject().Name() == "pilotoHigh") figures.push_back(&child->gameObject());
  // Only the first and last figures found among the direct children go. With a single figure both
  // are the same object, hence the size check before the second Destroy; with three, the middle
  // one stays.
  if (figures.empty()) return;
  engine::Destroy(figures.front());
  if (figures.size() > 1) engine::Destroy(figures.back());
}

void MissionController::CreateSecretHelicopter() {
  engine::GameObject* secret = nullptr;
  if (menuController)
    for (const auto& heli : menuController->TrueFlyHeli)
      if (heli && ToLowerAscii(heli->Name()) == kSecretHelicopterId) {
        secret = heli.Get();
        break;
      }
  // Only a warning: the flight carries on without the secret helicopter.
  if (!secret || !PointToSpawnSecretHelicopter) {
    engine::Log::Warning("MissionController: no me24 template or secret spot to park it");
    return;
  }
  SecretChopperSpawned = engine::Instantiate(*secret, PointToSpawnSecretHelicopter->Position(),
                                             PointToSpawnSecretHelicopter->Rotation());
}

engine::Coroutine MissionController::EnableKinematic() {
  co_await engine::WaitForSeconds(2);
  const auto* pilot = SpawnedChar ? SpawnedChar->GetComponent<PlayerInteraction>() : nullptr;
  // The pilot may have boarded during the wait. A kinematic body ignores forces, so freezing it
  // then would stop the helicopter in flight.
  if (heliRigid && !(pilot && pilot->InHelicopter)) MakeKinematic(heliRigid.Get());
  if (SecretChopperSpawned) MakeKinematic(SecretChopperSpawned->GetComponent<engine::Rigidbody>());
}

// The HUD can be destroyed during the wait, so its reference is tested again at each lookup.
engine::Coroutine MissionController::WaitForDisableCanvas(engine::Ref<engine::Transform> hudT) {
  co_await engine::WaitForEndOfFrame{};
  co_await engine::WaitForEndOfFrame{};
  DisabledComponents.clear();
  for (const char* name : {"Instruments", "Bottom", "Top", "BtnMissil", "PanelPlayingWithChar"}) {
    engine::Transform* child = hudT ? hudT->Find(name) : nullptr;
    // A missing child still adds an empty entry, which keeps each index tied to its name: 0 is
    // Instruments, 4 is PanelPlayingWithChar.
    DisabledComponents.emplace_back(child ? &child->gameObject() : nullptr);
  }
  // A long first frame can seat the pilot before this runs: his flight HUD stays.
  const auto* pilot = SpawnedChar ? SpawnedChar->GetComponent<PlayerInteraction>() : nullptr;
  if (pilot && pilot->InHelicopter) {
    const auto* info =
        HelicopterInGame ? HelicopterInGame->GetComponent<AircraftInfoHelicopter>() : nullptr;
    PilotLinks::ShowFlightHud(*this, true,
                              info && info->aircraftCategory == AircraftCategory::Army);
    co_return;
  }
  // The on-foot panel (entry 4) stays shown while the pilot walks to the helicopter.
  for (int i = 0; i < 4; ++i)
    Show(DisabledComponents[i], false);
  Show(arrowInGameImg, false);
}

}  // namespace game
