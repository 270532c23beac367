/*
 * Gathers the pictures of the three recipe sets into one list and describes such a list as JSON.
 * The order of the list, HUD first, then effects, then menu, is also the order of the JSON entries
 * when that list is passed on.
 */
#include "tools/asset_baker/pictures.h"

#include <cstdio>

#include "tools/asset_baker/json_text.h"

namespace asset_baker {

std::vector<BakedPicture> MakePictures() {
  std::vector<BakedPicture> pictures = MakeHudPictures();
  for (BakedPicture& picture : MakeEffectPictures())
    pictures.push_back(std::move(picture));
  for (BakedPicture& picture : MakeMenuPictures())
    pictures.push_back(std::move(picture));
  return pictures;
}

std::string PicturesJson(const std::vector<BakedPicture>& pictures) {
  std::string out = "{\n  \"pivotFrom\": \"bottom-left\",\n  \"pictures\": {";
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const BakedPicture& picture = pictures[i];
    char line[256];
    // The comma leads each entry after the first, so none trails the last. %.4g writes a pivot of
    // 16/160 as 0.1.
    std::snprintf(
        line, sizeof line,
        "%s\n    %s: {\"width\": %d, \"height\": %d, \"pivot\": [%.4g, %.4g], \"border\": %d}",
        i == 0 ? "" : ",", JsonQuote(picture.Path).c_str(), picture.Image.Width,
        picture.Image.Height, picture.Pivot.X, picture.Pivot.Y, picture.Border);
    out += line;
  }
  out += "\n  }\n}\n";
  return out;
}

}  // namespace asset_baker
