/*
 * Registers the flight controller's fields and methods by name and turns the state of the flown
 * helicopter into HUD read-outs. Update refreshes the instruments, while SliderCalculateDistance
 * and lastPosition are separate steps with the same guard: a flight runs, it has not failed and a
 * helicopter exists. The slider works from finalpointDist and distanceFinal, so
 * SetDistanceReference has to run before its values mean anything. Listening for ad rewards lasts
 * from OnEnable to OnDisable.
 */
#include "game/missions/mission_controller.h"

#include <cmath>

#include "engine/core/field_path.h"
#include "engine/render/asset_fields.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "game/flight/chopper_controller.h"
#include "game/flight/chopper_health.h"
#include "game/hud/hud_canvas_script.h"
#include "game/hud/hud_widgets.h"
#include "game/menu/menu_controller.h"
#include "toolkit/qz_tools.h"

namespace game {

RC_REGISTER_COMPONENT(MissionController);

namespace {

// The comma expression runs the registration during static initialisation and then yields true;
// the constant exists only to make that happen.
const bool kIngameRegistered [[maybe_unused]] =
    (engine::RegisterStaticField("MissionController.Ingame", MissionController::Ingame), true);

// Within this many metres of the objective the slider's icon pulses.
constexpr float kObjectiveNear = 100;
constexpr float kKmhPerReadout = 0.6213712f;  // the mph read-out from the km/h one
constexpr float kGlassTransparency = 0.709f;

std::string Whole(float value) {
  return std::to_string(std::lround(value));
}

// Replaces the whole local rotation, so any x or y tilt is lost. A null transform is skipped,
// which lets a HUD lack a hand.
void SetLocalZ(engine::Transform* t, float degrees) {
  if (t) t->SetLocalRotation(engine::Quat::Euler(0, 0, degrees));
}

}  // namespace

// The strings are the names the members are known by outside the class, so a renamed member needs
// thought here too. The private placed_, rewardListener_ and sequence_ are not listed.
void MissionController::Describe(engine::Fields& f) {
  f.Field("RescuePoints", RescuePoints);
  f.Field("WaterPoints", WaterPoints);
  f.Field("Helipads", Helipads);
  f.Field("HardPoints", HardPoints);
  f.Field("hudCanvas", hudCanvas);
  f.Field("camerasTemplate", camerasTemplate);
  f.Field("CharacterToSpawn", CharacterToSpawn);
  f.Field("PointToSpawnSecretHelicopter", PointToSpawnSecretHelicopter);
  f.Field("HelicopterLayer", HelicopterLayer);
  f.Field("MissionObjects", MissionObjects);
  f.Field("setaFather", setaFather);
  f.Field("arrowInGameImg", arrowInGameImg);
  f.Field("arrowInGameMat", arrowInGameMat);
  f.Field("GlassMat", GlassMat);
  f.Field("menuController", menuController);
  f.Field("setaPointToMission", setaPointToMission);
  f.Field("MissionCanvas", MissionCanvas);
  f.Field("revivePanel", revivePanel);
  f.Field("SoundEffects", SoundEffects);
  f.Field("armyPackMission", armyPackMission);
  f.Field("parachuteRing", parachuteRing);
  f.Field("dirigivel", dirigivel);
  f.Field("Fire", Fire);
  f.Field("FirePipe", FirePipe);
  f.Field("hardcoreRing", hardcoreRing);
  f.Field("Build", Build);
  f.Field("Baloon", Baloon);
  f.Field("parachute", parachute);
  f.Field("empty", empty);
  f.Field("tvnewstemplate", tvnewstemplate);
  f.Field("RescueThings", RescueThings);
  f.Field("RescueWaterThings", RescueWaterThings);
  f.Field("containerThings", containerThings);
  f.Field("signobject", signobject);
  f.Field("helipadSign", helipadSign);
  f.Field("SignComum", SignComum);
  f.Field("GeoSign", GeoSign);
  f.Field("LargeCubeSign", LargeCubeSign);

  f.Field("FreeFly", FreeFly);
  f.Field("currentMission", currentMission);
  f.Field("missionLevel", missionLevel);
  f.Field("selectedMission", selectedMission);
  f.Field("missionIdFinal", missionIdFinal);
  f.Field("helipadIdFinal", helipadIdFinal);
  f.Field("currentHelicopter", currentHelicopter);
  f.Field("HelicopterInGame", HelicopterInGame);

  f.Field("thisaudio", thisaudio);
  f.Field("hud", hud);
  f.Field("hudCanvasScript", hudCanvasScript);
  f.Field("Chopper", Chopper);
  f.Field("heliRigid", heliRigid);
  f.Field("chopperHealth", chopperHealth);
  f.Field("SpawnedChar", SpawnedChar);
  f.Field("InstantiatedCam", InstantiatedCam);
  f.Field("cameraToShake", cameraToShake);
  f.Field("SecretChopperSpawned", SecretChopperSpawned);
  f.Field("DisabledComponents", DisabledComponents);
  f.Field("angularrect", angularrect);
  f.Field("Altitude", Altitude);
  f.Field("heliVelocity", heliVelocity);
  f.Field("verticalSpeed", verticalSpeed);
  f.Field("distanceFinal", distanceFinal);
  f.Field("finalpointDist", finalpointDist);
  f.Field("lastPos", lastPos);
  f.Field("joystickenabled", joystickenabled);
  f.Field("missionText", missionText);
  f.Field("checkWayMission", checkWayMission);
  f.Field("isFailed", isFailed);
  f.Field("revived", revived);
  f.Field("checkCompleteMission", checkCompleteMission);
  f.Field("TempoVip", TempoVip);
  f.Field("objMissao0", objMissao0);
  f.Field("objMissao1", objMissao1);
  f.Field("objetivoespecial", objetivoespecial);
  f.Field("pipeison", pipeison);
  f.Field("pipespawned", pipespawned);
  f.Field("tourCount", tourCount);

  f.Method("GameStart", &MissionController::GameStart);
  f.Method("FreeFlyMission", &MissionController::FreeFlyMission);
  f.Method("CreateSecretHelicopter", &MissionController::CreateSecretHelicopter);
  f.Method("EnableKinematic", &MissionController::EnableKinematic);
  f.Method("SliderCalculateDistance", &MissionController::SliderCalculateDistance);
  f.Method("lastPosition", &MissionController::lastPosition);
  f.Method("rpmset", &MissionController::rpmset);
  f.Method("PlaceFirstObjective", &MissionController::PlaceFirstObjective);
  f.Method("sendMessageToUser", &MissionController::sendMessageToUser);
  f.Method("OnlyDisableMisionCanvas", &MissionController::OnlyDisableMisionCanvas);
  f.Method("GerateHelipad", &MissionController::GerateHelipad);
  f.Method("ParachuteComplete", &MissionController::ParachuteComplete);
  f.Method("FireMissionComplete", &MissionController::FireMissionComplete);
  f.Method("hardcoreComplete", &MissionController::hardcoreComplete);
  f.Method("TvNewsComplete", &MissionController::TvNewsComplete);
  f.Method("ArmyComplete", &MissionController::ArmyComplete);
  f.Method("BuildComplete", &MissionController::BuildComplete);
  f.Method("FollowMissionComplete", &MissionController::FollowMissionComplete);
  f.Method("containerComplete", &MissionController::containerComplete);
  f.Method("CompleteMission", &MissionController::CompleteMission);
  f.Method("MissionFailed", &MissionController::MissionFailed);
  f.Method("VipEnableTimer", &MissionController::VipEnableTimer);
  f.Method("TempoIE", &MissionController::TempoIE);
  f.Method("onButtonWatchVideo", &MissionController::onButtonWatchVideo);
  f.Method("ReviveMode2", &MissionController::ReviveMode2);
  f.Method("revive", &MissionController::revive);
  f.Method("onButtonGameOver", &MissionController::onButtonGameOver);
}

void MissionController::Awake() {
  // A script that is already set wins over the search. The search may find none, so the users of
  // this field test it first.
  if (!hudCanvasScript) hudCanvasScript = engine::FindObjectOfType<HudCanvasScript>();
  thisaudio = GetComponent<engine::AudioSource>();
  ClearCockpitGlass();
}

// The listener captures `this`, so it must be removed before the component goes away. Its id is
// kept for that; without a hub nothing is registered and the id stays as it was.
void MissionController::OnEnable() {
  if (auto* hub = toolkit::QZTools::Existing())
    rewardListener_ = hub->Ads().AddRewardListener([this](const std::string& currency, int value) {
      Ads_onRewardedCompleted(currency, value);
    });
}

void MissionController::OnDisable() {
  // The hub may already be gone, in which case only the id is cleared. Clearing it also stops a
  // second OnDisable from removing the same listener twice.
  if (auto* hub = toolkit::QZTools::Existing(); hub && rewardListener_)
    hub->Ads().RemoveRewardListener(rewardListener_);
  rewardListener_ = 0;
}

// An index outside arrowInGameMat leaves the arrow's present look unchanged, without a log line.
// Only material slot 0 is replaced.
void MissionController::SetArrowMaterial(int index) {
  if (!arrowInGameImg || index < 0 || index >= static_cast<int>(arrowInGameMat.size())) return;
  if (auto* renderer = arrowInGameImg->GetComponentInChildren<engine::MeshRenderer>(true))
    renderer->SetSharedMaterial(arrowInGameMat[index], 0);
}

void MissionController::ClearCockpitGlass() {
  // The material is shared by the helicopters, so this one write covers them all.
  if (GlassMat) GlassMat->SetFloat("_GlassTransparency", kGlassTransparency);
}

void MissionController::Update() {
  UpdateInstruments();
}

// Prefers the stored body and falls back to a component look-up, so the speed can be read even
// while heliRigid is unset. Null when there is no helicopter or it has no body.
engine::Rigidbody* MissionController::FlownBody() const {
  if (heliRigid) return heliRigid.Get();
  return HelicopterInGame ? HelicopterInGame->GetComponent<engine::Rigidbody>() : nullptr;
}

void MissionController::UpdateInstruments() {
  // Returning here leaves the HUD showing its last values, for example after a failure.
  if (!Ingame || isFailed || !HelicopterInGame) return;
  engine::Transform& heli = HelicopterInGame->transform();
  HudCanvasScript* hudScript = hudCanvasScript.Get();

  Altitude = heli.Position().y;
  const engine::Rigidbody* body = FlownBody();
  // A helicopter without a body reads as standing still. With one, 20 m/s gives a heliVelocity of
  // 50, shown as 50 km/h and 31 mph.
  const engine::Vector3 velocity = body ? body->Velocity() : engine::Vector3{0, 0, 0};
  heliVelocity = 2.5f * engine::Vec::Magnitude(velocity);
  verticalSpeed = velocity.y;
  const engine::Vector3 euler = heli.LocalEulerAngles();
  // Angles above 180 are turned into negative ones, so the ladder moves a little to either side of
  // zero: 350 becomes -10, while 10 stays 10.
  const float pitch = euler.x > 180 ? euler.x - 360 : euler.x;
  // The fields above are already up to date at this point, so they stay usable when there is no
  // HUD.
  if (!hudScript) return;

  SetHudText(hudScript->altitudeText.Get(), Whole(Altitude));
  // The large hand turns once per 10000 m and the small one once per 100 m. At 250 m they stand at
  // -9 and -900 degrees, the latter being two and a half turns.
  SetLocalZ(hudScript->altitudeSpeedArrow.Get(), Altitude * -0.036f);
  SetLocalZ(hudScript->altsmallArrow.Get(), Altitude * -3.6f);

  SetHudText(hudScript->heliVelocityTextKMH.Get(), Whole(heliVelocity));
  SetHudText(hudScript->heliVelocityTextMPH.Get(), Whole(heliVelocity * kKmhPerReadout));
  // This needle is set in world rotation, unlike the other hands. It rests at -20 degrees and
  // reaches -170 at a read-out of 100.
  if (engine::Transform* needle = hudScript->speedArrownew.Get())
    needle->SetRotation(engine::Quat::Euler(0, 0, heliVelocity * -1.5f - 20));

  // Each m/s moves the hand by 5 degrees. Level flight gives 450, the same as 90 degrees; a climb
  // of 2 m/s gives 440, the same as 80.
  SetLocalZ(hudScript->verticalSpeedArrow.Get(), (90 - verticalSpeed) * 5);

  // The pitch ladder slides vertically by the pitch angle; its horizontal place stays.
  if (engine::Transform* ladder = angularrect.Get()) {
    engine::Vector3 p = ladder->LocalPosition();
    ladder->SetLocalPosition({p.x, pitch, p.z});
  }
  // The instrument turns against the helicopter's roll: a roll of 15 degrees sets it to -15.
  SetLocalZ(hudScript->AngularInst.Get(), -euler.z);
}

// The slider shows the ground gained since the objective was placed, not the distance left. Placed
// at 1000 m and now 300 m away, it is set to 700; farther away than at the start, the value is
// negative.
void MissionController::SliderCalculateDistance() {
  HudCanvasScript* hudScript = hudCanvasScript.Get();
  if (!hudScript || !Ingame || isFailed || !HelicopterInGame) return;
  const float distance =
      engine::Vec::Distance(HelicopterInGame->transform().Position(), finalpointDist);
  SetHudSliderValue(hudScript->distanceSlider.Get(), distanceFinal - distance);
  // The same test as "slider value >= distanceFinal - 100", without its rounding.
  if (distance <= kObjectiveNear && hudScript->objetivoSlider)
    engine::Tween::PunchScale(hudScript->objetivoSlider, {1, 1, 1}, 2);
}

void MissionController::lastPosition() {
  // The test of isFailed keeps the place of a failure from overwriting the last good sample that a
  // revive relies on.
  if (!Ingame || isFailed || !HelicopterInGame) return;
  lastPos = HelicopterInGame->transform().Position();
}

void MissionController::rpmset() {
  if (Chopper) Chopper->PropellerRPM = 100;
}

}  // namespace game
