#pragma once
// A baked bitmap font: one picture per character, all of one height (the line height), each as
// wide as the character's advance, so pictures side by side form a line. Read from
// fonts/<type>/font.json; the pictures are the sprites "fonts/<type>/<code>".
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::ui {

struct BitmapFont {
  std::string name;
  int lineHeight = 0;                     // pixels
  int baseline = 0;                       // pixels from the top of a picture down to the baseline
  std::unordered_map<int, int> advances;  // code point -> pixels

  bool Has(int code) const { return advances.count(code) != 0; }
  // Pixels; 0 for a code the font lacks.
  int Advance(int code) const {
    auto it = advances.find(code);
    return it == advances.end() ? 0 : it->second;
  }
  std::string SpriteName(int code) const { return "fonts/" + name + "/" + std::to_string(code); }
};

// Parses font.json text; nothing (and `error` says why) when it is malformed.
std::optional<BitmapFont> ParseBitmapFont(std::string_view name, std::string_view json,
                                          std::string& error);

// Code points of UTF-8 text; a malformed byte is taken as the Latin-1 character of that value,
// so text from any source still shows something sensible.
std::vector<int> DecodeUtf8(std::string_view text);

}  // namespace engine::ui
