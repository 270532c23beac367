/*
 * Asks which widget lies under a screen point and checks the rules that decide it: canvas order,
 * sibling order, visibility flags, canvas groups and masks. Boxes are placed from the middle of
 * the screen, (640, 360), so the points are written as offsets from there. New boxes need
 * LayoutNow() before they can be hit, while changes to flags and sorting order are checked without
 * another layout.
 */
#include "ui_fixture.h"

namespace uitest {
namespace {

using RaycastTest = UiTest;

TEST_F(RaycastTest, TopmostWidgetTakesThePointer) {
  GameObject* back = MakeCanvas("Back", 0);
  GameObject* front = MakeCanvas("Front", 5);
  GameObject* panel = MakeBox("Panel", back, {0, 0}, {400, 400});
  // First covers x 490 to 690 and Second x 590 to 790, so they overlap at 640 and only First is at
  // 520.
  GameObject* first = MakeBox("First", panel, {-50, 0}, {200, 100});
  GameObject* second = MakeBox("Second", panel, {50, 0}, {200, 100});
  GameObject* popup = MakeBox("Popup", front, {300, 0}, {100, 100});
  ui->LayoutNow();
  EXPECT_EQ(PointerAt({640 - 120, 360}), first);  // only the first there
  EXPECT_EQ(PointerAt({640, 360}), second);       // later siblings cover earlier ones
  EXPECT_EQ(PointerAt({640, 360 + 150}), panel);  // the parent shows around its children
  EXPECT_EQ(PointerAt({640 + 300, 360}), popup);  // beyond the panel: the other canvas
  EXPECT_EQ(PointerAt({10, 10}), nullptr);

  // A higher sorting order wins over hierarchy order.
  GameObject* cover = MakeBox("Cover", front, {0, 0}, {50, 50});
  ui->LayoutNow();
  EXPECT_EQ(PointerAt({640, 360}), cover);
  // Below the other canvas's 0, so the cover falls behind everything in Back but is still there to
  // be hit once Back is disabled.
  front->GetComponent<Canvas>()->sortingOrder = -1;
  EXPECT_EQ(PointerAt({640, 360}), second);
  // A disabled canvas hides its whole tree from the pointer.
  back->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_EQ(PointerAt({640, 360}), cover);
}

TEST_F(RaycastTest, WhatIsLetThroughOrHidden) {
  GameObject* canvas = MakeCanvas();
  GameObject* under = MakeBox("Under", canvas, {0, 0}, {300, 300});
  GameObject* over = MakeBox("Over", canvas, {0, 0}, {100, 100});
  GameObject* label = MakeBox("Label", over, {0, 0}, {50, 50});
  ui->LayoutNow();
  ASSERT_EQ(PointerAt({640, 360}), label);

  struct Case {
    const char* name;
    // Each undo must restore the starting state fully, since the cases share one tree and each
    // expects the label on top again.
    std::function<void()> apply, undo;
    GameObject* expected;
  };
  Image* labelImage = label->GetComponent<Image>();
  const Case cases[] = {
      {"label not a raycast target", [&] { labelImage->raycastTarget = false; },
       [&] { labelImage->raycastTarget = true; }, over},
      {"label image disabled", [&] { labelImage->SetEnabled(false); },
       [&] { labelImage->SetEnabled(true); }, over},
      {"over inactive", [&] { over->SetActive(false); }, [&] { over->SetActive(true); }, under},
      {"group lets the pointer through",
       [&] { over->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
       [&] { DestroyImmediate(over->GetComponent<CanvasGroup>()); }, under},
      {"invisible but still blocking", [&] { over->AddComponent<CanvasGroup>()->alpha = 0; },
       [&] { DestroyImmediate(over->GetComponent<CanvasGroup>()); }, label},
      {"child group ignores its parent's pass-through",
       [&] {
         over->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         // With only the parent's group the answer would be Under, as two cases earlier. Ignoring
         // parent groups leaves the label to its own group, which blocks by default.
         label->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
       },
       [&] {
         DestroyImmediate(over->GetComponent<CanvasGroup>());
         DestroyImmediate(label->GetComponent<CanvasGroup>());
       },
       label},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.apply();
    EXPECT_EQ(PointerAt({640, 360}), c.expected);
    c.undo();
    EXPECT_EQ(PointerAt({640, 360}), label);
  }
}

TEST_F(RaycastTest, MasksClipHits) {
  GameObject* canvas = MakeCanvas();
  GameObject* strip = MakeBox("Strip", canvas, {0, 0}, {200, 100});
  strip->AddComponent<RectMask2D>();
  // The strip still clips although it takes no hits itself, which leaves Wide as the only widget
  // that can answer.
  strip->GetComponent<Image>()->raycastTarget = false;
  GameObject* wide = MakeBox("Wide", strip, {0, 0}, {1000, 50});
  ui->LayoutNow();
  EXPECT_EQ(PointerAt({640 + 90, 360}), wide);
  // Wide reaches from x 140 to 1140 and so contains 940, but the strip ends at 740 and cuts the
  // hit off.
  EXPECT_EQ(PointerAt({640 + 300, 360}), nullptr);
}

}  // namespace
}  // namespace uitest
