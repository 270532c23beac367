// The side panels and their button bar, and the camera panel.
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/toggle.h"
#include "game/cameras/camera_manager.h"
#include "game/hud/hud_botoes.h"
#include "game/hud/hud_camera.h"
#include "game/hud/hud_painel.h"
#include "game/hud/hud_script.h"
#include "game/hud/hud_widgets.h"
#include "hud_fixture.h"

namespace hudtest {
namespace {

using game::HUDPainel;

// A HUD script that only counts its frames, to see when its panel lets it run.
class CountingScript final : public game::HUDScript {
  RC_COMPONENT(CountingScript)
 public:
  int frames = 0;
  int inits = 0;
  void init() override { ++inits; }

 protected:
  // The count rises only while the script is enabled, so a panel that switches its scripts off
  // leaves it standing still.
  void Update() override { ++frames; }
};
RC_REGISTER_COMPONENT(CountingScript);

class PanelsTest : public HudTest {
 protected:
  // The toggles, panels and script are wired together before the single frame runs, so whatever
  // HUDBotoes and HUDPainel do in that frame finds its references set. The tests then begin with
  // both panels at the back.
  PanelsTest() {
    canvas = Child(nullptr, "HUD");
    canvas->AddComponent<ui::RectTransform>();
    auto* scaler = canvas->AddComponent<ui::CanvasScaler>();
    // Half of the 1920 reference width is 960, the size of both x positions the tests expect: -960
    // at the back and 960 in front.
    scaler->referenceResolution = {1920, 1080};
    instruments = Child(canvas, "Instruments");
    GameObject* bar = Child(canvas, "ButtonBar");
    bar->AddComponent<ui::RectTransform>();
    toggles = bar->AddComponent<ui::ToggleGroup>();
    // Lets a second click on the lit toggle leave none on, which the last step of the slide test
    // depends on.
    toggles->allowSwitchOff = true;
    cameraToggle = MakeToggle(bar, "camera");
    optionsToggle = MakeToggle(bar, "options");
    cameras = MakePanel("PanelCameras");
    options = MakePanel("PanelOptions");
    camerasScript = cameras->gameObject().AddComponent<CountingScript>();
    buttons = bar->AddComponent<game::HUDBotoes>();
    buttons->painelCameras = cameras;
    buttons->painelOptions = options;
    buttons->instruments = instruments;
    Frames(1);
  }
  ui::Toggle* MakeToggle(GameObject* bar, const std::string& name) {
    GameObject* go = Child(bar, name);
    go->AddComponent<ui::RectTransform>();
    auto* toggle = go->AddComponent<ui::Toggle>();
    // Off before it joins the group, so no toggle is on at the start and no panel is asked for.
    toggle->isOn = false;
    toggle->SetGroup(toggles);
    return toggle;
  }
  HUDPainel* MakePanel(const std::string& name) {
    GameObject* go = Child(canvas, name);
    go->AddComponent<ui::RectTransform>();
    // The 12 is a marker: a panel that set its whole position instead of x alone would lose it.
    go->transform().SetLocalPosition({0, 12, 0});
    return go->AddComponent<HUDPainel>();
  }
  // Clicked receives only the name, which is the same for switching on and off, so the toggle has
  // to hold its new state before the call.
  void Click(ui::Toggle* toggle) {
    toggle->SetIsOn(!toggle->IsOn());
    buttons->clicked(toggle->gameObject().Name());
  }
  float X(HUDPainel* panel) const { return panel->transform().LocalPosition().x; }

  GameObject *canvas = nullptr, *instruments = nullptr;
  ui::ToggleGroup* toggles = nullptr;
  ui::Toggle *cameraToggle = nullptr, *optionsToggle = nullptr;
  HUDPainel *cameras = nullptr, *options = nullptr;
  CountingScript* camerasScript = nullptr;
  game::HUDBotoes* buttons = nullptr;
};

TEST_F(PanelsTest, BothPanelsStartAtTheBackWithTheInstrumentsShown) {
  EXPECT_EQ(buttons->paineis.size(), 2u);
  EXPECT_FLOAT_EQ(X(cameras), -960);
  EXPECT_FLOAT_EQ(cameras->transform().LocalPosition().y, 12) << "only x is set";
  EXPECT_FLOAT_EQ(X(options), -960);
  EXPECT_TRUE(instruments->ActiveSelf());
  EXPECT_FALSE(camerasScript->IsEnabled()) << "a panel at the back runs no script";
}

// The way from -960 to 960 is 1920 units: 0.64 s coming in at 3000 and 0.32 s going out at 6000.
// The waits of 40 and 20 frames have to outlast these times, while the single frames before them
// measure the speed.
TEST_F(PanelsTest, APanelSlidesInAt3000AndOutAt6000UnitsASecond) {
  Click(cameraToggle);
  EXPECT_FALSE(instruments->ActiveSelf());
  EXPECT_TRUE(camerasScript->IsEnabled());
  Frames(1);
  EXPECT_NEAR(X(cameras), -960 + 3000 * kFrame, 1e-3f);
  Frames(40);
  EXPECT_FLOAT_EQ(X(cameras), 960) << "snapped onto its target";
  EXPECT_GT(camerasScript->frames, 0);

  // Another toggle: the cameras go back (hidden at the end), the options come.
  Click(optionsToggle);
  // Only the options toggle was clicked; the group switched this one off, and the cameras panel
  // has to go back without a click of its own.
  EXPECT_FALSE(cameraToggle->IsOn());
  Frames(1);
  EXPECT_NEAR(X(cameras), 960 - 6000 * kFrame, 1e-3f);
  Frames(20);
  EXPECT_FLOAT_EQ(X(cameras), -960);
  EXPECT_FALSE(cameras->gameObject().ActiveSelf());
  // The options come in at the slower speed, so they get 41 frames since the switch (1 + 20 + 20),
  // as many as the cameras had on their way in.
  Frames(20);
  EXPECT_FLOAT_EQ(X(options), 960);

  // The open panel's toggle again: nothing on, both back, the instruments return.
  Click(optionsToggle);
  EXPECT_TRUE(instruments->ActiveSelf());
  Frames(20);
  EXPECT_FALSE(options->gameObject().ActiveSelf());
}

// A camera rig with the views and the selection calls the panel uses, recording the selections.
class RecordingRig final : public game::CameraManager {
  RC_COMPONENT(RecordingRig)
 public:
  std::vector<int> firstTime, chosen;
  // Both overrides only note the index and do not call the base class, so no view is really
  // switched. Two lists keep the start-up choice apart from later clicks.
  void setMainCameraToCameraIndexFirstTime(int index) override { firstTime.push_back(index); }
  void setMainCameraToCameraIndex(int index) override { chosen.push_back(index); }
};
RC_REGISTER_COMPONENT(RecordingRig);

class CameraPanelTest : public HudTest {
 protected:
  // The rig gets two views but the panel three buttons, so one button is left without a view.
  CameraPanelTest() {
    GameObject* rigObject = Child(nullptr, "camera_rig(Clone)");
    rig = rigObject->AddComponent<RecordingRig>();
    for (const char* view : {"Cockpit", "Orbit"})
      rig->order.emplace_back(Child(rigObject, view));
    GameObject* panel = Child(nullptr, "PanelCameras");
    panel->AddComponent<ui::RectTransform>();
    GameObject* grid = Child(panel, "Grid");
    grid->AddComponent<ui::RectTransform>();
    group = grid->AddComponent<ui::ToggleGroup>();
    hud = panel->AddComponent<game::HUDCamera>();
    hud->cameraManager = rig;
    for (int i = 0; i < 3; ++i) {
      GameObject* button = Child(grid, "Camera" + std::to_string(i + 1));
      hud->lstCameras.emplace_back(button->AddComponent<ui::RectTransform>());
      auto* toggle = button->AddComponent<ui::Toggle>();
      // The second toggle starts on, so the first choice must be index 1 and cannot be confused
      // with the fallback to view 0.
      toggle->isOn = i == 1;
      toggle->SetGroup(group);
      toggleList.push_back(toggle);
      for (const char* name : {"Number", "Bottom Label"})
        Child(button, name)->AddComponent<game::HudLabel>();
    }
    Frames(1);
  }
  std::string Label(int i, const char* child) const {
    // Find's result is used unchecked, so the child has to be one of the two label names added in
    // the constructor.
    return game::HudText(&hud->lstCameras[i]->transform().Find(child)->gameObject());
  }

  RecordingRig* rig = nullptr;
  ui::ToggleGroup* group = nullptr;
  game::HUDCamera* hud = nullptr;
  std::vector<ui::Toggle*> toggleList;
};

TEST_F(CameraPanelTest, ButtonsTakeTheNamesAndNumbersOfTheRigsViews) {
  // The rig's start (the fixture's first frame) labelled the panel and made the first choice.
  EXPECT_EQ(hud->lstCameras[0]->gameObject().Name(), "Cockpit");
  // The button's object keeps the view's own spelling while the label shows it in capitals.
  // Numbers count from one, so index 1 reads 2.
  EXPECT_EQ(Label(0, "Bottom Label"), "COCKPIT");
  EXPECT_EQ(Label(1, "Number"), "2");
  EXPECT_FALSE(hud->lstCameras[2]->gameObject().ActiveSelf()) << "no third view: its button hides";
  EXPECT_EQ(rig->firstTime, (std::vector<int>{1}))
      << "the toggle that is on makes the first choice";
}

TEST_F(CameraPanelTest, TwoQuickClicksSwitchOnceAndAnUnknownNamePicksTheFirstView) {
  hud->initHudCameras();
  toggleList[0]->SetIsOn(true);  // the group turns the second off
  hud->clicked();
  hud->clicked();  // the same click's second change event
  Frames(3);
  hud->clicked();  // within 0.1 s
  EXPECT_EQ(rig->chosen, (std::vector<int>{0}));
  Frames(3);
  // This click comes three frames after the refused one, a gap that was too short before. It is
  // accepted because the wait runs from the last real switch, and a refused call does not prolong
  // it.
  toggleList[1]->SetIsOn(true);
  hud->clicked();
  EXPECT_EQ(rig->chosen, (std::vector<int>{0, 1}));

  // A toggle named like no button picks the first view; names compare in any case.
  Frames(6);
  GameObject* strayObject = Child(&group->gameObject(), "Nowhere");
  strayObject->AddComponent<ui::RectTransform>();
  auto* stray = strayObject->AddComponent<ui::Toggle>();
  stray->isOn = false;
  stray->SetGroup(group);
  // Turning it on inside the group turns the second button's toggle off, so the stray is the one
  // that clicked finds on.
  stray->SetIsOn(true);
  hud->clicked();
  EXPECT_EQ(rig->chosen, (std::vector<int>{0, 1, 0}));
  strayObject->SetName("orbit");
  // The second button was renamed after the view "Orbit", so "orbit" matches index 1 despite the
  // small letter.
  EXPECT_EQ(hud->IndexOf(*stray), 1);
}

}  // namespace
}  // namespace hudtest
