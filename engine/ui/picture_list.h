#pragma once
// The baked picture list ("pictures.json" in the asset folder), which gives each picture's size,
// pivot and nine-slice border so that layout need not open the files:
//   {"pictures": {"hud/throttle.png": {"width": 64, "height": 256, "pivot": [0.5, 0],
//                                      "border": [4, 4, 4, 4]}}}
// `border` may also be one number for all four sides.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/sprite_library.h"

namespace engine::ui {

// Pictures larger than this on a side are taken for a broken entry.
inline constexpr int kMaxPictureSide = 16384;

// Normalised key of a picture name: lower case, '/' separated, without a leading '/' or ".png".
std::string PictureKey(std::string_view name);

// The pictures the text lists, in file order. Entries that are not sound (no size, a size out of
// range, a field of the wrong type) are skipped with one warning each naming `source`; text that
// is not a picture list gives nothing, with one warning.
std::vector<Sprite> ParsePictureList(std::string_view text, std::string_view source);

}  // namespace engine::ui
