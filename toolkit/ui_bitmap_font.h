#pragma once
// A text widget that draws each character as a picture of a bitmap font: one child object per
// line (a horizontal layout group), one glyph object per drawn character (an image), stacked
// by a vertical layout group and sized to its content. Glyph objects come from the scene's
// UIBitmapFontController pool and go back to it when the text changes. Text is UTF-8; lines
// break at line feeds; characters the font lacks are skipped.
//
// `color` tints the glyphs and its alpha drives the widget's canvas group, which ignores the
// groups above it. To make text smaller or larger, scale the widget's Transform: the pictures
// are baked 64 px high.
#include <string>

#include "engine/core/core.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"

namespace toolkit {

class UIBitmapFontController;
class UIBitmapFontCrossFade;

class UIBitmapFont final : public engine::Component {
  RC_COMPONENT(UIBitmapFont)

 public:
  // Fields as data files set them; change them through the setters (writes by path are picked
  // up at the end of the frame).
  std::string text;
  engine::Color color = engine::Color::White();
  engine::Vector2 spacing{0, 0};  // x: between characters, y: between lines (canvas units)
  engine::Ref<UIBitmapFontController> fontController;
  int fontIndex = 0;

  engine::Ref<engine::ui::VerticalLayoutGroup> layoutGroup;
  engine::Ref<engine::ui::ContentSizeFitter> contentFilter;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  engine::Ref<UIBitmapFontCrossFade> crossFade;

  void Describe(engine::Fields& f) override;

  const std::string& Text() const { return text; }
  void SetText(const std::string& value) { UpdateText(value, false); }
  void SetColor(const engine::Color& value) { UpdateColor(value); }
  void SetSpacing(const engine::Vector2& value) { UpdateSpacing(value); }

  // Redraws with `newText`; without forceUpdate nothing happens when the text is unchanged.
  void UpdateText(const std::string& newText, bool forceUpdate);
  void UpdateColor(const engine::Color& newColor);
  void UpdateSpacing(const engine::Vector2& newSpacing);
  // Every glyph fades its colour to `target` (alpha aside); with useAlpha the widget's alpha
  // fades to the target's alpha too.
  void CrossFadeColor(const engine::Color& target, float duration, bool ignoreTimeScale,
                      bool useAlpha);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

  // Lines drawn and glyphs in each, for tests and logs.
  int LineCount() const;
  int GlyphCount(int line) const;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  UIBitmapFontController* Controller();
  void TakeApart();
  void Draw();
  void SetTextByName(std::string value) { SetText(value); }

  std::string drawnText_;
  engine::Color appliedColor_ = engine::Color::White();
  engine::Vector2 appliedSpacing_{0, 0};
  bool drawn_ = false;
};

}  // namespace toolkit
