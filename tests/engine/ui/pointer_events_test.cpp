/*
 * Drives pointer input against a 1280 x 720 UI and checks which widget gets which callback, and in
 * what order. Input takes two paths: touches and mouse changes put into CurrentInput() take effect
 * at the next Frame(), while calls such as ui->PointerDown act at once. Either way the events land
 * in the log of a probe on the area, which also receives those from the knob inside it. Widgets
 * made after SetUp need a Frame() or LayoutNow() before they are pressed.
 */
#include "ui_fixture.h"

namespace uitest {
namespace {

// Records every pointer event it gets, like an on-screen stick would use them.
class StickProbe : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  RC_COMPONENT(StickProbe)

 public:
  std::vector<std::string> log;
  // A copy of the latest event, so its fields can still be checked after the callback has
  // returned.
  PointerEventData last;
  bool destroyOnDown = false;
  void OnPointerDown(const PointerEventData& e) override {
    Note("down", e);
    // Must stay the last step: this destroys the probe itself, so no member may be touched after
    // it. The note is taken before it for the same reason.
    if (destroyOnDown) DestroyImmediate(&gameObject());
  }
  void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
  void OnBeginDrag(const PointerEventData& e) override { Note("begin", e); }
  void OnDrag(const PointerEventData& e) override { Note("drag", e); }
  void OnEndDrag(const PointerEventData& e) override { Note("end", e); }
  void OnPointerEnter(const PointerEventData& e) override { Note("enter", e); }
  void OnPointerExit(const PointerEventData& e) override { Note("exit", e); }

 private:
  void Note(const char* what, const PointerEventData& e) {
    log.push_back(what);
    last = e;
  }
};
RC_REGISTER_COMPONENT(StickProbe);

class PointerEventsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
    // Centred at (640 - 300, 360) = (340, 360), so it covers x 190 to 490 and y 210 to 510. The
    // knob shares that centre and covers x 290 to 390.
    area = MakeBox("Area", canvas, {-300, 0}, {300, 300});
    knob = MakeBox("Knob", area, {0, 0}, {100, 100});
    probe = area->AddComponent<StickProbe>();
    Frame();
  }
  GameObject* canvas = nullptr;
  GameObject* area = nullptr;
  GameObject* knob = nullptr;
  StickProbe* probe = nullptr;
};

TEST_F(PointerEventsTest, AFingerPressesDragsAndLiftsThroughTheInputLayer) {
  const Vector2 at{340, 360};  // on the knob, whose parent handles the events
  CurrentInput().TouchBegin(0, at);
  Frame();
  EXPECT_THAT(probe->log, ::testing::ElementsAre("enter", "down"));
  EXPECT_EQ(probe->last.pointerId, 0);

  // Under the drag threshold nothing moves yet.
  CurrentInput().TouchMove(0, at + Vector2(4, 0));
  Frame();
  EXPECT_EQ(probe->log.size(), 2u);
  CurrentInput().TouchMove(0, at + Vector2(40, -10));
  Frame();
  EXPECT_THAT(probe->log, ::testing::ElementsAre("enter", "down", "begin", "drag"));
  EXPECT_THAT(probe->last.position, Near2(at + Vector2(40, -10), 1e-4f));
  // The delta counts from the previous move, not from the press: 40 - 4 = 36 across. The 4 pixels
  // that were too few to start a drag are therefore not in it.
  EXPECT_THAT(probe->last.delta, Near2(Vector2(36, -10), 1e-4f));
  EXPECT_THAT(probe->last.pressPosition, Near2(at, 1e-4f));
  // The press and the drag name the object whose handler took them, while the raw press names the
  // widget that was actually hit.
  EXPECT_EQ(probe->last.pointerPress.Get(), area);
  EXPECT_EQ(probe->last.rawPointerPress.Get(), knob);
  EXPECT_EQ(probe->last.pointerDrag.Get(), area);

  // Dragging off the widget keeps the drag on it; lifting ends it.
  CurrentInput().TouchMove(0, {1200, 700});
  Frame();
  CurrentInput().TouchEnd(0, {1200, 700});
  Frame();
  // The finger left the area a frame before it lifted, yet "exit" comes last: the held widget
  // keeps its pointer until "up" and "end" have been sent.
  EXPECT_THAT(probe->log, ::testing::ElementsAre("enter", "down", "begin", "drag", "drag", "up",
                                                 "end", "exit"));
  EXPECT_FALSE(ui->IsPointerOverUI(0));
}

TEST_F(PointerEventsTest, TheMouseHoversPressesAndClicks) {
  GameObject* button = MakeBox("Button", canvas, {300, 0}, {200, 100});
  Button* b = button->AddComponent<Button>();
  int clicks = 0;
  b->onClick.AddListener([&](const MessageArg&) { ++clicks; });
  // Lays out the new button, centred at (640 + 300, 360) = (940, 360), before the mouse goes
  // there.
  Frame();
  Image* image = button->GetComponent<Image>();

  CurrentInput().SetMousePosition({940, 360});
  Frame();
  EXPECT_TRUE(b->IsPointerInside());
  EXPECT_TRUE(ui->IsPointerOverUI(kMousePointer));
  CurrentInput().SetMouseButton(0, true);
  // More than a single frame, so that the tint has time to reach the pressed colour before it is
  // compared. The same holds for the way back to 1 below.
  Frame(10);
  EXPECT_NEAR(image->Tint().r, b->colors.pressedColor.r, 1e-4f);
  CurrentInput().SetMouseButton(0, false);
  Frame();
  EXPECT_EQ(clicks, 1);
  CurrentInput().SetMousePosition({10, 10});
  Frame(10);
  EXPECT_FALSE(b->IsPointerInside());
  EXPECT_NEAR(image->Tint().r, 1.0f, 1e-4f);

  // A press and release between two frames is still a click.
  CurrentInput().SetMousePosition({940, 360});
  CurrentInput().SetMouseButton(0, true);
  CurrentInput().SetMouseButton(0, false);
  // By now the mouse button is already up again, so this click can only come from the recorded
  // changes, not from the button's current state.
  Frame(2);
  EXPECT_EQ(clicks, 2);
}

TEST_F(PointerEventsTest, DraggingFromAButtonHandsThePointerToTheDragAndCancelsTheClick) {
  // A button inside the draggable area: the drag belongs to the area.
  GameObject* button = MakeBox("Button", knob, {0, 0}, {50, 50});
  Button* b = button->AddComponent<Button>();
  int clicks = 0;
  b->onClick.AddListener([&](const MessageArg&) { ++clicks; });
  ui->LayoutNow();
  // Direct calls need no Frame(), so the button's state can be checked between one pointer step
  // and the next.
  ui->PointerDown(5, {340, 360});
  EXPECT_TRUE(b->IsPointerDown());
  ui->PointerMove(5, {400, 360});
  EXPECT_FALSE(b->IsPointerDown());  // it was told the pointer went up
  // Back over the button before the release: the click is lost because a drag began, not because
  // the pointer was let go elsewhere.
  ui->PointerMove(5, {340, 360});
  ui->PointerUp(5, {340, 360});
  EXPECT_EQ(clicks, 0);
  EXPECT_THAT(probe->log, ::testing::Contains("end"));
  // Without a drag the same press and release clicks.
  EXPECT_TRUE(ClickObject(*button));
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventsTest, TwoFingersHoldTwoWidgets) {
  GameObject* other = MakeBox("Other", canvas, {300, 0}, {200, 200});
  StickProbe* second = other->AddComponent<StickProbe>();
  ui->LayoutNow();
  CurrentInput().TouchBegin(1, {340, 360});
  CurrentInput().TouchBegin(2, {940, 360});
  Frame();
  CurrentInput().TouchMove(1, {300, 300});
  CurrentInput().TouchMove(2, {960, 420});
  Frame();
  EXPECT_THAT(probe->last.position, Near2(Vector2(300, 300), 1e-4f));
  EXPECT_THAT(second->last.position, Near2(Vector2(960, 420), 1e-4f));
  // Each probe has seen only its own finger, although both moved in the same frame.
  EXPECT_EQ(probe->last.pointerId, 1);
  EXPECT_EQ(second->last.pointerId, 2);
  CurrentInput().TouchEnd(2, {960, 420});
  Frame();
  EXPECT_EQ(second->log.back(), "exit");
  // Lifting finger 2 sends nothing to the first probe: finger 1 is still down and its drag has not
  // ended.
  EXPECT_EQ(probe->log.back(), "drag");
}

TEST_F(PointerEventsTest, ScriptedFingerGoesThroughTheInputLayer) {
  SimulatePointerDown({340, 360});
  Frame();
  EXPECT_EQ(Input::TouchCount(), 1);
  SimulatePointerMove({400, 400});
  Frame();
  // Lifted where it already was, so the log shows a single "drag" before "up".
  SimulatePointerUp({400, 400});
  Frame();
  EXPECT_THAT(probe->log,
              ::testing::ElementsAre("enter", "down", "begin", "drag", "up", "end", "exit"));
  EXPECT_EQ(probe->last.pointerId, kScriptedFinger);
  // The touch count is checked one frame after the lift has been handled.
  Frame();
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(PointerEventsTest, AHandlerMayDestroyItsObject) {
  probe->destroyOnDown = true;
  // From here on probe, area and knob all point to destroyed objects. The test goes on by screen
  // position and looks the area up by its path instead.
  ui->PointerDown(1, {340, 360});
  ui->PointerMove(1, {400, 360});
  ui->PointerUp(1, {400, 360});
  EXPECT_EQ(GameObject::Find("Canvas/Area"), nullptr);
  Frame();
  EXPECT_EQ(PointerAt({340, 360}), nullptr);
}

TEST_F(PointerEventsTest, AnEventTriggerTakesOnlyWhatIsBound) {
  // A trigger on the knob bound to press only: drags still reach the area above it.
  auto* trigger = knob->AddComponent<EventTrigger>();
  int presses = 0;
  trigger->pointerDown.AddListener([&](const MessageArg&) { ++presses; });
  ui->PointerDown(1, {340, 360});
  ui->PointerMove(1, {400, 360});
  ui->PointerUp(1, {400, 360});
  EXPECT_EQ(presses, 1);
  // The trigger took the press, so the area sees neither "down" nor "up", but everything the
  // trigger left unbound still climbs to it.
  EXPECT_THAT(probe->log, ::testing::ElementsAre("enter", "begin", "drag", "end", "exit"));
}

}  // namespace
}  // namespace uitest
