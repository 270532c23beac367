#pragma once
// One bitmap font of the text widget: a display name and one picture per character, each
// picture named by its character code in decimal ("fonts/sans/65" draws 'A'). A font may instead
// name a baked font type ("sans", "digital"): its pictures are then every character the asset
// baker made for that type.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/fields.h"

namespace engine::ui {
class SpriteLibrary;
}

namespace toolkit {

struct FontType {
  std::string fontName;
  std::vector<std::string> fontCharacters;  // sprite names
  std::string bakedFont;                    // a baked font type filling fontCharacters when empty

  void Describe(engine::Fields& f) {
    f.Field("fontName", fontName);
    f.Field("fontCharacters", fontCharacters);
    f.Field("bakedFont", bakedFont);
  }

  // The picture for a character code, or null; the map is built on first use.
  const std::string* Picture(int code, engine::ui::SpriteLibrary& sprites);
  // Forgets the map (after the pictures changed).
  void Reset() {
    built_ = false;
    dict_.clear();
  }

 private:
  void Build(engine::ui::SpriteLibrary& sprites);
  std::unordered_map<int, std::string> dict_;
  bool built_ = false;
};

}  // namespace toolkit
