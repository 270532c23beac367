/*
 * Builds a HUD from JSON text and drives it with pointer events, checking that widgets call the
 * methods bound in the data. The bindings target the Recorder on the root object, which notes
 * calls and values for the tests to compare. Input goes in either through ClickObject or as
 * separate PointerDown, PointerMove and PointerUp calls with one pointer id. Positions come from
 * the laid-out rectangles, so a frame or LayoutNow has to run before they are read. The last test
 * needs no HUD and works on a bare slider.
 */
#include "engine/core/scene_file.h"
#include "recorder.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

// A small HUD as a data file would give it: a canvas, a script object and bound widgets.
const char* kHud = R"([
  {"name": "Hud", "components": [
     {"type": "RectTransform"},
     {"type": "Canvas"},
     {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
      "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
     {"type": "Recorder"}],
   "children": [
     {"name": "Pause", "components": [
        {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
         "anchoredPosition": [-10, -10], "sizeDelta": [80, 80]},
        {"type": "Image", "color": "#ffcc00"},
        {"type": "Button", "onClick": [
           {"target": "Hud", "component": "Recorder", "method": "Hit"},
           {"target": "Hud", "method": "Sender"}]}]},
     {"name": "Rudder", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
         "anchoredPosition": [20, 20], "sizeDelta": [100, 100]},
        {"type": "Image"},
        {"type": "EventTrigger",
         "pointerDown": [{"target": "Hud", "method": "Pressed", "arg": true}],
         "pointerUp": [{"target": "Hud", "method": "Pressed", "arg": false}],
         "pointerClick": [{"target": "Hud", "method": "At"}]}]},
     {"name": "Throttle", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
         "pivot": [0.5, 0], "anchoredPosition": [0, 40], "sizeDelta": [400, 40]},
        {"type": "Image", "color": [0.2, 0.2, 0.2, 1]},
        {"type": "Slider", "fillRect": "Hud/Throttle/Track/Fill",
         "handleRect": "Hud/Throttle/Area/Handle", "minValue": 0, "maxValue": 1, "value": 0.25,
         "onValueChanged": [{"target": "Hud", "method": "Value"}]}],
      "children": [
        {"name": "Track", "components": [
           {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "sizeDelta": [0, 0]}],
         "children": [
           {"name": "Fill", "components": [
              {"type": "RectTransform", "sizeDelta": [0, 0]}, {"type": "Image"}]}]},
        {"name": "Dial", "components": [
           {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 1],
            "pivot": [0, 0.5], "sizeDelta": [40, 0]},
           {"type": "Image", "imageType": "Filled", "fillMethod": "Radial360", "fillOrigin": 2,
            "fillAmount": 0.5, "fillClockwise": false, "raycastTarget": false}]},
        {"name": "Area", "components": [
           {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "sizeDelta": [0, 0]}],
         "children": [
           {"name": "Handle", "components": [
              {"type": "RectTransform", "sizeDelta": [20, 0]},
              {"type": "Image", "color": [1, 0, 0, 1]}]}]}]}]}
])";

class WidgetsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The base set-up must come first, since it adds the input and UI systems that the HUD is used
    // with.
    roots = BuildObjects(engine.Scene(), ParseJson(kHud, "hud"), "hud");
    // A fatal failure here keeps the test body from running, so the tests may use roots[0] and
    // recorder without checking the count again.
    ASSERT_EQ(roots.size(), 1u);
    recorder = roots[0]->GetComponent<Recorder>();
    // One frame lays out the canvas, so the tests can take screen positions straight away.
    Frame();
  }
  GameObject* Find(const char* path) { return GameObject::Find(path); }
  std::vector<GameObject*> roots;
  Recorder* recorder = nullptr;
};

TEST_F(WidgetsTest, ClickRunsTheCallsBoundInTheDataFile) {
  GameObject* pause = Find("Hud/Pause");
  ASSERT_TRUE(ClickObject(*pause));
  EXPECT_THAT(recorder->calls, ::testing::ElementsAre("Hit", "Sender"));
  // The sender passed to a bound method is the Button component, not the game object that holds
  // it.
  EXPECT_EQ(recorder->lastSender, pause->GetComponent<Button>());

  // Not interactable (itself, or through a group above): the click lands but does nothing.
  recorder->calls.clear();
  pause->GetComponent<Button>()->interactable = false;
  EXPECT_TRUE(ClickObject(*pause));
  // Switched back on first, so that in the next click only the group on the root can be what
  // blocks the button.
  pause->GetComponent<Button>()->interactable = true;
  roots[0]->AddComponent<CanvasGroup>()->interactable = false;
  EXPECT_TRUE(ClickObject(*pause));
  EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(WidgetsTest, DataFileFieldsReachTheWidgets) {
  const Image* dial = Find("Hud/Throttle/Dial")->GetComponent<Image>();
  // Enum fields are given by name in the data ("Filled", "Radial360"), while fillOrigin is given
  // as the plain number 2.
  EXPECT_EQ(dial->type, ImageType::Filled);
  EXPECT_EQ(dial->fillMethod, FillMethod::Radial360);
  EXPECT_EQ(dial->fillOrigin, 2);
  EXPECT_FALSE(dial->fillClockwise);
  EXPECT_FALSE(dial->raycastTarget);
  // A copy (as a HUD template is copied) keeps its bindings, pointing into the copy.
  GameObject* copy = Instantiate(*roots[0]);
  Recorder* copyRecorder = copy->GetComponent<Recorder>();
  // The copy lies exactly where the original does, so the original is switched off to leave the
  // copy's button as the one under the pointer.
  roots[0]->SetActive(false);
  Frame();
  // Searched from the copy's own transform, because a path lookup starting at "Hud" would not say
  // which of the two HUDs is meant.
  ASSERT_TRUE(ClickObject(copy->transform().Find("Pause")->gameObject()));
  EXPECT_THAT(copyRecorder->calls, ::testing::ElementsAre("Hit", "Sender"));
  // Bindings still pointing at the original would have left their calls here.
  EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(WidgetsTest, ClickNeedsPressAndReleaseOnTheSameWidget) {
  const Vector2 pause = ScreenCenterOf(RectOf(Find("Hud/Pause")));
  ui->PointerDown(7, pause);
  ui->PointerUp(7, {640, 360});  // slid off before letting go
  EXPECT_TRUE(recorder->calls.empty());
  ui->PointerDown(7, {640, 360});
  ui->PointerUp(7, pause);  // pressed elsewhere
  EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(WidgetsTest, ACoveredButtonIsNotClicked) {
  GameObject* cover = MakeBox("Cover", roots[0], {0, 0}, {10, 10});
  // Pause is 80 wide with its top right corner 10 in from the canvas corner, so it spans -90 to
  // -10 and its centre is at -50, -50. The cover is anchored to the same corner and centred on
  // that point, which is where the click goes.
  RectOf(cover).anchorMin = RectOf(cover).anchorMax = {1, 1};
  RectOf(cover).anchoredPosition = {-50, -50};
  EXPECT_FALSE(ClickObject(*Find("Hud/Pause")));
  EXPECT_TRUE(recorder->calls.empty());
  // The failed click names the object that took it, which shows the button was covered and not
  // merely missed.
  EXPECT_TRUE(Log::Contains("reached Hud/Cover"));
}

TEST_F(WidgetsTest, PressAndReleaseBindingsWithFixedArguments) {
  GameObject* rudder = Find("Hud/Rudder");
  const Vector2 at = ScreenCenterOf(RectOf(rudder));
  ui->PointerDown(3, at);
  // The fixed argument picks the entry: true in pointerDown records "down", false in pointerUp
  // records "up".
  EXPECT_THAT(recorder->calls, ::testing::ElementsAre("down"));
  ui->PointerUp(3, at);
  EXPECT_THAT(recorder->calls, ::testing::ElementsAre("down", "up"));
  // A call with no fixed argument gets the pointer position.
  EXPECT_THAT(recorder->values, ::testing::ElementsAre(at.x, at.y));
}

TEST_F(WidgetsTest, SliderFollowsTheDragAndReportsValues) {
  GameObject* throttle = Find("Hud/Throttle");
  Slider* slider = throttle->GetComponent<Slider>();
  EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
  const auto track = RectOf(throttle).WorldCorners();
  // Corners 0 and 2 are diagonally opposite, so their difference gives the width and the mean of
  // their y the middle line.
  const float left = track[0].x, width = track[2].x - track[0].x, y = (track[0].y + track[2].y) / 2;

  // Pressing off the handle jumps to the pointer; dragging follows it; past the end clamps.
  ui->PointerDown(1, {left + width * 0.8f, y});
  // The range is 0 to 1 and the handle's area spans the whole slider, so 0.8 of the width is the
  // value 0.8.
  EXPECT_NEAR(slider->Value(), 0.8f, 1e-3f);
  // No frame passes between the press and the move, so the layout is brought up to date by hand
  // after the value has changed.
  ui->LayoutNow();
  // The pointer also drifts 30 off the middle line, which must not matter: only x sets the value
  // here.
  ui->PointerMove(1, {left + width * 0.5f, y + 30});
  EXPECT_NEAR(slider->Value(), 0.5f, 1e-3f);
  ui->PointerMove(1, {left + width * 1.5f, y});
  ui->PointerUp(1, {left + width * 1.5f, y});
  EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
  // One value for the press and one for each move; the release happens at the value already
  // reached and adds no fourth.
  ASSERT_EQ(recorder->values.size(), 3u);
  EXPECT_NEAR(recorder->values[0], 0.8f, 1e-3f);
  EXPECT_NEAR(recorder->values[1], 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(recorder->values[2], 1.0f);

  // The fill reaches the value and the handle sits on it.
  ui->LayoutNow();
  slider->SetValue(0.5f);
  Frame();
  const auto fill = RectOf(Find("Hud/Throttle/Track/Fill")).WorldCorners();
  // Track stretches over the whole slider, so at 0.5 the right edge of the fill lies half the
  // width from the left.
  EXPECT_NEAR(fill[2].x, left + width * 0.5f, 1e-2f);
  EXPECT_NEAR(ScreenCenterOf(RectOf(Find("Hud/Throttle/Area/Handle"))).x, left + width * 0.5f,
              1e-2f);
}

// Checks the value rules alone, on a slider with no fill, handle or canvas. The range -1 to 3
// makes clamping at either end visible, and the counter tells changes that notify from those that
// do not.
TEST(SliderValues, ClampingRoundingAndDirection) {
  Engine engine;
  UiSystem::Ensure(engine);
  GameObject* go = engine.Scene().CreateObject("Slider");
  Slider* s = go->AddComponent<Slider>();
  s->minValue = -1;
  s->maxValue = 3;
  int changes = 0;
  s->onValueChanged.AddListener([&](const MessageArg&) { ++changes; });
  s->SetValue(7);
  EXPECT_FLOAT_EQ(s->Value(), 3);
  s->SetValue(3);  // unchanged: no event
  EXPECT_EQ(changes, 1);
  // (3 - -1) / (3 - -1) = 1.
  EXPECT_FLOAT_EQ(s->NormalizedValue(), 1);
  s->wholeNumbers = true;
  s->SetValue(1.6f);
  // 1.6 is rounded to 2, which is the second change counted.
  EXPECT_FLOAT_EQ(s->Value(), 2);
  s->SetValueWithoutNotify(-5);
  EXPECT_FLOAT_EQ(s->Value(), -1);
  // Still 2: the clamp from -5 to -1 went through the silent setter.
  EXPECT_EQ(changes, 2);
  // A value written straight into the field is clamped when read.
  s->value = 99;
  EXPECT_FLOAT_EQ(s->Value(), 3);
  s->SetValue(std::nanf(""));
  // NaN is not kept; the value falls to the minimum.
  EXPECT_FLOAT_EQ(s->Value(), -1);
}

}  // namespace
}  // namespace uitest
