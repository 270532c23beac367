/*
 * Finds the picture for a character code through a map built on the first lookup. Build first
 * fills an empty picture list from the baked font, then keys each picture by the number in its
 * file name.
 */
#include "toolkit/font_type.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/ui/sprite_library.h"

namespace toolkit {
namespace {

// The code a picture stands for: the decimal number of its file name ("fonts/sans/65" -> 65).
bool CodeOfPicture(const std::string& picture, int& code) {
  const std::size_t slash = picture.find_last_of('/');
  std::string name = slash == std::string::npos ? picture : picture.substr(slash + 1);
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0)
    name.resize(name.size() - 4);
  // Seven digits at most, so std::stoi cannot overflow: 9999999 fits a 32-bit int.
  if (name.empty() || name.size() > 7 || !std::all_of(name.begin(), name.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
      }))
    return false;
  code = std::stoi(name);
  return true;
}

}  // namespace

void FontType::Build(engine::ui::SpriteLibrary& sprites) {
  built_ = true;
  dict_.clear();
  // The filled list stays after Reset, so a later build reuses it instead of asking for the baked
  // font again.
  if (fontCharacters.empty() && !bakedFont.empty()) {
    if (const engine::ui::BitmapFont* font = sprites.Font(bakedFont)) {
      std::vector<int> codes;
      for (const auto& [code, advance] : font->advances)
        codes.push_back(code);
      std::sort(codes.begin(), codes.end());
      for (int code : codes)
        fontCharacters.push_back(font->SpriteName(code));
    }
  }
  int unnamed = 0;
  for (const std::string& picture : fontCharacters) {
    if (picture.empty()) continue;
    int code = 0;
    if (!CodeOfPicture(picture, code)) {
      ++unnamed;
      continue;
    }
    // emplace keeps the first entry for a code: if "a/65" and "b/065" are both listed, the earlier
    // one wins.
    dict_.emplace(code, picture);
  }
  if (unnamed > 0)
    engine::Log::Warning("UIBitmapFont: font " + fontName + " has " + std::to_string(unnamed) +
                         " pictures not named by a character code; they are not drawn");
}

const std::string* FontType::Picture(int code, engine::ui::SpriteLibrary& sprites) {
  if (!built_) Build(sprites);
  auto it = dict_.find(code);
  // The pointer refers into the map, so Reset or a rebuild invalidates it.
  return it == dict_.end() ? nullptr : &it->second;
}

}  // namespace toolkit
