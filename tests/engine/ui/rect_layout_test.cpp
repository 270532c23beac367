/*
 * Checks how anchors, pivot, position and size become a rectangle, first as plain arithmetic
 * through PlaceRect and then on live objects on a 1280 x 720 canvas. The live tests also go the
 * other way, from a moved transform or a requested size back to the stored fields. Setters are
 * checked at once, while direct writes to fields and transforms are followed by a layout or a
 * frame.
 */
#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace uitest {
namespace {

struct PlaceCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
  // Measured from the parent's pivot, whereas the rectangle below is measured from the widget's
  // own pivot. For the bottom-left case that gives -50 + 5 = -45 for the pivot and 0 for the
  // rectangle's corner.
  Vector2 pivotAt;
  UiRect rect;
};

TEST(PlaceRect, AnchorsPivotsAndSizesInsideAParent) {
  // A 100 x 100 parent with its pivot in the middle, so its edges lie at -50 and 50.
  const UiRect parent{-50, -50, 100, 100};
  const PlaceCase cases[] = {
      {"centred",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {20, 10},
       {0, 0},
       {-10, -5, 20, 10}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {20, 10}, {-45, -45}, {0, 0, 20, 10}},
      {"stretched with margins",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-10, -20},
       {0, 0},
       {-45, -40, 90, 80}},
      {"top-right corner",
       {1, 1},
       {1, 1},
       {1, 1},
       {-5, -5},
       {30, 30},
       {45, 45},
       {-30, -30, 30, 30}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 20}, {0, 50}, {-50, -20, 100, 20}},
      {"middle half, left pivot",
       {0.25f, 0.5f},
       {0.75f, 0.5f},
       {0, 0.5f},
       {10, 0},
       {10, 40},
       {-15, 0},
       {0, -20, 60, 40}},
  };
  // Size is the span between the anchors plus sizeDelta, and the pivot starts from the point
  // between the anchors that it names. In the last case the anchors span -25 to 25: the width is
  // 50 + 10 = 60, and the left pivot lands at -25 + 10 = -15.
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Placement p =
        PlaceRect(parent, c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta);
    EXPECT_THAT(p.pivotPosition, Near2(c.pivotAt, 1e-4f));
    EXPECT_NEAR(p.rect.x, c.rect.x, 1e-4f);
    EXPECT_NEAR(p.rect.y, c.rect.y, 1e-4f);
    EXPECT_NEAR(p.rect.width, c.rect.width, 1e-4f);
    EXPECT_NEAR(p.rect.height, c.rect.height, 1e-4f);
  }
}

using RectTransformTest = UiTest;

TEST_F(RectTransformTest, WidgetPositionsAreScreenPixels) {
  GameObject* canvas = MakeCanvas();
  GameObject* corner = MakeRect("Corner", canvas, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50});
  GameObject* centre =
      MakeRect("Centre", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  ui->LayoutNow();
  // The pivot is the top-right corner, 10 pixels in from (1280, 720).
  EXPECT_THAT(ScreenPos(corner), Near2(Vector2(1270, 710), 1e-3f));
  EXPECT_THAT(ScreenPos(centre), Near2(Vector2(640, 360), 1e-3f));
  const auto corners = RectOf(corner).WorldCorners();
  // Corner 0 is the bottom left and corner 2 the top right, so they differ by the full 100 x 50.
  EXPECT_THAT(Vector2(corners[0]), Near2(Vector2(1170, 660), 1e-3f));
  EXPECT_THAT(Vector2(corners[2]), Near2(Vector2(1270, 710), 1e-3f));
  EXPECT_THAT(ScreenCenterOf(RectOf(corner)), Near2(Vector2(1220, 685), 1e-3f));
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
  GameObject* canvas = MakeCanvas();
  GameObject* knob = MakeRect("Knob", canvas, {0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 150}, {40, 40});
  ui->LayoutNow();
  ASSERT_THAT(ScreenPos(knob), Near2(Vector2(200, 150), 1e-3f));
  // Game code places widgets by world position, as an on-screen stick does with its knob.
  knob->transform().SetPosition({260, 120, 0});
  Frame();
  // The frame takes the new place into the anchored position instead of putting the knob back at
  // (200, 150). Both have the same numbers because the anchor is the screen's bottom-left corner.
  EXPECT_THAT(RectOf(knob).anchoredPosition, Near2(Vector2(260, 120), 1e-3f));
  EXPECT_THAT(ScreenPos(knob), Near2(Vector2(260, 120), 1e-3f));
  // And the setter applies at once, without waiting for a layout.
  RectOf(knob).SetAnchoredPosition({10, 20});
  EXPECT_THAT(ScreenPos(knob), Near2(Vector2(10, 20), 1e-3f));
}

TEST_F(RectTransformTest, ParentSizeChangesReachChildren) {
  GameObject* canvas = MakeCanvas();
  GameObject* panel = MakeRect("Panel", canvas, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 200});
  GameObject* fill = MakeRect("Fill", panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
  GameObject* label = MakeRect("Label", panel, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 20});
  ui->LayoutNow();
  // Stretched over the panel, so its width follows: 400 - 20 = 380 now and 600 - 20 = 580 after
  // the panel grows.
  EXPECT_NEAR(RectOf(fill).Rect().width, 380, 1e-3f);
  RectOf(panel).sizeDelta = {600, 300};  // a direct write: applied by the next layout
  Frame();
  EXPECT_NEAR(RectOf(fill).Rect().width, 580, 1e-3f);
  EXPECT_NEAR(RectOf(fill).Rect().height, 280, 1e-3f);
  EXPECT_THAT(ScreenPos(label), Near2(Vector2(600, 300), 1e-3f));

  RectOf(fill).SetSizeWithCurrentAnchors(Axis::Horizontal, 100);
  EXPECT_NEAR(RectOf(fill).Rect().width, 100, 1e-3f);
  // The anchors still span the panel's 600 pixels, so a width of 100 is stored as 100 - 600 =
  // -500.
  EXPECT_NEAR(RectOf(fill).sizeDelta.x, -500, 1e-3f);
  RectOf(label).SetInsetAndSizeFromParentEdge(Edge::Left, 10, 30);
  // The panel's left edge is at screen x 0, so the inset of 10 and the width of 30 read directly
  // as 10 and 40.
  EXPECT_NEAR(RectOf(label).WorldCorners()[0].x, 10, 1e-3f);
  EXPECT_NEAR(RectOf(label).WorldCorners()[2].x, 40, 1e-3f);
}

TEST_F(RectTransformTest, RotationAndScaleTurnTheCornersAndTheHits) {
  GameObject* canvas = MakeCanvas();
  GameObject* needle = MakeBox("Needle", canvas, {0, 0}, {100, 20});
  needle->transform().SetLocalEulerAngles({0, 0, 90});
  needle->transform().SetLocalScale({2, 2, 1});
  ui->LayoutNow();
  // Turned a quarter counter-clockwise and doubled: 40 wide and 200 tall about the centre.
  const auto c = RectOf(needle).WorldCorners();
  // The unturned bottom-left corner (-50, -10) turns to (10, -50) and doubles to (20, -100), so
  // corner 0 is now at the lower right.
  EXPECT_THAT(Vector2(c[0]), Near2(Vector2(640 + 20, 360 - 100), 1e-3f));
  EXPECT_EQ(PointerAt({640, 360 + 90}), needle);
  // Without the turn this point would hit, as the doubled box would reach 100 pixels sideways;
  // turned, it reaches only 20.
  EXPECT_EQ(PointerAt({640 + 90, 360}), nullptr);
}

TEST_F(RectTransformTest, ObjectsWithoutRectanglesActAsZeroSizedParents) {
  GameObject* canvas = MakeCanvas();
  GameObject* group = engine.Scene().CreateObject("Group", &canvas->transform());
  group->transform().SetLocalPosition({100, 0, 0});
  GameObject* child =
      MakeRect("Child", group, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {5, 5}, {10, 10});
  ui->LayoutNow();
  // With no size, every anchor falls on the group's own position: 640 + 100 + 5 = 745 across and
  // 360 + 5 = 365 up.
  EXPECT_THAT(ScreenPos(child), Near2(Vector2(745, 365), 1e-3f));
}

}  // namespace
}  // namespace uitest
