/*
 * Turns a string into a two-level tree of child objects, lines holding glyphs, and keeps that tree
 * in step with the public fields. Awake sets up the layout, canvas group and fader and then draws.
 * A text change takes the whole tree apart and draws it anew, while colour and spacing changes
 * adjust the objects already there. The drawn and applied copies of the fields let LateUpdate
 * notice values written around the setters. The counts and glyph walks rely on the widget's direct
 * children being its lines.
 */
#include "toolkit/ui_bitmap_font.h"

#include "engine/ui/bitmap_font.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "toolkit/text_lines.h"
#include "toolkit/ui_bitmap_font_controller.h"
#include "toolkit/ui_bitmap_font_cross_fade.h"

namespace toolkit {

RC_REGISTER_COMPONENT(UIBitmapFont);

namespace {
using engine::ui::TextAnchor;

// Glyphs are the widget's grandchildren. The callbacks passed in change only a glyph's image,
// never the tree being walked.
void ForEachGlyph(const engine::Transform& widget,
                  const std::function<void(engine::GameObject&)>& fn) {
  for (engine::Transform* line : widget.Children())
    for (engine::Transform* glyph : line->Children())
      fn(glyph->gameObject());
}
}  // namespace

void UIBitmapFont::Describe(engine::Fields& f) {
  f.Field("text", text);
  f.Field("color", color);
  f.Field("spacing", spacing);
  f.Field("fontController", fontController);
  f.Field("fontIndex", fontIndex);
  // Read-only: the setter ignores what is written.
  f.Property<int>(
      "lineCount", [this] { return LineCount(); }, [](int) {});
  f.Method("SetText", &UIBitmapFont::SetTextByName);
}

// Uses the reference already set, else a controller found in the scene, else a new one on its own
// object. The result is kept in `fontController`, so the search is not repeated while that
// reference holds.
UIBitmapFontController* UIBitmapFont::Controller() {
  if (fontController) return fontController.Get();
  if (auto* found = engine::FindObjectOfType<UIBitmapFontController>(true)) {
    fontController = found;
    return found;
  }
  engine::GameObject* go = gameObject().world().CreateObject("UIBitmapFontController");
  fontController = go->AddComponent<UIBitmapFontController>();
  return fontController.Get();
}

void UIBitmapFont::Awake() {
  if (gameObject().IsTemplate()) return;  // templates are copied, never run
  Controller();
  if (!GetComponent<engine::ui::RectTransform>())
    gameObject().AddComponent<engine::ui::RectTransform>();

  // Here and below a component already on the object is reused and its settings overwritten; one
  // is added only when absent.
  auto* group = GetComponent<engine::ui::VerticalLayoutGroup>();
  if (!group) group = gameObject().AddComponent<engine::ui::VerticalLayoutGroup>();
  group->childForceExpandWidth = false;
  group->childForceExpandHeight = false;
  group->childAlignment = TextAnchor::UpperCenter;
  group->spacing = spacing.y;
  layoutGroup = group;

  auto* fitter = GetComponent<engine::ui::ContentSizeFitter>();
  if (!fitter) fitter = gameObject().AddComponent<engine::ui::ContentSizeFitter>();
  fitter->horizontalFit = engine::ui::FitMode::PreferredSize;
  fitter->verticalFit = engine::ui::FitMode::PreferredSize;
  contentFilter = fitter;

  auto* canvas = GetComponent<engine::ui::CanvasGroup>();
  if (!canvas) canvas = gameObject().AddComponent<engine::ui::CanvasGroup>();
  canvas->interactable = false;
  canvas->blocksRaycasts = false;
  canvas->ignoreParentGroups = true;
  canvas->alpha = color.a;
  canvasGroup = canvas;

  auto* fader = GetComponent<UIBitmapFontCrossFade>();
  if (!fader) fader = gameObject().AddComponent<UIBitmapFontCrossFade>();
  fader->canvasGroup = canvas;
  crossFade = fader;

  // The draw below uses the current colour and spacing, so they are recorded as applied and the
  // first LateUpdate does not set them again.
  appliedColor_ = color;
  appliedSpacing_ = spacing;
  // Forced, because the text is compared with itself here and an unforced call would return
  // without drawing.
  UpdateText(text, true);
}

void UIBitmapFont::LateUpdate() {
  // Fields written by path (scenarios, data overrides) bypass the setters: catch up here.
  if (!drawn_ || text != drawnText_) UpdateText(text, true);
  // Needed even after a redraw: Draw gives new glyphs the new colour but leaves the canvas group's
  // alpha alone.
  if (color != appliedColor_) UpdateColor(color);
  if (spacing != appliedSpacing_) UpdateSpacing(spacing);
}

void UIBitmapFont::UpdateText(const std::string& newText, bool forceUpdate) {
  if (!forceUpdate && newText == text) return;
  // Awake and LateUpdate pass `text` itself; assigning a std::string to itself leaves it
  // unchanged.
  text = newText;
  TakeApart();
  Draw();
}

// Empties the widget: glyphs return to the controller's pool, or are destroyed when there is none,
// and the line objects are always destroyed.
void UIBitmapFont::TakeApart() {
  UIBitmapFontController* controller = Controller();
  engine::Transform& widget = transform();
  for (int i = widget.ChildCount() - 1; i >= 0; --i) {
    engine::Transform* line = widget.GetChild(i);
    // Counts down because recycling moves a glyph out of the line and shifts the ones after it;
    // counting up would skip every second glyph.
    for (int g = line->ChildCount() - 1; g >= 0; --g) {
      engine::GameObject& glyph = line->GetChild(g)->gameObject();
      if (controller)
        controller->Recycle(glyph);
      else
        engine::Destroy(&glyph);
    }
    // Out of the widget at once, so the new lines are its only children; freed at frame end.
    engine::GameObject& lineObject = line->gameObject();
    lineObject.SetActive(false);
    line->SetParent(nullptr, false);
    engine::Destroy(&lineObject);
  }
}

// Only adds lines, so TakeApart has to run first or the old lines would stay above the new ones.
// An empty text still makes one line, without glyphs.
void UIBitmapFont::Draw() {
  UIBitmapFontController* controller = Controller();
  int index = 0;
  for (const std::string& lineText : SplitTextLines(text)) {
    engine::GameObject* line =
        gameObject().world().CreateObject("Line" + std::to_string(index++), &transform());
    line->AddComponent<engine::ui::RectTransform>();
    auto* row = line->AddComponent<engine::ui::HorizontalLayoutGroup>();
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    row->childAlignment = TextAnchor::UpperCenter;
    row->spacing = spacing.x;
    if (!controller) continue;
    for (int code : engine::ui::DecodeUtf8(lineText)) {
      engine::GameObject* glyph = controller->GetSprite(code, fontIndex, color);
      // GetSprite leaves a pooled glyph under the controller. It must move to the line before the
      // next call, which would otherwise return the same object again.
      if (glyph) glyph->transform().SetParent(&line->transform(), false);
    }
  }
  drawnText_ = text;
  drawn_ = true;
}

void UIBitmapFont::UpdateColor(const engine::Color& newColor) {
  // Compared with the applied colour, not with `color`: a write by path has already changed
  // `color`, and comparing with that would hide the change.
  if (newColor == appliedColor_) return;
  color = newColor;
  appliedColor_ = newColor;
  if (canvasGroup) canvasGroup->alpha = newColor.a;
  ForEachGlyph(transform(), [&](engine::GameObject& glyph) {
    if (auto* image = glyph.GetComponent<engine::ui::Image>()) image->color = newColor;
  });
}

void UIBitmapFont::UpdateSpacing(const engine::Vector2& newSpacing) {
  spacing = newSpacing;
  appliedSpacing_ = newSpacing;
  // y goes to the vertical group between lines, x to each line's own row below.
  if (layoutGroup) layoutGroup->spacing = newSpacing.y;
  for (engine::Transform* line : transform().Children())
    if (auto* row = line->gameObject().GetComponent<engine::ui::HorizontalLayoutGroup>())
      row->spacing = newSpacing.x;
}

// Alpha fades once, on the canvas group, rather than on each image. The fade does not change
// `color`, so a redraw during or after it brings the glyphs back in `color`.
void UIBitmapFont::CrossFadeColor(const engine::Color& target, float duration, bool ignoreTimeScale,
                                  bool useAlpha) {
  if (useAlpha) CrossFadeAlpha(target.a, duration, ignoreTimeScale);
  ForEachGlyph(transform(), [&](engine::GameObject& glyph) {
    if (auto* image = glyph.GetComponent<engine::ui::Image>())
      image->CrossFadeColor(target, duration, ignoreTimeScale, false);
  });
}

void UIBitmapFont::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  // Does nothing before Awake has set both references, unless they were set from outside.
  if (crossFade && canvasGroup)
    crossFade->CrossFadeAlpha(canvasGroup.Get(), alpha, duration, ignoreTimeScale);
}

int UIBitmapFont::LineCount() const {
  return transform().ChildCount();
}

int UIBitmapFont::GlyphCount(int line) const {
  // A line number out of range counts as a line without glyphs.
  if (line < 0 || line >= transform().ChildCount()) return 0;
  return transform().GetChild(line)->ChildCount();
}

}  // namespace toolkit
