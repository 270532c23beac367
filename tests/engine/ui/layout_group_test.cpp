/*
 * Lays out real children under a 400 x 100 row and compares their screen boxes with sums worked
 * out by hand. The fixture makes the canvas and the bare row; each test adds its own layout group,
 * then children through Child, and runs a layout before reading any box. The tests go from
 * children that keep their sizes, through widths shared by the group, to a parent that takes its
 * size from its content.
 */
#include "ui_fixture.h"

namespace uitest {
namespace {

class LayoutGroupTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
    // A 400 x 100 row with its bottom-left corner at the screen's origin.
    row = MakeRect("Row", canvas, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 100});
  }
  // With both widths negative the child gets no LayoutElement and has just its rectangle's size.
  // Otherwise it gets one whose preferred height is size.y, so tests that pass a height of 0 set
  // preferredHeight afterwards.
  GameObject* Child(const std::string& name, Vector2 size, float preferredWidth = -1,
                    float flexibleWidth = -1) {
    GameObject* go = MakeRect(name, row, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    if (preferredWidth >= 0 || flexibleWidth >= 0) {
      auto* e = go->AddComponent<LayoutElement>();
      e->preferredWidth = preferredWidth;
      e->preferredHeight = size.y;
      e->flexibleWidth = flexibleWidth;
    }
    return go;
  }
  // Left, bottom, right, top in screen pixels.
  Vector4 Box(GameObject* go) {
    // Corner 0 is the lower left and corner 2 the upper right, which is enough for an upright
    // rectangle.
    const auto c = RectOf(go).WorldCorners();
    return {c[0].x, c[0].y, c[2].x, c[2].y};
  }
  GameObject* canvas = nullptr;
  GameObject* row = nullptr;
};

TEST_F(LayoutGroupTest, RowWithPaddingSpacingAndAlignment) {
  auto* h = row->AddComponent<HorizontalLayoutGroup>();
  h->padding = {10, 10, 5, 5};
  h->spacing = 20;
  // With control off, the group moves the children but leaves their sizes as given.
  h->childControlWidth = h->childControlHeight = false;
  h->childForceExpandWidth = h->childForceExpandHeight = false;
  GameObject* a = Child("A", {50, 30});
  GameObject* b = Child("B", {80, 40});
  GameObject* hidden = Child("Hidden", {500, 500});
  // If it still counted, its 500 units and another gap would shift both visible children.
  hidden->SetActive(false);

  struct Case {
    TextAnchor alignment;
    float aLeft, aBottom;
  };
  // The children take 50 + 20 + 80 = 150 of the 380 inside the padding.
  const Case cases[] = {
      {TextAnchor::UpperLeft, 10, 100 - 5 - 30},
      {TextAnchor::MiddleCenter, 10 + (380 - 150) * 0.5f, 5 + (90 - 30) * 0.5f},
      {TextAnchor::LowerRight, 10 + 380 - 150, 5},
  };
  // The same group is laid out again for each alignment. MiddleCenter puts A's left edge at 10 +
  // 115 = 125 and its bottom at 5 + 30 = 35.
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    h->childAlignment = c.alignment;
    ui->LayoutNow();
    EXPECT_THAT(Vector2(Box(a)), Near2(Vector2(c.aLeft, c.aBottom), 1e-3f));
    EXPECT_NEAR(Box(b).x, c.aLeft + 50 + 20, 1e-3f);
    EXPECT_NEAR(Box(b).z - Box(b).x, 80, 1e-3f);
  }
}

TEST_F(LayoutGroupTest, ControlledSizesShareTheSpaceByFlexibility) {
  auto* h = row->AddComponent<HorizontalLayoutGroup>();
  // Keeps spare width for children with some flexibility, so Fixed, with 0, stays at its preferred
  // 100.
  h->childForceExpandWidth = false;
  h->childForceExpandHeight = true;
  GameObject* fixed = Child("Fixed", {0, 20}, 100, 0);
  GameObject* one = Child("One", {0, 20}, 50, 1);
  GameObject* two = Child("Two", {0, 20}, 50, 2);
  ui->LayoutNow();
  // 400 - (100 + 50 + 50) = 200 left over, shared 1 : 2.
  EXPECT_NEAR(Box(fixed).z - Box(fixed).x, 100, 1e-3f);
  EXPECT_NEAR(Box(one).z - Box(one).x, 50 + 200.0f / 3, 1e-2f);
  // One ends at 100 + 116.67 = 216.67. Two takes 50 + 133.33 = 183.33 from there and ends at 400.
  EXPECT_NEAR(Box(two).x, 100 + 50 + 200.0f / 3, 1e-2f);
  EXPECT_NEAR(Box(two).z, 400, 1e-2f);
  // Height is forced to fill the row.
  EXPECT_NEAR(Box(one).w - Box(one).y, 100, 1e-3f);

  // Spacing set from code (as an instrument panel does) applies at the next layout.
  row->GetComponent<HorizontalLayoutGroup>()->SetSpacing(15);
  Frame();
  // Two gaps of 15 come out of the spare space, 200 down to 170, so the right edge stays at 400.
  EXPECT_NEAR(Box(two).z, 400, 1e-2f);
  EXPECT_NEAR(Box(one).x, 100 + 15, 1e-2f);
}

TEST_F(LayoutGroupTest, ColumnSizedToItsContent) {
  auto* v = row->AddComponent<VerticalLayoutGroup>();
  v->childForceExpandWidth = v->childForceExpandHeight = false;
  v->childAlignment = TextAnchor::UpperCenter;
  v->spacing = 4;
  auto* fit = row->AddComponent<ContentSizeFitter>();
  fit->horizontalFit = fit->verticalFit = FitMode::PreferredSize;
  GameObject* a = Child("A", {0, 0}, 120, -1);
  a->GetComponent<LayoutElement>()->preferredHeight = 30;
  GameObject* b = Child("B", {0, 0}, 60, -1);
  b->GetComponent<LayoutElement>()->preferredHeight = 10;
  ui->LayoutNow();
  // The width is that of the widest child, and the height is the sum 30 + 4 + 10 = 44.
  EXPECT_NEAR(RectOf(row).Rect().width, 120, 1e-3f);
  EXPECT_NEAR(RectOf(row).Rect().height, 44, 1e-3f);
  // Top to bottom, centred across.
  EXPECT_THAT(Vector2(Box(a).x, Box(a).w), Near2(Vector2(0, 44), 1e-3f));
  // B is 60 wide in a column of 120, so 30 is left on each side.
  EXPECT_THAT(Vector2(Box(b).x, Box(b).w), Near2(Vector2(30, 44 - 30 - 4), 1e-3f));
  // A child that ignores layout keeps its own place.
  b->GetComponent<LayoutElement>()->ignoreLayout = true;
  ui->LayoutNow();
  // Both B's height of 10 and the gap of 4 drop out of the 44.
  EXPECT_NEAR(RectOf(row).Rect().height, 30, 1e-3f);
}

}  // namespace
}  // namespace uitest
