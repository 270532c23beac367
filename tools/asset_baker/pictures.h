#pragma once
// The HUD's and the world's small pictures, drawn procedurally. Interface pictures are white
// with alpha so the HUD tints them; the world texture is opaque and in colour.
#include <string>
#include <vector>

#include "tools/asset_baker/canvas.h"
#include "tools/asset_baker/picture.h"

namespace asset_baker {

struct BakedPicture {
  std::string Path;  // relative to the asset folder, e.g. "ui/stick_base.png"
  Picture Image;
  Vec2 Pivot{0.5, 0.5};  // normalised, from the bottom-left corner (x right, y up)
  int Border = 0;        // nine-slice border on every side, pixels; 0 = stretch whole
};

std::vector<BakedPicture> MakePictures();

// pictures.json: every picture's size, pivot and slice border.
std::string PicturesJson(const std::vector<BakedPicture>& pictures);

// The recipes, one file each.
std::vector<BakedPicture> MakeHudPictures();
std::vector<BakedPicture> MakeEffectPictures();
std::vector<BakedPicture> MakeMenuPictures();

}  // namespace asset_baker
