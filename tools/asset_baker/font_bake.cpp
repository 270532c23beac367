#include "tools/asset_baker/font_bake.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/asset_baker/file_io.h"
#include "tools/asset_baker/json_text.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace asset_baker {

const std::vector<FontSpec>& GameFonts() {
  static const std::vector<FontSpec> kFonts = {
      {"sans", "DejaVuSans.ttf"},
      {"sans_bold", "DejaVuSans-Bold.ttf"},
      {"condensed_bold", "DejaVuSansCondensed-Bold.ttf"},
      // HUD read-outs: every digit the same width, so numbers do not jitter as they change.
      {"digital", "DejaVuSansMono-Bold.ttf"},
  };
  return kFonts;
}

const std::vector<int>& FontCodes() {
  static const std::vector<int> kCodes = [] {
    std::vector<int> codes;
    for (int code = 32; code <= 126; ++code)
      codes.push_back(code);
    // ª ° º, then À Á Â Ã Ç É Ê Í Ó Ô Õ Ú Ü and their lower-case forms.
    for (int code : {170, 176, 186, 192, 193, 194, 195, 199, 201, 202, 205, 211, 212, 213, 218,
                     220, 224, 225, 226, 227, 231, 233, 234, 237, 243, 244, 245, 250, 252})
      codes.push_back(code);
    return codes;
  }();
  return kCodes;
}

namespace {
std::uint32_t BigEndian32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}

// The rasteriser trusts the file's table directory, so check that it describes tables inside
// the file before handing it over.
bool LooksLikeTrueType(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < 12) return false;
  const std::uint32_t tag = BigEndian32(bytes, 0);
  if (tag != 0x00010000u && tag != 0x74727565u /* true */) return false;
  const std::size_t tables = static_cast<std::size_t>(bytes[4]) << 8 | bytes[5];
  if (tables == 0 || 12 + 16 * tables > bytes.size()) return false;
  for (std::size_t i = 0; i < tables; ++i) {
    const std::size_t entry = 12 + 16 * i;
    const std::uint64_t offset = BigEndian32(bytes, entry + 8),
                        length = BigEndian32(bytes, entry + 12);
    if (offset + length > bytes.size()) return false;
  }
  return true;
}

// Copies a rendered glyph into the picture at (left, top), dropping what falls outside.
void Blit(Picture& picture, const std::vector<unsigned char>& coverage, int width, int height,
          int left, int top) {
  for (int y = 0; y < height; ++y) {
    const int py = top + y;
    if (py < 0 || py >= picture.Height) continue;
    for (int x = 0; x < width; ++x) {
      const int px = left + x;
      if (px < 0 || px >= picture.Width) continue;
      picture.Pixel(px, py)[3] = coverage[static_cast<std::size_t>(y) * width + x];
    }
  }
}
}  // namespace

std::optional<BakedFont> BakeFont(const FontSpec& face, const std::filesystem::path& fontDir,
                                  int lineHeight, std::string& error) {
  const std::filesystem::path path = fontDir / face.File;
  const auto data = ReadFileBytes(path);
  if (!data || data->empty()) {
    error = "cannot read font " + path.string();
    return std::nullopt;
  }
  stbtt_fontinfo info;
  if (!LooksLikeTrueType(*data) || !stbtt_InitFont(&info, data->data(), 0)) {
    error = "not a TrueType font: " + path.string();
    return std::nullopt;
  }

  // Vertical extent in font units: the font's own ascent and descent, widened by any covered
  // glyph that reaches beyond them (capital accents can).
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  int top = ascent, bottom = descent;
  for (int code : FontCodes()) {
    int x0, y0, x1, y1;
    if (stbtt_FindGlyphIndex(&info, code) == 0 ||
        !stbtt_GetCodepointBox(&info, code, &x0, &y0, &x1, &y1))
      continue;
    top = std::max(top, y1);
    bottom = std::min(bottom, y0);
  }
  // A pixel of margin above and below, and one more for rounding of the glyph boxes.
  const float scale = static_cast<float>(lineHeight - 3) / static_cast<float>(top - bottom);

  BakedFont font;
  font.Name = face.Name;
  font.Source = face.File;
  font.LineHeight = lineHeight;
  font.Baseline = 1 + static_cast<int>(std::ceil(top * scale));
  for (int code : FontCodes()) {
    if (stbtt_FindGlyphIndex(&info, code) == 0) continue;
    int advance = 0, leftBearing = 0;
    stbtt_GetCodepointHMetrics(&info, code, &advance, &leftBearing);
    Glyph glyph;
    glyph.Code = code;
    glyph.Image = Picture(std::max(1, static_cast<int>(std::lround(advance * scale))), lineHeight);
    int x0, y0, x1, y1;
    stbtt_GetCodepointBitmapBox(&info, code, scale, scale, &x0, &y0, &x1, &y1);
    const int inkWidth = x1 - x0, inkHeight = y1 - y0;
    if (inkWidth > 0 && inkHeight > 0) {
      std::vector<unsigned char> coverage(static_cast<std::size_t>(inkWidth) * inkHeight, 0);
      stbtt_MakeCodepointBitmap(&info, coverage.data(), inkWidth, inkHeight, inkWidth, scale, scale,
                                code);
      // Keep the glyph where the pen puts it, but nudge ink that would hang over the picture's
      // edge (a j's tail, say) back inside; ink wider than the advance is centred.
      const int width = glyph.Image.Width;
      const int left =
          inkWidth <= width ? std::clamp(x0, 0, width - inkWidth) : (width - inkWidth) / 2;
      Blit(glyph.Image, coverage, inkWidth, inkHeight, left, font.Baseline + y0);
    }
    font.Glyphs.push_back(std::move(glyph));
  }
  return font;
}

std::string FontJson(const BakedFont& font) {
  std::string out = "{\n";
  out += "  \"name\": " + JsonQuote(font.Name) + ",\n";
  out += "  \"source\": " + JsonQuote(font.Source) + ",\n";
  out += "  \"lineHeight\": " + std::to_string(font.LineHeight) + ",\n";
  out += "  \"baseline\": " + std::to_string(font.Baseline) + ",\n";
  out += "  \"advances\": {";
  for (std::size_t i = 0; i < font.Glyphs.size(); ++i) {
    out += i % 8 == 0 ? "\n    " : " ";
    out += '"';
    out += std::to_string(font.Glyphs[i].Code);
    out += "\": ";
    out += std::to_string(font.Glyphs[i].Image.Width);
    if (i + 1 < font.Glyphs.size()) out += ",";
  }
  out += "\n  }\n}\n";
  return out;
}

}  // namespace asset_baker
