#pragma once
// Small value types shared by the renderer: colours, rectangles, layer masks.
// Colours are linear RGBA in 0..1. Screen coordinates are pixels with the origin at the
// bottom-left corner of the drawable (y up), the same convention as pointer positions.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/math/math.h"

namespace engine::render {

// Colours inside the renderer: linear RGBA in 0..1 as a vector (the engine's Color converts).
using Rgba = glm::vec4;

inline Rgba ToRgba(const engine::Color& c) {
  return {c.r, c.g, c.b, c.a};
}
inline engine::Color ToColor(const Rgba& c) {
  return {c.r, c.g, c.b, c.a};
}

inline constexpr Rgba kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Rgba kBlack{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Rgba kClear{0.0f, 0.0f, 0.0f, 0.0f};

// A rectangle by its lower-left corner and size; used for viewports (0..1 of the drawable)
// and for pixel rectangles.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 1.0f;
  float height = 1.0f;
  bool Contains(glm::vec2 p) const {
    return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
  }
};

// Layers are 0..31; a culling mask has bit n set when layer n is drawn.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;
inline bool LayerInMask(int layer, LayerMask mask) {
  return layer >= 0 && layer < 32 && (mask & (1u << static_cast<unsigned>(layer))) != 0;
}

}  // namespace engine::render
