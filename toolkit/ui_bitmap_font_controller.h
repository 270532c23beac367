#pragma once
// One per scene: the bitmap fonts the text widgets draw with, and the pool of idle glyph
// objects. Idle glyphs are inactive children of the controller's object; a widget that changes
// its text hands its glyphs back and takes them again, so a warm pool creates no objects.
//
// With no fonts listed (and `useBakedFonts`), the controller takes every baked font type in the
// asset baker's order (fonts/fonts.json: "sans", "sans_bold", "condensed_bold", "digital").
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "toolkit/font_type.h"

namespace toolkit {

class UIBitmapFontController final : public engine::Component {
  RC_COMPONENT(UIBitmapFontController)

 public:
  std::vector<FontType> fonts;
  bool useBakedFonts = true;

  void Describe(engine::Fields& f) override;

  // A shown glyph object drawing `character` (a code point) of font `fontIndex` in `color`,
  // taken from the pool or made; null when there is no such font or the font lacks the
  // character.
  engine::GameObject* GetSprite(int character, int fontIndex, const engine::Color& color);
  // Takes a glyph back into the pool: hidden, a child of the controller.
  void Recycle(engine::GameObject& glyph);
  std::vector<std::string> GetFontNames();

  // Glyph objects this controller has made so far (a warm pool makes no more).
  int GlyphsCreated() const { return glyphsCreated_; }
  int PooledCount() const;

 protected:
  void Awake() override;

 private:
  void EnsureFonts();
  bool fontsChecked_ = false;
  int glyphsCreated_ = 0;
};

}  // namespace toolkit
