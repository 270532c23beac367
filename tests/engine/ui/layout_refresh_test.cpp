// The layout keeps answers between passes and frames (component look-ups, child lists, size
// answers, the drawn list): a change made between two frames must show in the next frame
// exactly as if everything had been laid out from scratch.
#include <functional>

#include "ui_fixture.h"

namespace uitest {
namespace {

class LayoutRefreshTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Glyphs 10 wide; lines 10 high.
    assets.WriteFont("sans", {{'A', 10}, {'B', 10}, {' ', 10}}, true);
    canvas = MakeCanvas();
    // A column sized to its content, top-left at (0, 200): a row holding a label and two boxes,
    // and a second box under the row.
    column = MakeRect("Column", canvas, {0, 0}, {0, 0}, {0, 1}, {0, 200}, {0, 0});
    auto* v = column->AddComponent<VerticalLayoutGroup>();
    v->childForceExpandWidth = v->childForceExpandHeight = false;
    v->childControlWidth = v->childControlHeight = true;
    auto* fit = column->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = fit->verticalFit = FitMode::PreferredSize;
    row = MakeRect("Row", column, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->childForceExpandWidth = h->childForceExpandHeight = false;
    h->childControlWidth = h->childControlHeight = false;
    label = MakeRect("Label", row, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    text = label->AddComponent<Text>();
    text->text = "AB";
    text->fontSize = 10;
    auto* fitLabel = label->AddComponent<ContentSizeFitter>();
    fitLabel->horizontalFit = fitLabel->verticalFit = FitMode::PreferredSize;
    first = MakeBox("First", row, {0, 0}, {30, 20});
    second = MakeBox("Second", row, {0, 0}, {40, 20});
    under = MakeRect("Under", column, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* e = under->AddComponent<LayoutElement>();
    e->preferredWidth = 50;
    e->preferredHeight = 15;
    free = MakeBox("Free", canvas, {0, 0}, {10, 10});
  }
  float Width(GameObject* go) { return RectOf(go).Rect().width; }
  float Left(GameObject* go) { return RectOf(go).WorldCorners()[0].x; }
  float Top(GameObject* go) { return RectOf(go).WorldCorners()[1].y; }

  AssetFolder assets;
  GameObject* canvas = nullptr;
  GameObject* column = nullptr;
  GameObject* row = nullptr;
  GameObject* label = nullptr;
  Text* text = nullptr;
  GameObject* first = nullptr;
  GameObject* second = nullptr;
  GameObject* under = nullptr;
  GameObject* free = nullptr;
};

TEST_F(LayoutRefreshTest, ChangesBetweenFramesShowInTheNextFrame) {
  Frame(2);
  // The row is the label (20) and the boxes (30, 40): 90 wide, 20 high; the column 90 x 35.
  ASSERT_NEAR(Width(column), 90, 1e-3f);
  ASSERT_NEAR(Left(second), 50, 1e-3f);
  ASSERT_NEAR(Top(under), 200 - 20, 1e-3f);

  struct Case {
    const char* change;
    std::function<void()> apply;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"a child deactivated leaves the row", [&] { first->SetActive(false); },
       [&] {
         EXPECT_NEAR(Width(column), 60, 1e-3f);
         EXPECT_NEAR(Left(second), 20, 1e-3f);
       }},
      {"and comes back", [&] { first->SetActive(true); },
       [&] {
         EXPECT_NEAR(Width(column), 90, 1e-3f);
         EXPECT_NEAR(Left(second), 50, 1e-3f);
       }},
      {"a longer text widens the label, the row and the column", [&] { text->text = "ABAB A"; },
       [&] {
         EXPECT_NEAR(Width(label), 60, 1e-3f);
         EXPECT_NEAR(Left(second), 90, 1e-3f);
         EXPECT_NEAR(Width(column), 130, 1e-3f);
       }},
      {"a size written into the field",
       [&] {
         RectOf(first).sizeDelta = {5, 40};
       },
       [&] {
         EXPECT_NEAR(Left(second), 65, 1e-3f);
         EXPECT_NEAR(Top(under), 200 - 40, 1e-3f);
       }},
      {"a provider's size", [&] { under->GetComponent<LayoutElement>()->preferredWidth = 300; },
       [&] { EXPECT_NEAR(Width(column), 300, 1e-3f); }},
      {"a provider disabled", [&] { under->GetComponent<LayoutElement>()->SetEnabled(false); },
       [&] { EXPECT_NEAR(Width(column), 105, 1e-3f); }},
      {"a provider added", [&] { first->AddComponent<LayoutElement>()->ignoreLayout = true; },
       [&] {
         EXPECT_NEAR(Left(second), 60, 1e-3f);
         EXPECT_NEAR(Width(column), 100, 1e-3f);
       }},
      {"anchors and position of a free widget",
       [&] {
         RectOf(free).anchorMin = RectOf(free).anchorMax = {1, 1};
         RectOf(free).anchoredPosition = {-5, -5};
       },
       [&] { EXPECT_NEAR(Left(free), 1280 - 5 - 5, 1e-3f); }},
      {"the screen's size",
       [&] {
         ui->SetScreenSize(Vector2{640, 360});
       },
       [&] { EXPECT_NEAR(Left(free), 640 - 5 - 5, 1e-3f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    c.apply();
    Frame();
    c.check();
  }
}

TEST_F(LayoutRefreshTest, PointerFindsAWidgetWhereItWasMovedTo) {
  Frame(2);
  ASSERT_EQ(ui->Raycast({640, 360}), free);
  // Moved by game code between frames, then pressed where it now is: the press lands on it.
  RectOf(free).anchoredPosition = {200, 0};
  CurrentInput().SetMousePosition({840, 360});
  CurrentInput().SetMouseButton(0, true);
  Frame();
  const PointerEventData* mouse = ui->Pointer(kMousePointer);
  ASSERT_NE(mouse, nullptr);
  EXPECT_EQ(mouse->currentRaycast, free);
  EXPECT_EQ(ui->Raycast({640, 360}), nullptr);
}

TEST_F(LayoutRefreshTest, DestroyedWidgetsLeaveTheDrawnList) {
  Frame(2);
  const std::size_t before = ui->Walk().Entries().size();
  const Vector2 where{Left(second) + 20, Top(second) - 10};
  ASSERT_EQ(ui->Raycast(where), second);
  // Gone at the end of the frame, after that frame's layout: the pointer passes through at
  // once, and the next layout no longer lists it.
  Destroy(second);
  Frame();
  EXPECT_EQ(ui->Raycast(where), nullptr);
  Frame();
  EXPECT_EQ(ui->Walk().Entries().size(), before - 1);
  EXPECT_EQ(ui->Raycast(where), nullptr);
}

}  // namespace
}  // namespace uitest
