/*
 * Exercises a text widget that draws one picture object per character, grouped under one object
 * per line, from splitting the text to colours and fades. A controller in the scene supplies the
 * pictures by font index and pools the glyph objects, so its counts cover every label made in a
 * test. SetText redraws at once, while the fitted size and text written straight to the field are
 * checked after a frame. Fades advance frame by frame, so their expected values are worked out
 * from frame lengths.
 */
#include <set>

#include "toolkit/text_lines.h"
#include "toolkit/ui_bitmap_font.h"
#include "toolkit/ui_bitmap_font_controller.h"
#include "toolkit/ui_bitmap_font_cross_fade.h"
#include "toolkit_fixture.h"

namespace toolkittest {
namespace {

using toolkit::UIBitmapFont;
using toolkit::UIBitmapFontController;

class BitmapFontTest : public ToolkitTest {
 protected:
  UIBitmapFont* MakeText(const std::string& text, int fontIndex = 0) {
    // The first label makes the canvas and later ones in the same test share it.
    if (!canvas) canvas = MakeCanvas();
    GameObject* go = engine.Scene().CreateObject("Label", &canvas->transform());
    go->AddComponent<ui::RectTransform>();
    go->SetActive(false);  // fields first, as a data file sets them before Awake
    auto* label = go->AddComponent<UIBitmapFont>();
    label->text = text;
    label->fontIndex = fontIndex;
    // Activation runs Awake, which draws with the fields set above, so tests can count glyphs
    // without stepping a frame.
    go->SetActive(true);
    return label;
  }
  std::vector<int> GlyphsPerLine(const UIBitmapFont& label) {
    std::vector<int> counts;
    for (int i = 0; i < label.LineCount(); ++i)
      counts.push_back(label.GlyphCount(i));
    return counts;
  }
  std::vector<std::string> Sprites(const UIBitmapFont& label, int line) {
    std::vector<std::string> names;
    for (Transform* glyph : label.transform().GetChild(line)->Children())
      names.push_back(glyph->gameObject().GetComponent<ui::Image>()->sprite);
    return names;
  }
  // Gathers the objects by address, so comparing two sets shows whether the same glyphs were
  // reused, whatever their order or line.
  std::set<GameObject*> GlyphObjects(const UIBitmapFont& label) {
    std::set<GameObject*> out;
    for (Transform* line : label.transform().Children())
      for (Transform* glyph : line->Children())
        out.insert(&glyph->gameObject());
    return out;
  }
  // Dereferences the result, so a label must exist first; making one creates the controller if the
  // scene has none.
  UIBitmapFontController& Controller() { return *FindObjectOfType<UIBitmapFontController>(true); }

  GameObject* canvas = nullptr;
};

TEST(TextLines, TrimsControlsFromTheTextAndEachLineButNotSpaces) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"AB\nC", {"AB", "C"}},
      {"\n\nAB\nC\n\n", {"AB", "C"}},
      {"AB\n\nC", {"AB", "", "C"}},
      {"\tAB\r\n C \r\n", {"AB", " C "}},
      {"\a\b\f\vAB\f", {"AB"}},
      {"", {""}},
      {"\n\n", {""}},
  };
  // Controls go from the ends of the whole text, then from each line. In the fourth row the
  // leading tab and the last line break go first, then the carriage return after AB, while the
  // spaces around C stay. Empty text still gives one empty line, not none.
  for (const auto& [text, lines] : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(text)));
    EXPECT_EQ(toolkit::SplitTextLines(text), lines);
  }
}

TEST_F(BitmapFontTest, DrawsOneLineObjectPerLineAndOneGlyphPerCharacter) {
  UIBitmapFont* label = MakeText("AB\nC");
  EXPECT_EQ(GlyphsPerLine(*label), (std::vector<int>{2, 1}));
  // The picture name ends in the character code: A is 65.
  EXPECT_EQ(Sprites(*label, 0), (std::vector<std::string>{"fonts/plain/65", "fonts/plain/66"}));
  EXPECT_EQ(Sprites(*label, 1), (std::vector<std::string>{"fonts/plain/67"}));

  // Glyphs keep their pictures' size; the widget fits its lines: the widest line by two lines.
  Frame();
  auto* a =
      label->transform().GetChild(0)->GetChild(0)->gameObject().GetComponent<ui::RectTransform>();
  EXPECT_EQ(a->sizeDelta, Vector2(20, 10));
  const ui::UiRect rect = label->GetComponent<ui::RectTransform>()->Rect();
  EXPECT_FLOAT_EQ(rect.width, 42);
  EXPECT_FLOAT_EQ(rect.height, 20);
  // The widest line has one gap between its two glyphs and the label one gap between its two
  // lines, so the size grows by 3 and 5, from 42 by 20 to 45 by 25.
  label->SetSpacing({3, 5});
  Frame();
  EXPECT_FLOAT_EQ(label->GetComponent<ui::RectTransform>()->Rect().width, 45);
  EXPECT_FLOAT_EQ(label->GetComponent<ui::RectTransform>()->Rect().height, 25);
}

TEST_F(BitmapFontTest, EdgeLineFeedsDrawNoLinesButInnerEmptyLinesStay) {
  EXPECT_EQ(GlyphsPerLine(*MakeText("\nAB\n\n\nC\n")), (std::vector<int>{2, 0, 0, 1}));
}

TEST_F(BitmapFontTest, CharactersTheFontLacksAreSkipped) {
  // The e-acute takes two bytes, so counting bytes would see four characters where three are
  // expected. Its literal is split before the B because B is a hex digit and would otherwise be
  // read as part of the escape.
  const struct {
    const char* text;
    int font;
    int glyphs;
  } cases[] = {
      {"A B", 0, 2},   // "plain" has no space picture
      {"A B", 1, 3},   // "spaced" has one
      {"AZ?B", 0, 2},  // unknown letters
      {"A\xc3\xa9"
       "B",
       1, 3},  // UTF-8 e-acute is one character
      {"A\xc3\xa9"
       "B",
       0, 2},
      {"AB", 2, 0},  // a font index equal to the number of fonts draws nothing
      {"AB", -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in font " + std::to_string(c.font));
    UIBitmapFont* label = MakeText(c.text, c.font);
    // The line object exists even when an invalid font index leaves it without glyphs.
    ASSERT_EQ(label->LineCount(), 1);
    EXPECT_EQ(label->GlyphCount(0), c.glyphs);
  }
}

TEST_F(BitmapFontTest, GlyphObjectsArePooledAndReused) {
  UIBitmapFont* label = MakeText("AB");
  EXPECT_EQ(Controller().GlyphsCreated(), 2);
  const std::set<GameObject*> first = GlyphObjects(*label);
  GameObject* line = &label->transform().GetChild(0)->gameObject();

  // The same text again does no work at all.
  label->SetText("AB");
  EXPECT_EQ(&label->transform().GetChild(0)->gameObject(), line);
  EXPECT_EQ(GlyphObjects(*label), first);

  // Forced, it redraws: a new line object around the same, re-parented glyphs.
  label->UpdateText("AB", true);
  EXPECT_NE(&label->transform().GetChild(0)->gameObject(), line);
  EXPECT_EQ(GlyphObjects(*label), first);
  EXPECT_EQ(label->LineCount(), 1);

  label->SetText("CBA");
  // Two glyphs are reused and one is made, giving 3. Going down to "A" then returns two to the
  // pool, and the six characters after that take the one in use, the two pooled and three new
  // ones.
  EXPECT_EQ(Controller().GlyphsCreated(), 3);
  label->SetText("A");
  EXPECT_EQ(Controller().PooledCount(), 2);
  label->SetText("ABC\nCBA");
  EXPECT_EQ(Controller().GlyphsCreated(), 6);
  // The texts alternate between four and three glyphs, within the six already made.
  for (int i = 0; i < 5; ++i)
    label->SetText(i % 2 ? "BA\nC" : "CAB\nA");
  EXPECT_EQ(Controller().GlyphsCreated(), 6) << "a warm pool makes no new glyphs";
  Frame();
  // The last text, "CAB\nA", has two lines; line objects left over from the earlier redraws would
  // raise this count.
  EXPECT_EQ(label->transform().ChildCount(), 2);
}

TEST_F(BitmapFontTest, TextWrittenByPathIsDrawnAtTheEndOfTheFrame) {
  UIBitmapFont* label = MakeText("A");
  // Writing the field skips SetText, so the redraw depends on the label noticing the change during
  // the frame.
  label->text = "ABC";
  Frame();
  EXPECT_EQ(GlyphsPerLine(*label), (std::vector<int>{3}));
}

TEST_F(BitmapFontTest, ControllerIsMadeWithTheBakedFontsWhenTheSceneHasNone) {
  MakeText("A");
  GameObject* made = GameObject::Find("UIBitmapFontController");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetComponent<UIBitmapFontController>()->GetFontNames(),
            (std::vector<std::string>{"plain", "spaced"}));
  // The second label must find the controller made for the first instead of adding another.
  MakeText("B");
  EXPECT_EQ(engine.Scene().FindObjectsOfType<UIBitmapFontController>(true).size(), 1u);

  // A controller with no fonts and no baked fallback gives no glyphs.
  made->GetComponent<UIBitmapFontController>()->fonts.clear();
  EXPECT_EQ(made->GetComponent<UIBitmapFontController>()->GetSprite('A', 0, Color::White()),
            nullptr);
}

TEST_F(BitmapFontTest, ColourTintsTheGlyphsAndItsAlphaDrivesTheGroup) {
  UIBitmapFont* label = MakeText("AB");
  const Color orange{1, 0.5f, 0, 0.25f};
  label->SetColor(orange);
  // The group takes the colour's alpha, and the glyph images keep the full colour with the same
  // 0.25.
  EXPECT_FLOAT_EQ(label->canvasGroup->alpha, 0.25f);
  for (GameObject* glyph : GlyphObjects(*label))
    EXPECT_EQ(glyph->GetComponent<ui::Image>()->color, orange);
  // The third glyph is new, so the colour has to be applied when glyphs are drawn, not just when
  // it is set.
  label->SetText("ABC");
  for (GameObject* glyph : GlyphObjects(*label))
    EXPECT_EQ(glyph->GetComponent<ui::Image>()->color, orange);
  EXPECT_FALSE(label->canvasGroup->blocksRaycasts);
  // Ignoring parent groups keeps their alpha from multiplying into the label's own.
  EXPECT_TRUE(label->canvasGroup->ignoreParentGroups);
}

TEST_F(BitmapFontTest, GameTimeFadeStepsByTheFrameTimeItBeganIn) {
  UIBitmapFont* label = MakeText("AB");
  Frame(1, 0.1);  // the fade begins after a 0.1 s frame
  label->CrossFadeAlpha(0, 1.0f, false);
  EXPECT_FLOAT_EQ(label->crossFade->step, 0.1f);
  Frame(5, 0.01);  // short frames do not slow it: one 0.1 step per frame
  // Just 0.05 s has passed, yet five steps of 0.1 over a 1 s fade bring alpha from 1 to 0.5.
  EXPECT_NEAR(label->canvasGroup->alpha, 0.5f, 1e-4f);
  // Six more steps would overshoot to -0.1, so the fade must stop exactly at its target and end.
  Frame(6, 0.5);
  EXPECT_FLOAT_EQ(label->canvasGroup->alpha, 0.0f);
  EXPECT_FALSE(label->crossFade->IsFading());
}

TEST_F(BitmapFontTest, RealTimeFadeRunsWhilePausedAndAGameTimeFadeWaits) {
  UIBitmapFont* label = MakeText("AB");
  Frame();
  Time::SetTimeScale(0);
  Frame();
  label->CrossFadeAlpha(0, 1.0f, true);
  Frame(5, 0.1);
  // The first of the five frames counts as 1/60 s and the other four as 0.1 s, which leaves alpha
  // at about 0.583.
  EXPECT_NEAR(label->canvasGroup->alpha, 1.0f - (1.0f / 60 + 0.4f), 1e-3f);
  Frame(10, 0.1);
  EXPECT_FLOAT_EQ(label->canvasGroup->alpha, 0.0f);

  // Begun while the game stands still, a game-time fade holds, then moves once time runs.
  label->CrossFadeAlpha(1, 0.5f, false);
  // With the time scale at 0 the step is zero too, so a step fixed at the start would keep this
  // fade from moving even after time resumes.
  Frame(10, 0.1);
  EXPECT_FLOAT_EQ(label->canvasGroup->alpha, 0.0f);
  Time::SetTimeScale(1);
  Frame(10, 0.1);
  EXPECT_FLOAT_EQ(label->canvasGroup->alpha, 1.0f);
}

TEST_F(BitmapFontTest, ColourCrossFadeMovesEveryGlyphAndOptionallyTheAlpha) {
  UIBitmapFont* label = MakeText("AB");
  Frame();
  label->CrossFadeColor({1, 0, 0, 0.2f}, 0.5f, false, true);
  // Forty frames are enough for the 0.5 s fade to finish.
  Frame(40);
  EXPECT_NEAR(label->canvasGroup->alpha, 0.2f, 1e-4f);
  for (GameObject* glyph : GlyphObjects(*label)) {
    // The fade acts on the tint and not on the image's own colour. Green falls from 1 to 0, while
    // the alpha of 0.2 goes to the group.
    const Color tint = glyph->GetComponent<ui::Image>()->Tint();
    EXPECT_NEAR(tint.g, 0.0f, 1e-4f);
    EXPECT_NEAR(tint.a, 1.0f, 1e-4f) << "the glyphs' own alpha does not fade";
  }
  // Glyphs coming back from the pool are untinted.
  label->SetText("BA");
  for (GameObject* glyph : GlyphObjects(*label))
    EXPECT_EQ(glyph->GetComponent<ui::Image>()->Tint(), Color::White());
}

}  // namespace
}  // namespace toolkittest
