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

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "game/missions/mission.h"
#include "game/state/missions.h"

namespace game {

class ChopperController;
class ChopperHealth;
class HudCanvasScript;
class MenuController;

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

  // The mission description for a mode; empty, with the unexpected-mode line logged, for a
  // value that is not a playable mode. The texts themselves come with mission progress.
  std::string GetMissionDescription(int missionMode, bool withSpace);
  // Places the first objective of the mission mode and where the distance slider measures to.
  void PlaceFirstObjective();
  // Places one objective: the template at the point, its sign, and the slider's range.
  void GenerateObjetivo(engine::GameObject* objective, engine::GameObject* point,
                        const std::string& text, engine::GameObject* sign, bool altura, bool filho);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void SpawnHud();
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
};

}  // namespace game
