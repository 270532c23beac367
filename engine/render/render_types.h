#pragma once
// Small value types shared by the renderer: colours, rectangles, layer masks.
// Colours are linear RGBA in 0..1. Screen coordinates are pixels with the origin at the
// bottom-left corner of the drawable (y up), the same convention as pointer positions.
#include <cstdint>

#include <glm/glm.hpp>

namespace engine::render {

using Color = glm::vec4;

inline constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color kClear{0.0f, 0.0f, 0.0f, 0.0f};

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
