#pragma once
// The main menu's controller, on the menu canvas. It restores the last helicopter, style and
// mission at start; lets the player pick a style, then one of its 20 missions (or one of 8 start
// helipads in free flight), each shown with its state, mode icon and short description; and on
// Play spawns the flyable helicopter on the start helipad, hides the menu and hands over to
// MissionController. It also toggles stick and tilt control, slides the style and mission
// strips, and enlarges one panel while the player holds a press on it.
//
// Pictures are sprite names (see engine/ui/sprite_library.h); widget callbacks are bound in the
// scene file to the operations declared in Describe.
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "game/missions/mission.h"

namespace game {

class MissionController;
class ConfigPanel;

class MenuController : public engine::Component {
  RC_COMPONENT(MenuController)
 public:
  engine::Ref<MissionController> missionController;
  engine::Ref<engine::GameObject> shadowObject;  // shown when a flight starts
  // The turntable and its pivot, taken at start from the scene's HelicopterMenuScript.
  engine::Ref<engine::GameObject> helicopterMenu;
  engine::Ref<engine::GameObject> helicopterPivot;
  std::vector<engine::Ref<engine::GameObject>> TrueFlyHeli;  // flyable helicopter templates
  engine::Ref<engine::GameObject> LastSpawnedHelicopterInMenu;
  engine::Ref<engine::ui::Button> sender;  // the helicopter button pressed last
  // The chosen style button's name split at "_": entry 1 is the style id.
  std::vector<std::string> missionStyleId{"mission", "free"};
  int idMission = 0;
  int idMissionAux = 0;          // running mission index, advanced by each won flight
  int helipadId = 0;             // index in MissionController.Helipads of the start helipad
  std::string indiceHelicotper;  // identifier of the helicopter flown in this flight

  // The two strips: styles, and the missions of the chosen style.
  engine::Ref<engine::ui::RectTransform> scrollMissions;
  engine::Ref<engine::GameObject> sliderMission, sliderMissionStyle;
  engine::Ref<engine::ui::RectTransform> rectMission, rectMissionStyle;
  engine::Vector3 firstPositionMission{0, 0, 0}, firstPositionMissionStyle{0, 0, 0};
  float posXFinalMission = 0, posXFinalMissionStyle = 0;
  float speedMission = 0, speedMissionStyle = 0;  // canvas units per frame
  engine::Vector3 deslocMission{0, 0, 0}, deslocMissionStyle{0, 0, 0};
  bool moverMission = false, moverMissionStyle = false;
  bool scrollMissionSelected = false;  // true while the style strip is the one shown
  engine::Ref<engine::ui::Image> btnStyleMission;

  // Pictures and the widgets that show them.
  std::vector<std::string> MissionBtnImg;     // 7: style picture, per style index
  std::vector<std::string> missionShapeImgs;  // 6: mission button background per style
  std::vector<std::string> FreeFlightImgs;    // 8: the free-flight helipad buttons
  std::vector<engine::Ref<engine::ui::Image>> missionShapeBtns;  // 20 mission buttons
  std::vector<engine::Ref<engine::ui::Image>> missionsImage;     // 20 state markers
  std::vector<std::string> checkMissionsImg;  // 3: state marker per state 0, 1, 2
  std::vector<engine::Ref<engine::ui::Image>> styleMissionsBtn;       // 20 mode icons
  std::vector<std::string> styleMissionsImg;                          // 10 mode icon pictures
  std::vector<engine::Ref<engine::GameObject>> styleMissionsNumbers;  // 20 number labels
  std::vector<engine::Ref<engine::ui::Text>> textMissions;            // 20 descriptions
  std::vector<engine::Ref<engine::ui::Text>> padNames;  // 20 helipad names (free flight)
  std::vector<std::string> auxMissionText;
  std::vector<engine::Ref<engine::ui::Image>> fadeBtns;    // 20 overlays
  std::vector<std::string> fadeBtnsImg;                    // [1]: the unavailable overlay
  std::vector<engine::Ref<engine::ui::Image>> checkMarks;  // 20 check marks of the toggles
  std::string imgFade, imgTransparent;  // check mark of the chosen toggle, of the others
  engine::Ref<engine::ui::Image> btnPlay;
  engine::Ref<engine::ui::Text> btnPlayText;
  std::vector<std::string> imgBtnPlay;
  std::vector<std::string> ControlsSprites;  // [0] stick, [1] tilt
  engine::Ref<engine::ui::Image> BtnControlImage;
  engine::Ref<engine::ui::Text> controlLabel;
  engine::Ref<engine::ui::Text> helicopterTitle;  // display name and category of the shown one

  engine::Ref<engine::GameObject> CubehelToGetaudio;
  engine::Ref<engine::AudioSource> cubeaudioHelicopter;
  std::vector<engine::AudioClipRef> helisound;  // [0] rotor, [1] the ufo's sound

  engine::Ref<ConfigPanel> configPanel;  // the settings panel; holding a press is refused over it
  engine::Ref<engine::GameObject> menuCamera;

  // Press-and-hold enlargement.
  engine::Ref<engine::ui::RectTransform> PanelToScale;
  engine::Vector3 MaxScale{3, 3, 3};
  float scaleMultiplier = 5;
  float timeDelay = 0;
  bool DoScale = false, DoOutScale = false, CropScale = false, LockClick = false;

  void Describe(engine::Fields& f) override;

  // Bound to widgets.
  void SelectMissionStyleMenu(engine::ui::Button* button);
  void SelectMissionsMenu(engine::ui::Toggle* toggle);
  void OnMissionToggle(std::string toggleName);  // a mission toggle changed; acts when it is on
  void btnChooseMissionStyle();
  void Gamestart();
  void ChangeControl();
  void HideClick(bool down);
  void SelectHelicopter(engine::ui::Button* button);
  void ScrollMissionStrip(int direction);  // one card left (-1) or right (+1)
  // The showroom's fly-by shot in place of the drifting cameras, and back.
  void ToggleShowcase();
  bool ShowcaseRunning() const;

  // The helicopter showroom.
  void criar();
  void GetLastHelicopter();
  void killHelicopters();
  void SetHelicopter();
  void ChangeMenuAudio();

  // Called on return from a flight as well.
  void CheckHelicopterMissions();
  void changeMission();
  void checkIconPlay();

  // The chosen style id ("free" when none was chosen).
  std::string StyleId() const;
  // Identifiers of every flyable template, in list order.
  std::vector<std::string> FlyableIdentifiers() const;
  // Identifier of the helicopter on the turntable; the stored one when none is shown yet.
  std::string ShownHelicopterId() const;

  // Sets every mission of every flyable helicopter available, once per install.
  void InitialiseMissions();
  // Whether the helicopter's mission `index` of the chosen style may start.
  bool IsMissionStartable(const std::string& helicopter, int index) const;
  // Completed missions of the helicopter in the chosen style.
  int CountCompletedMissions(const std::string& helicopter) const;
  // A won flight: completes the running mission of the flown helicopter and style and unlocks
  // the next one.
  void UnlockMission();

  // Reads the definition file of one mission (logged when missing).
  static std::optional<Mission> loadMission(const std::string& nameHel,
                                            const std::string& missionStyle, int index);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Coroutine FinishStart();
  void SelectStyleByName(const std::string& buttonName);
  void SelectMissionToggleByName(const std::string& toggleName);
  void ShowStyleMissions(int pictureIndex);
  void ShowFreeFlightPads();
  void ShowHelicopterTitle();
  void MakeMenuCopy(engine::GameObject& original);
  void Slide(engine::ui::RectTransform* rect, bool& mover, float target, float step);
  void PressAndHold(float dt);
  void HideBanner();
  int StoredHelicopterIndex() const;
  engine::GameObject* FlyableTemplate(const std::string& id) const;
};

}  // namespace game
