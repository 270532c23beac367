#pragma once
// Bitmap fonts for the game's text widgets: one picture per character, every picture of a font
// the same height (the line height) with the glyph sitting on a common baseline, and as wide as
// the character's advance, so pictures laid side by side form a line of text. Glyphs are white
// with coverage in alpha, so the text widget can tint them.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/asset_baker/picture.h"

namespace asset_baker {

struct FontSpec {
  std::string Name;  // the folder name, e.g. "sans"
  std::string File;  // TrueType file inside the font folder
};

// The font types the game uses, in the order the game indexes them.
const std::vector<FontSpec>& GameFonts();

// Character codes every font covers: printable ASCII 32-126, the accented letters Portuguese
// needs (lower and upper case), and the ordinal and degree signs. Codes are Unicode code
// points, which for these equal their Latin-1 values.
const std::vector<int>& FontCodes();

struct Glyph {
  int Code = 0;
  Picture Image;  // Image.Width is the advance, Image.Height the font's line height
};

struct BakedFont {
  std::string Name;
  std::string Source;         // file name of the TrueType font it came from
  int LineHeight = 0;         // pixels
  int Baseline = 0;           // pixels from the top of every picture down to the baseline
  std::vector<Glyph> Glyphs;  // in FontCodes() order; codes the font lacks are left out
};

// Renders the font at a size where every covered glyph fits the line height with a pixel to
// spare above and below. Nothing (and `error` says why) when the file cannot be read or parsed.
std::optional<BakedFont> BakeFont(const FontSpec& face, const std::filesystem::path& fontDir,
                                  int lineHeight, std::string& error);

// font.json: line height, baseline and the advance of every code.
std::string FontJson(const BakedFont& font);

}  // namespace asset_baker
