/*
 * Rasterises each game font at one line height and measures the ink in the glyph pictures to check
 * coverage, clipping, baseline and digit widths. The GameFont tests run once per face, with SetUp
 * baking the font and indexing its pictures by character code; the tests after them cover the
 * digital face and font files that can't be used.
 */
#include "tools/asset_baker/font_bake.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "tools/asset_baker/bake.h"

namespace asset_baker {
namespace {

constexpr int kLineHeight = 64;

// Rows (from the top) holding any ink; {-1, -1} for an empty picture.
std::pair<int, int> InkRows(const Picture& p) {
  // Rows are visited from the top, so first is set once while last is overwritten up to the lowest
  // row with ink.
  int first = -1, last = -1;
  for (int y = 0; y < p.Height; ++y)
    for (int x = 0; x < p.Width; ++x)
      if (p.Alpha(x, y) > 0) {
        if (first < 0) first = y;
        last = y;
      }
  return {first, last};
}

class GameFont : public ::testing::TestWithParam<FontSpec> {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(DefaultFontDir() / GetParam().File))
      GTEST_SKIP() << "font not installed: " << (DefaultFontDir() / GetParam().File);
    std::string error;
    auto baked = BakeFont(GetParam(), DefaultFontDir(), kLineHeight, error);
    ASSERT_TRUE(baked) << error;
    font = std::move(*baked);
    // The map holds pointers into font.Glyphs, so it is filled after the move, and the glyph list
    // must not change afterwards.
    for (const Glyph& glyph : font.Glyphs)
      byCode[glyph.Code] = &glyph.Image;
  }
  BakedFont font;
  std::map<int, const Picture*> byCode;
};

TEST_P(GameFont, CoversEveryCodeWithPicturesOfOneLineHeightAndNothingClipped) {
  for (int code : FontCodes()) {
    SCOPED_TRACE(code);
    // This must stop the test: operator[] below would add a null pointer for a missing code, and
    // it would then be dereferenced.
    ASSERT_TRUE(byCode.count(code));
    const Picture& picture = *byCode[code];
    EXPECT_EQ(picture.Height, kLineHeight);
    EXPECT_GT(picture.Width, 0);
    const auto [first, last] = InkRows(picture);
    if (code == 32) {
      EXPECT_EQ(first, -1) << "the space is an empty picture of its advance";
      continue;
    }
    // One empty row is required at each edge, so with a height of 64 the ink must stay within rows
    // 1 to 62.
    EXPECT_GT(first, 0) << "ink reaches the top edge";
    EXPECT_LT(last, kLineHeight - 1) << "ink reaches the bottom edge";
  }
}

TEST_P(GameFont, GlyphsShareTheBaseline) {
  ASSERT_GT(font.Baseline, kLineHeight / 2);
  ASSERT_LT(font.Baseline, kLineHeight);
  // Flat-bottomed capitals and digits end just above the baseline; descenders go below it.
  for (int code : {'A', 'H', 'E', '0', 'x'})
    EXPECT_NEAR(InkRows(*byCode[code]).second, font.Baseline - 1, 1) << char(code);
  // With the same baseline of 50, a descender must reach row 54 or lower.
  for (int code : {int('g'), int('p'), int('y'), 231 /* ç */})
    EXPECT_GT(InkRows(*byCode[code]).second, font.Baseline + 3) << code;
  // Accents sit above the capital they mark.
  EXPECT_LT(InkRows(*byCode[201 /* É */]).first, InkRows(*byCode['E']).first - 3);
}

// The face name becomes part of the test name, so each name must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(AllFonts, GameFont, ::testing::ValuesIn(GameFonts()),
                         [](const auto& info) { return info.param.Name; });

TEST(FontBake, DigitalFontHasEvenDigitsSoReadoutsDoNotJitter) {
  const auto face = std::find_if(GameFonts().begin(), GameFonts().end(),
                                 [](const FontSpec& s) { return s.Name == "digital"; });
  ASSERT_NE(face, GameFonts().end());
  std::string error;
  const auto font = BakeFont(*face, DefaultFontDir(), kLineHeight, error);
  if (!font) GTEST_SKIP() << error;
  std::map<int, int> widths;
  for (const Glyph& glyph : font->Glyphs)
    widths[glyph.Code] = glyph.Image.Width;
  for (int code = '0'; code <= '9'; ++code)
    EXPECT_EQ(widths[code], widths['0']);
  // The space is as wide as a digit, so a number padded with spaces keeps its width.
  EXPECT_EQ(widths[' '], widths['0']);
}

TEST(FontBake, MissingOrBrokenFontFileIsReportedByName) {
  std::string error;
  EXPECT_FALSE(BakeFont({"none", "no_such_font.ttf"}, "/nonexistent", kLineHeight, error));
  EXPECT_NE(error.find("no_such_font.ttf"), std::string::npos) << error;
  // A file that is not a font must be refused before the rasteriser reads its tables.
  const auto notAFont = std::filesystem::temp_directory_path() / "rc_baker_not_a_font.ttf";
  {
    std::FILE* f = std::fopen(notAFont.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("this is not a font", f);
    // Closing the file flushes the text, so BakeFont below reads it in full.
    std::fclose(f);
  }
  // Cleared so that the name found below can only come from the second call.
  error.clear();
  EXPECT_FALSE(
      BakeFont({"bad", notAFont.filename().string()}, notAFont.parent_path(), kLineHeight, error));
  EXPECT_NE(error.find("rc_baker_not_a_font.ttf"), std::string::npos) << error;
  std::filesystem::remove(notAFont);
}

}  // namespace
}  // namespace asset_baker
