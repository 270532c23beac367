#pragma once
// A plain text label drawn with a baked bitmap font (fonts/<font>/...). Lines break only at
// line feeds; `fontSize` is the line height in canvas units; `alignment` places the block of
// lines inside the rectangle; characters the font lacks are skipped. Text is UTF-8.
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"

namespace engine::ui {

struct Sprite;
struct BitmapFont;

class Text : public Graphic, public ILayoutElement {
  RC_COMPONENT(Text)

 public:
  std::string text;
  std::string font = "sans";
  float fontSize = 32.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1.0f;  // multiple of the font size between line tops

  void Describe(Fields& f) override;
  void SetText(const std::string& value) { text = value; }

  // Size of the text block in canvas units.
  Vector2 PreferredTextSize();
  Vector2 PreferredTextSize(SpriteLibrary& sprites);
  void PopulateMesh(MeshSink& sink, const UiRect& rect, SpriteLibrary& sprites) override;

  float MinSize(int, LayoutCache&) override { return 0; }
  float PreferredSize(int axis, LayoutCache& cache) override;
  float FlexibleSize(int, LayoutCache&) override { return -1; }

 private:
  struct Glyph {
    const Sprite* sprite;  // null: no picture (an advance only)
    float advance;         // pixels of the font
  };
  struct Line {
    std::vector<Glyph> glyphs;
    float width = 0;  // pixels of the font
  };
  // Lays the glyphs out again when the text, the font or the sprite library changed.
  bool Prepare(SpriteLibrary& sprites);

  std::vector<Line> lines_;
  std::string preparedText_;
  std::string preparedFont_;
  unsigned preparedGeneration_ = 0;
  const BitmapFont* font_ = nullptr;
};

}  // namespace engine::ui
