#pragma once
// The geometry of an image, as pure functions: quads in the image's own space with texture
// coordinates inside the picture (0..1 each way, v = 0 at the bottom), before they are mapped
// onto an atlas.
#include <vector>

#include "engine/ui/ui_types.h"

namespace engine::ui {

enum class ImageType {
  Simple,
  Sliced,
  Tiled,
  Filled
};
RC_ENUM_NAMES(ImageType, "Simple", "Sliced", "Tiled", "Filled")
enum class FillMethod {
  Horizontal,
  Vertical,
  Radial90,
  Radial180,
  Radial360
};
RC_ENUM_NAMES(FillMethod, "Horizontal", "Vertical", "Radial90", "Radial180", "Radial360")
// Fill origins by method (the `fillOrigin` number):
//   Horizontal: 0 left, 1 right.           Vertical: 0 bottom, 1 top.
//   Radial90:   0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right (the corner it turns about).
//   Radial180:  0 bottom, 1 left, 2 top, 3 right (the edge whose middle it turns about).
//   Radial360:  0 bottom, 1 right, 2 top, 3 left (where the sweep starts, about the centre).

struct LocalQuad {
  Vector2 corners[4];  // counter-clockwise from the bottom-left (or the first corner of a fan)
  Vector2 uvs[4];
};

struct ImageShape {
  ImageType type = ImageType::Simple;
  bool preserveAspect = false;
  bool fillCenter = true;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1.0f;  // 0..1
  bool fillClockwise = true;
  Vector2 spriteSize{0, 0};    // pixels; zero: no picture (no aspect to keep, no border)
  Vector4 border{0, 0, 0, 0};  // left, bottom, right, top, pixels (= canvas units)
  Vector2 pivot{0.5f, 0.5f};   // of the rectangle: where a kept aspect leaves the slack
};

// Appends the quads of an image filling `rect`.
void BuildImageQuads(const ImageShape& shape, const UiRect& rect, std::vector<LocalQuad>& out);

// Area of the quads (each split into two triangles), for checks.
float QuadsArea(const std::vector<LocalQuad>& quads);

}  // namespace engine::ui
