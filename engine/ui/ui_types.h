#pragma once
// Small value types of the UI: rectangles in canvas units, edges, axes, padding, text anchors.
// Canvas units are screen pixels divided by the canvas scale; y points up, like the screen.
#include "engine/core/fields.h"
#include "engine/math/math.h"

namespace engine::ui {

// A rectangle by its lower-left corner and size.
struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;

  Vector2 Min() const { return {x, y}; }
  Vector2 Max() const { return {x + width, y + height}; }
  Vector2 Size() const { return {width, height}; }
  Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges count as inside, so a point on the border of two touching widgets hits both.
  bool Contains(Vector2 p) const {
    return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
  }
  bool operator==(const UiRect&) const = default;
};

enum class Axis {
  Horizontal,
  Vertical
};
RC_ENUM_NAMES(Axis, "Horizontal", "Vertical")

enum class Edge {
  Left,
  Right,
  Top,
  Bottom
};
RC_ENUM_NAMES(Edge, "Left", "Right", "Top", "Bottom")

// Where content sits inside its rectangle (text lines, the children of a layout group).
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
RC_ENUM_NAMES(TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
              "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight")

// 0, 0.5 or 1 along x (left to right) for an anchor.
inline float AnchorFractionX(TextAnchor a) {
  return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
// 0, 0.5 or 1 measured from the top (upper 0, lower 1).
inline float AnchorFractionFromTop(TextAnchor a) {
  return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

// Padding inside a layout group, canvas units.
struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float Horizontal() const { return left + right; }
  float Vertical() const { return top + bottom; }
  void Describe(Fields& f) {
    f.Field("left", left);
    f.Field("right", right);
    f.Field("top", top);
    f.Field("bottom", bottom);
  }
};

// Colour channels multiplied.
inline Color Multiply(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace engine::ui
