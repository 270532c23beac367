// Any bytes as a bitmap font's description and as the baked picture list.
#include "engine/ui/bitmap_font.h"
#include "engine/ui/picture_list.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  const std::string_view text = fuzz::Text(data, size);
  std::string error;
  // The parser has two permitted outcomes: a font with a positive line height, or no font and a
  // reason in error.
  if (const auto font = engine::ui::ParseBitmapFont("fuzz", text, error)) {
    if (font->lineHeight <= 0) fuzz::Broken("a font with no line height");
  } else if (error.empty()) {
    fuzz::Broken("a font refused without a reason");
  }
  // The same bytes are tried as a picture list whether or not they made a font. Each sprite that
  // comes back must have sides from 1 to kMaxPictureSide.
  for (const engine::ui::Sprite& sprite : engine::ui::ParsePictureList(text, "fuzz")) {
    if (sprite.width <= 0 || sprite.height <= 0 || sprite.width > engine::ui::kMaxPictureSide ||
        sprite.height > engine::ui::kMaxPictureSide)
      fuzz::Broken("a picture with an impossible size");
  }
  return 0;
}
