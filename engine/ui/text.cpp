/*
 * Lays a UTF-8 string out as lines of glyphs and emits one textured quad for each glyph that has a
 * picture. Measuring and drawing both start with Prepare, which caches sprites and advances in
 * font pixels; fontSize / lineHeight then converts them to canvas units. Size, spacing and
 * alignment can therefore change without laying the glyphs out again.
 */
#include "engine/ui/text.h"

#include <algorithm>

#include "engine/ui/sprite_library.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

RC_REGISTER_COMPONENT(Text);

void Text::Describe(Fields& f) {
  Graphic::Describe(f);
  f.Field("text", text);
  f.Field("font", font);
  f.Field("fontSize", fontSize);
  f.Field("alignment", alignment);
  f.Field("lineSpacing", lineSpacing);
  f.Method("SetText", &Text::SetText);
}

bool Text::Prepare(SpriteLibrary& sprites) {
  // The cached font and sprite pointers belong to the library and die with its Clear, so its
  // generation is part of the key. A missing font is remembered too: the answer stays false until
  // one of the three changes.
  if (preparedGeneration_ == sprites.Generation() && preparedText_ == text && preparedFont_ == font)
    return font_ != nullptr;
  preparedGeneration_ = sprites.Generation();
  preparedText_ = text;
  preparedFont_ = font;
  lines_.clear();
  font_ = sprites.Font(font);
  if (!font_) return false;
  // Even an empty string gets one line, which keeps the unsigned lines_.size() - 1 in the height
  // sums from wrapping.
  lines_.emplace_back();
  for (int code : DecodeUtf8(text)) {
    if (code == '\n') {
      lines_.emplace_back();
      continue;
    }
    if (code == '\r' || !font_->Has(code)) continue;
    const Sprite* s = sprites.Find(font_->SpriteName(code));
    const float advance = float(font_->Advance(code));
    lines_.back().glyphs.push_back({s, advance});
    lines_.back().width += advance;
  }
  return true;
}

Vector2 Text::PreferredTextSize() {
  UiSystem* ui = UiSystem::Find();
  return ui ? PreferredTextSize(ui->Sprites()) : Vector2{0, 0};
}

float Text::PreferredSize(int axis, LayoutCache& cache) {
  return (cache.Sprites() ? PreferredTextSize(*cache.Sprites()) : PreferredTextSize())[axis];
}

Vector2 Text::PreferredTextSize(SpriteLibrary& sprites) {
  if (!Prepare(sprites) || font_->lineHeight <= 0) return {0, 0};
  const float scale = fontSize / float(font_->lineHeight);
  float width = 0;
  for (const Line& l : lines_)
    width = std::max(width, l.width * scale);
  // Spacing applies between line tops only: three lines at size 32 with spacing 1.5 give 32 + 2 *
  // 48 = 128.
  const float height =
      lines_.empty() ? 0 : fontSize + float(lines_.size() - 1) * fontSize * lineSpacing;
  return {width, height};
}

void Text::PopulateMesh(MeshSink& sink, const UiRect& rect, SpriteLibrary& sprites) {
  if (!Prepare(sprites) || font_->lineHeight <= 0 || fontSize <= 0) return;
  const float scale = fontSize / float(font_->lineHeight);
  const float step = fontSize * lineSpacing;
  const float blockHeight = fontSize + float(lines_.size() - 1) * step;
  // At fraction 0.5 a block of 80 in a rectangle of 200 starts 60 below the top edge. A taller
  // block has negative slack and spills over.
  const float top =
      rect.y + rect.height - (rect.height - blockHeight) * AnchorFractionFromTop(alignment);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    float x = rect.x + (rect.width - line.width * scale) * AnchorFractionX(alignment);
    const float y1 = top - float(i) * step;
    const float y0 = y1 - fontSize;
    for (const Glyph& g : line.glyphs) {
      const float w = g.advance * scale;
      if (g.sprite && w > 0) {
        const SpriteTexture tex = sprites.TextureOf(*g.sprite);
        const Vector2 corners[4] = {{x, y0}, {x + w, y0}, {x + w, y1}, {x, y1}};
        const Vector2 uvs[4] = {
            {tex.uv.x, tex.uv.y}, {tex.uv.z, tex.uv.y}, {tex.uv.z, tex.uv.w}, {tex.uv.x, tex.uv.w}};
        sink.Quad(corners, uvs, color, tex.texture);
      }
      x += w;
    }
  }
}

}  // namespace engine::ui
