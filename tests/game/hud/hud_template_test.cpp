// The shipped HUD template: every widget the game reaches is wired, the panels start at the
// back, and its buttons work through the UI's own hit testing.
#include "engine/ui/ui.h"
#include "game/flight/joystick.h"
#include "game/hud/hud_auto_pilot.h"
#include "game/hud/hud_canvas_script.h"
#include "game/hud/hud_control.h"
#include "game/hud/hud_engine.h"
#include "game/hud/hud_lights.h"
#include "game/hud/hud_painel.h"
#include "game/hud/hud_throttle.h"
#include "hud_fixture.h"
#include "toolkit/ui_bitmap_font.h"

namespace hudtest {
namespace {

using game::HudCanvasScript;

class TemplateTest : public HudTest {
 protected:
  TemplateTest() {
    // The screen size is fixed before the copy is made, so pointer positions and widget corners
    // are measured on a known 1280 by 720 screen.
    ui::UiSystem::Ensure(engine).SetScreenSize(Vector2{1280, 720});
    GameObject* original = engine.Template("hud");
    EXPECT_NE(original, nullptr) << "data/templates/hud.json";
    // Leaves hud null, which is why each test opens with ASSERT_TRUE(hud) before touching a
    // widget.
    if (!original) return;
    hudObject = Instantiate(*original);
    hud = hudObject->GetComponent<HudCanvasScript>();
    hud->missionController = missions;
    missions->hudCanvasScript = hud;
    Frames(2);
  }
  // Finds a widget by its path below the HUD's root. A missing path is recorded as a failure here,
  // so calling it and dropping the result is a check in itself.
  GameObject* At(const std::string& path) const {
    Transform* t = hudObject->transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t ? &t->gameObject() : nullptr;
  }
  ui::UiSystem& Ui() { return *ui::UiSystem::Find(); }
  // Holds the pointer on a widget for the given frames.
  void Hold(GameObject* widget, int frames) {
    // Layout is brought up to date first, because the widget's centre is worked out once and used
    // for both the press and the release.
    Ui().LayoutNow();
    const Vector2 at = ui::ScreenCenterOf(*widget->GetComponent<ui::RectTransform>());
    Ui().PointerDown(ui::kScriptedPointer, at);
    Frames(frames);
    Ui().PointerUp(ui::kScriptedPointer, at);
  }
  bool Click(GameObject* widget) {
    // As in Hold, the click needs current positions. The result tells whether the click got
    // through, and the tests treat false as fatal because their later steps build on it.
    Ui().LayoutNow();
    return ui::ClickObject(*widget);
  }

  GameObject* hudObject = nullptr;
  HudCanvasScript* hud = nullptr;
};

TEST_F(TemplateTest, EveryWidgetTheGameReachesIsWired) {
  ASSERT_TRUE(hud);
  // Pointers to the references let one loop check widgets of the same type; members of other types
  // are checked in the groups below.
  const Ref<GameObject>* objects[] = {&hud->cameraminimap,
                                      &hud->SliderThrottle,
                                      &hud->distanceSlider,
                                      &hud->objetivoSlider,
                                      &hud->sliderFollow,
                                      &hud->sliderTimeToComplete,
                                      &hud->sliderFireToComplete,
                                      &hud->sliderWaterCharge,
                                      &hud->sliderParachute,
                                      &hud->sliderBoatsSaved,
                                      &hud->waterCharge,
                                      &hud->btnEnableWaterPipe,
                                      &hud->btnWaterpipe,
                                      &hud->btnEject,
                                      &hud->btnLaser,
                                      &hud->autoLandingBtn,
                                      &hud->instruments,
                                      &hud->bottom,
                                      &hud->altitudeText,
                                      &hud->heliVelocityTextKMH,
                                      &hud->heliVelocityTextMPH,
                                      &hud->map,
                                      &hud->mapPoint,
                                      &hud->PauseMenu,
                                      &hud->textVip,
                                      &hud->recScreen,
                                      &hud->Thunder,
                                      &hud->Manche,
                                      &hud->rope};
  for (const Ref<GameObject>* r : objects)
    EXPECT_TRUE(*r);
  for (const Ref<Transform>* r : {&hud->altitudeSpeedArrow, &hud->altsmallArrow,
                                  &hud->speedArrownew, &hud->verticalSpeedArrow, &hud->AngularInst})
    EXPECT_TRUE(*r);
  EXPECT_TRUE(hud->mapwaypoint && hud->maphelicopter && hud->lineAtoB && hud->btnHidePanel);
  EXPECT_TRUE(hud->hudEngine && hud->hudThrottle && hud->hudLights && hud->hudControl);
  ASSERT_EQ(hud->EnterExitButton.size(), 2u);
  EXPECT_TRUE(hud->EnterExitButton[0] && hud->EnterExitButton[1]);
  EXPECT_EQ(hud->HideShowPanelsSprite.size(), 2u);
  // The names other parts of the game look up.
  for (const char* path : {"Instruments", "Bottom", "Top", "BtnMissil", "PanelPlayingWithChar",
                           "Instruments/SliderDistance", "PauseMenu/Map/objetivo", "BtnEject",
                           "SliderFireToComplete", "Panels/PanelCameras", "Panels/PanelOptions"})
    At(path);
  EXPECT_TRUE(hud->Manche->GetComponentInChildren<game::Joystick>(true));
  // Only the flight's copy is drawn: the template's own canvas is off the UI's list.
  EXPECT_EQ(Ui().RootCanvases().size(), 1u);
}

TEST_F(TemplateTest, ThePanelsStartAtTheBackAndTheToggleBringsThemIn) {
  ASSERT_TRUE(hud);
  auto* cameras = At("Panels/PanelCameras")->GetComponent<game::HUDPainel>();
  EXPECT_FLOAT_EQ(cameras->transform().LocalPosition().x, -960);
  EXPECT_TRUE(hud->instruments->ActiveSelf());
  ASSERT_TRUE(Click(At("Bottom/ButtonBar/camera")));
  Frames(45);
  EXPECT_FLOAT_EQ(cameras->transform().LocalPosition().x, 960);
  EXPECT_FALSE(hud->instruments->ActiveSelf());
  // The same toggle is clicked while its panel is open. A panel lying over the bar would catch the
  // pointer and leave no way to close it.
  ASSERT_TRUE(Click(At("Bottom/ButtonBar/camera"))) << "the bar stays clickable over the panel";
  Frames(20);
  EXPECT_FALSE(cameras->gameObject().ActiveSelf());
  EXPECT_TRUE(hud->instruments->ActiveSelf());
}

TEST_F(TemplateTest, TheButtonsWorkThroughTheUi) {
  ASSERT_TRUE(hud);
  chopper->isLanded = false;
  // With the chopper's own updates off, the trim and engine state read below are not changed by
  // its frame work, only by what the buttons do.
  chopper->SetEnabled(false);
  Hold(At("Bottom/Rudder/RudderRight"), 25);
  Frames(1);
  // Right trim is negative, so the test asks for a value below -0.05 and not merely for a change.
  EXPECT_LT(chopper->yawRudderTrim, -0.05f) << "held right rudder trims to the right";

  ASSERT_TRUE(Click(At("Top/EnginePanel/SwitchGroup/Starter")));
  EXPECT_FALSE(hud->hudEngine->starterStatus[0]);
  EXPECT_FALSE(chopper->engineRunning);

  // The amount is read just before the hold, and only its fall is checked, so the test does not
  // depend on how fast it drains.
  const float before = hud->hudEngine->qtdeRight;
  Hold(At("Top/EnginePanel/Dump"), 10);
  EXPECT_LT(hud->hudEngine->qtdeRight, before);

  ASSERT_TRUE(Click(At("Top/EnginePanel/Selector/SelLeft")));
  EXPECT_EQ(hud->hudEngine->state, game::HUDEngine::STATE_TO_LEFT);

  // The throttle follows a press on its track.
  GameObject* throttle = hud->SliderThrottle.Get();
  Ui().LayoutNow();
  const auto corners = throttle->GetComponent<ui::RectTransform>()->WorldCorners();
  // Corners 1 and 2 are the ends of the top edge, so this point lies midway across the track and
  // 40 pixels below its top.
  const Vector2 nearTop{(corners[1].x + corners[2].x) / 2, corners[1].y - 40};
  Ui().PointerDown(ui::kScriptedPointer, nearTop);
  Ui().PointerUp(ui::kScriptedPointer, nearTop);
  // No frame runs between the press and this check, so the slider has to take its value from the
  // pointer event itself.
  EXPECT_GT(throttle->GetComponent<ui::Slider>()->Value(), 0.8f);
}

TEST_F(TemplateTest, TheOptionsPanelSwitchesLightsAndDialsTheAutopilot) {
  ASSERT_TRUE(hud);
  // Opening the panel comes first: it lets the autopilot script run and brings the buttons used
  // below to where the pointer can reach them.
  ASSERT_TRUE(Click(At("Bottom/ButtonBar/options")));
  Frames(45);
  auto* autopilot = At("Panels/PanelOptions")->GetComponent<game::HUDAutoPilot>();
  EXPECT_TRUE(autopilot->IsEnabled());
  Hold(At("Panels/PanelOptions/Box/Autopilot/AltitudeUp"), 60);
  EXPECT_EQ(autopilot->altitudeValue, 200) << "steps at the press and 50 frames later";
  // Another 60 frames are longer than the 50 between the two steps, so a button that still counted
  // as held would have moved the value on.
  Frames(60);
  EXPECT_EQ(autopilot->altitudeValue, 200) << "released: it stops";

  // The lights object is added after the HUD has started, so ChangeRef has to find it under the
  // helicopter it is given.
  GameObject* lights = Child(heli, "HELICOPTER_LIGHTS");
  hud->hudLights->ChangeRef(&heli->transform());
  EXPECT_EQ(hud->hudLights->helicopterLights.Get(), &lights->transform());
  ASSERT_TRUE(Click(At("Panels/PanelOptions/Box/Lights/BtnBeacons")));
}

// Screen rectangle of a widget: x0, y0, x1, y1 in pixels.
struct ScreenBox {
  float x0, y0, x1, y1;
  // The comparisons are strict, so boxes that merely share an edge do not overlap: with x from 0
  // to 10 and from 10 to 20, the test 10 < 10 fails.
  bool Overlaps(const ScreenBox& o) const {
    return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
  }
};
// Corners 0 and 2 lie opposite each other, and taking the smaller and larger of each coordinate
// keeps x0 <= x1 and y0 <= y1 even for a mirrored widget. The layout must be current when this is
// called.
ScreenBox BoxOf(GameObject* widget) {
  const auto c = widget->GetComponent<ui::RectTransform>()->WorldCorners();
  return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x),
          std::max(c[0].y, c[2].y)};
}

TEST_F(TemplateTest, OnAPhoneEveryTextIsAtLeastNinePixelsTall) {
  ASSERT_TRUE(hud);
  // The smaller screen takes effect through a frame and a fresh layout; without them the text
  // matrices could still belong to the 1280 by 720 screen.
  Ui().SetScreenSize(Vector2{844, 390});
  Frames(1);
  Ui().LayoutNow();
  int texts = 0;
  for (auto* text : hudObject->GetComponentsInChildren<toolkit::UIBitmapFont>(true)) {
    // A line of every font is 64 units of the text's own space.
    const Matrix4 m = text->transform().LocalToWorldMatrix();
    // Both ends of a 64-unit line are carried to the screen and their distance is the height in
    // pixels. A total scale of 0.15 gives 9.6 and passes, while 0.14 gives 8.96 and fails.
    // Measuring a length keeps the result right for turned text too.
    const Vector4 base = m * Vector4(0, 0, 0, 1), top = m * Vector4(0, 64, 0, 1);
    EXPECT_GE(glm::length(Vector2(top - base)), 9.0f)
        << ObjectPathOf(&text->gameObject()) << " \"" << text->Text() << "\"";
    ++texts;
  }
  // Without this check the test would pass when the search found no text at all.
  EXPECT_GT(texts, 0);
}

TEST_F(TemplateTest, TheOpenSidePanelsLeaveTheRudderButtonsFree) {
  ASSERT_TRUE(hud);
  // Each panel is opened, measured and closed again before the next, so every round starts with
  // both panels away and its click always means open.
  for (const char* panel : {"options", "camera"}) {
    SCOPED_TRACE(panel);
    ASSERT_TRUE(Click(At(std::string("Bottom/ButtonBar/") + panel)));
    Frames(45);
    Ui().LayoutNow();
    // The toggle "camera" belongs to PanelCameras, so the panel's name cannot be built from the
    // toggle's. The std::string makes this a comparison of text, not of pointers.
    const std::string name = panel == std::string("options") ? "PanelOptions" : "PanelCameras";
    const ScreenBox box = BoxOf(At("Panels/" + name + "/Box"));
    for (const char* rudder : {"Bottom/Rudder/RudderLeft", "Bottom/Rudder/RudderRight"}) {
      EXPECT_FALSE(box.Overlaps(BoxOf(At(rudder)))) << rudder;
    }
    ASSERT_TRUE(Click(At(std::string("Bottom/ButtonBar/") + panel)));
    Frames(45);
  }
  // Nor does the on-screen stick of the stick mode, at a desktop's or a phone's shape.
  hud->Manche->SetActive(true);
  // The three shapes are 16:9, a wide phone of about 2.16:1 and 4:3. Anchored widgets move
  // differently in each, so the layout is redone after every change of size.
  for (const Vector2 size : {Vector2{1280, 720}, Vector2{844, 390}, Vector2{1024, 768}}) {
    Ui().SetScreenSize(size);
    Frames(1);
    Ui().LayoutNow();
    for (const char* rudder : {"Bottom/Rudder/RudderLeft", "Bottom/Rudder/RudderRight"})
      EXPECT_FALSE(BoxOf(hud->Manche.Get()).Overlaps(BoxOf(At(rudder)))) << rudder << " " << size.x;
  }
}

}  // namespace
}  // namespace hudtest
