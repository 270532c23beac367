#pragma once
// The one controller of a flight. It lives in the main scene beside the menu for the whole run:
// the menu fills the hand-over fields, spawns the chosen helicopter on the start helipad and
// calls GameStart, which brings up the HUD, the pilot on foot, the camera rig, the first
// objective and the parked second helicopter. While a flight runs it drives the HUD's
// altitude, speed and attitude read-outs every frame, the objective distance slider every
// 0.5 s and samples the helicopter's position every 5 s (where a revive puts it back).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip_ref.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "game/missions/mission.h"
#include "game/missions/objectives/seta_point_to_mission.h"
#include "game/state/missions.h"

namespace game {

class ChopperController;
class ChopperHealth;
class HudCanvasScript;
class MenuController;
class SetaPointToMission;

// The helipads that move (the marker on them follows them on the ground plane).
bool IsMovingHelipad(const engine::GameObject* point);

class MissionController : public engine::Component {
  RC_COMPONENT(MissionController)
 public:
  // True while a flight runs: from GameStart until the mission is won or the player is back in
  // the menu. Process-wide, readable by scenarios as "MissionController.Ingame".
  static inline bool Ingame = false;

  // Scene references and templates.
  std::vector<engine::Ref<engine::GameObject>> RescuePoints;  // land points of objectives
  std::vector<engine::Ref<engine::GameObject>> WaterPoints;   // points on the water or coast
  std::vector<engine::Ref<engine::GameObject>> Helipads;    // each with a "PointToSpawnHuman" child
  std::vector<engine::Ref<engine::GameObject>> HardPoints;  // risky-flight ring points
  engine::Ref<engine::GameObject> hudCanvas;                // template of the in-flight HUD
  engine::Ref<engine::GameObject> camerasTemplate;          // template of the camera rig
  engine::Ref<engine::GameObject> CharacterToSpawn;         // template of the pilot on foot
  engine::Ref<engine::Transform> PointToSpawnSecretHelicopter;
  std::int32_t HelicopterLayer = 0;                // layer mask of the helicopters' colliders
  engine::Ref<engine::GameObject> MissionObjects;  // mission props, hidden in free flight
  engine::Ref<engine::GameObject> setaFather;      // root of the guidance arrow
  engine::Ref<engine::GameObject> arrowInGameImg;  // the in-world arrow picture
  // Its two looks: 0 pointing at an objective, 1 at a helipad.
  std::vector<std::shared_ptr<engine::render::Material>> arrowInGameMat;
  std::shared_ptr<engine::render::Material> GlassMat;  // cockpit glass of every helicopter
  engine::Ref<MenuController> menuController;
  engine::Ref<SetaPointToMission> setaPointToMission;  // the guidance arrow
  engine::Ref<engine::GameObject> MissionCanvas;       // the mission message panel
  engine::Ref<engine::GameObject> revivePanel;         // the revive offer
  std::vector<engine::AudioClipRef> SoundEffects;      // 0 message chime, 1 mission won
  // Objective and sign templates, placed by the first objective of a mission.
  engine::Ref<engine::GameObject> armyPackMission, parachuteRing, dirigivel, Fire, FirePipe,
      hardcoreRing, Build, Baloon, parachute, empty;
  std::vector<engine::Ref<engine::GameObject>> tvnewstemplate, RescueThings, RescueWaterThings,
      containerThings;
  engine::Ref<engine::GameObject> signobject, helipadSign, SignComum, GeoSign, LargeCubeSign;

  // Hand-over fields, set by the menu before GameStart.
  bool FreeFly = false;
  Missions currentMission = Missions::FREE;
  int missionLevel = 0;  // a MissionModes value
  Mission selectedMission;
  int missionIdFinal = 0;                             // index into the point list of the mode
  int helipadIdFinal = 0;                             // index in Helipads of the destination
  engine::Ref<engine::GameObject> currentHelicopter;  // menu turntable copy, destroyed at start
  engine::Ref<engine::GameObject> HelicopterInGame;   // the flown helicopter

  // Runtime state.
  engine::Ref<engine::AudioSource> thisaudio;  // this controller's own sound source
  engine::Ref<engine::GameObject> hud;
  engine::Ref<HudCanvasScript> hudCanvasScript;
  engine::Ref<ChopperController> Chopper;
  engine::Ref<engine::Rigidbody> heliRigid;
  engine::Ref<ChopperHealth> chopperHealth;
  engine::Ref<engine::GameObject> SpawnedChar;
  engine::Ref<engine::GameObject> InstantiatedCam;
  engine::Ref<engine::GameObject> cameraToShake;
  engine::Ref<engine::GameObject> SecretChopperSpawned;
  // HUD groups hidden while the pilot is on foot: "Instruments", "Bottom", "Top", "BtnMissil"
  // (null when the HUD has none) and "PanelPlayingWithChar".
  std::vector<engine::Ref<engine::GameObject>> DisabledComponents;
  engine::Ref<engine::Transform> angularrect;  // pitch ladder of the attitude indicator
  float Altitude = 0;                          // m, world height of the helicopter
  float heliVelocity = 0;                      // read-out speed: 2.5 x the body's speed in m/s
  float verticalSpeed = 0;                     // m/s
  float distanceFinal = 0;  // m from the helicopter to the objective when it was placed
  engine::Vector3 finalpointDist{0, 0, 0};  // where the objective was placed
  engine::Vector3 lastPos{0, 0, 0};
  bool joystickenabled = false;
  std::string missionText;
  bool checkWayMission = false;
  bool isFailed = false;
  bool revived = false;               // a revive is running: a failure now ends the flight
  bool checkCompleteMission = false;  // the stored completion is written for this flight
  float TempoVip = 0;                 // s left on the VIP countdown
  engine::Ref<engine::GameObject> objMissao0, objMissao1;  // the objective (or marker), its sign
  engine::Ref<engine::GameObject> objetivoespecial;        // a moving helipad the marker follows
  bool pipeison = false;
  bool pipespawned = false;
  int tourCount = 0;

  void Describe(engine::Fields& f) override;

  void GameStart();
  void FreeFlyMission();
  void CreateSecretHelicopter();
  engine::Coroutine EnableKinematic();
  engine::Coroutine WaitForDisableCanvas(engine::Ref<engine::Transform> hudT);
  void SliderCalculateDistance();
  void lastPosition();
  void rpmset();

  // The mission description of a mode, with line breaks (start of a flight) or on one line
  // (the menu's buttons); empty, with the unexpected-mode line logged, for any other value.
  static std::string GetMissionDescription(int missionMode, bool WithSpace);
  // Places the first objective of the mission mode and where the distance slider measures to.
  void PlaceFirstObjective();
  // Places one objective: a copy of `obj` at objetivo[missionIdFinal] (raised 200..600 m with
  // `altura`), a copy of the sign over it (its child with `filho`), the arrow's target, the
  // description panel with `txt`, and the distance slider's range. A position outside the list
  // places nothing and logs why.
  void GenerateObjetivo(engine::GameObject* obj,
                        const std::vector<engine::Ref<engine::GameObject>>& objetivo,
                        engine::GameObject* signinst, bool altura, bool filho,
                        const std::string& txt);

  // The mission panel: shows a text and pauses the game until the panel is closed.
  engine::Coroutine startCanvas(std::string txt, float delay);
  void sendMessageToUser(const std::string& text);
  void OnlyDisableMisionCanvas();
  // The stage-clear step: the landing marker on the destination helipad, and the message.
  void GerateHelipad();
  void ParachuteComplete(engine::GameObject* obj);
  void FireMissionComplete();
  void hardcoreComplete();
  void TvNewsComplete();
  void ArmyComplete();
  void BuildComplete();
  void FollowMissionComplete();
  void containerComplete();
  // The win (ignored after a failure) and the failure.
  void CompleteMission();
  void MissionFailed();
  void VipEnableTimer();
  void TempoIE();
  // The revive panel's controls, the in-place revive and the spare full revive.
  void onButtonWatchVideo();
  void ReviveMode2();
  void revive();
  // Back to the menu: every object of the flight destroyed, the menu shown and refreshed.
  void onButtonGameOver();
  void Ads_onRewardedCompleted(const std::string& currency, int value);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void SpawnHud();
  void ResetFlightState();
  void ShowLaserButtonIfAlien();
  void DestroyRipplesAndMenuCopy();
  void StartInstruments();
  bool SpawnPilot();
  void SpawnCameraRig(bool behindPilot);
  void RemoveCockpitPilotFigures();
  void UpdateInstruments();
  void ClearCockpitGlass();
  void SetArrowMaterial(int index);
  engine::Rigidbody* FlownBody() const;
  void SetDistanceReference(const engine::Vector3& target);
  void PlaySound(int index);
  engine::Coroutine WinSequence();
  engine::Coroutine FailureSequence();
  engine::Coroutine TempoStep();
  void ShowMissionText(const std::string& text);
  void DestroyFlightObjects();

  // Every object this flight placed (objectives, signs, markers): the return to the menu
  // removes them all, also those an objective has since replaced.
  std::vector<engine::Ref<engine::GameObject>> placed_;
  int rewardListener_ = 0;
  engine::CoroutineHandle sequence_;  // the running win or failure sequence
};

}  // namespace game
