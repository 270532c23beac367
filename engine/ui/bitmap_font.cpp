/*
 * Turns font JSON into a checked BitmapFont, and UTF-8 text into the code points by which such a
 * font is looked up. The parser stops at the first value it can't accept, sets the error text and
 * returns nothing, so no half-filled font gets out. The decoder has no failure result: bytes that
 * form no sequence become codes of their own.
 */
#include "engine/ui/bitmap_font.h"

#include <charconv>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/json_read.h"

namespace engine::ui {
namespace {

// No glyph is taller or wider than this many pixels; larger figures are broken files.
constexpr int kMaxFontPixels = 4096;

bool WholeIn(const nlohmann::json& v, int low, int high) {
  if (!v.is_number_integer()) return false;
  // Large unsigned values are turned down before the signed read, where one beyond the long long
  // range would come out negative. The cast relies on `high` not being negative.
  if (v.is_number_unsigned() && v.get<unsigned long long>() > static_cast<unsigned>(high))
    return false;
  const long long n = v.get<long long>();
  return n >= low && n <= high;
}

}  // namespace

std::optional<BitmapFont> ParseBitmapFont(std::string_view name, std::string_view text,
                                          std::string& error) {
  JsonReadError readError;
  const std::optional<nlohmann::json> parsed = ReadJson(text, &readError);
  if (!parsed) {
    error = "not valid JSON: " + readError.Text();
    return std::nullopt;
  }
  const nlohmann::json& j = *parsed;
  if (!j.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  BitmapFont font;
  font.name = std::string(name);
  auto line = j.find("lineHeight");
  auto base = j.find("baseline");
  auto adv = j.find("advances");
  if (line == j.end() || !WholeIn(*line, 1, kMaxFontPixels)) {
    error =
        "lineHeight must be a whole number of pixels from 1 to " + std::to_string(kMaxFontPixels);
    return std::nullopt;
  }
  if (adv == j.end() || !adv->is_object()) {
    error = "advances must be an object of code: pixels";
    return std::nullopt;
  }
  font.lineHeight = line->get<int>();
  // A missing or out-of-range baseline is no error: it falls back to the line height, the
  // picture's bottom edge.
  font.baseline = base != j.end() && WholeIn(*base, -kMaxFontPixels, kMaxFontPixels)
                      ? base->get<int>()
                      : font.lineHeight;
  for (auto it = adv->begin(); it != adv->end(); ++it) {
    int code = 0;
    const std::string& key = it.key();
    auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), code);
    // The whole key must be a decimal number: "65" passes, "65x" stops short of the end and an
    // empty key gives an error code. Fractional advances pass and are cut below, 7.9 to 7.
    if (ec != std::errc() || end != key.data() + key.size() || code < 0 || code > 0x10FFFF ||
        !it->is_number() || !(it->get<double>() >= 0 && it->get<double>() <= kMaxFontPixels)) {
      error = "bad advance entry \"" + ShortForLog(key, 40) + "\"";
      return std::nullopt;
    }
    font.advances[code] = static_cast<int>(it->get<double>());
  }
  return font;
}

std::vector<int> DecodeUtf8(std::string_view text) {
  std::vector<int> codes;
  codes.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    int length = b < 0x80           ? 1
                 : (b >> 5) == 0x6  ? 2
                 : (b >> 4) == 0xE  ? 3
                 : (b >> 3) == 0x1E ? 4
                                    : 0;
    bool ok = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
    // The lead byte gives its low bits and each continuation byte adds six: C3 A9 starts as 3 and
    // becomes 3 * 64 + 0x29 = 0xE9.
    int code = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; ok && k < length; ++k) {
      const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((c & 0xC0) != 0x80) ok = false;
      code = (code << 6) | (c & 0x3F);
    }
    if (!ok) {
      // Only one byte is consumed, so a valid character right after a broken lead byte is still
      // decoded.
      codes.push_back(b);
      ++i;
      continue;
    }
    codes.push_back(code);
    i += static_cast<std::size_t>(length);
  }
  return codes;
}

}  // namespace engine::ui
