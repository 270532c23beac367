#pragma once
// An 8-bit RGBA picture, rows from the top, straight (not premultiplied) alpha.
#include <cstdint>
#include <vector>

namespace asset_baker {

struct Picture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Rgba;  // Width * Height * 4 bytes

  Picture() = default;
  // Fully transparent white, so tinting and filtering never pull dark fringes into edges.
  Picture(int width, int height)
      : Width(width), Height(height), Rgba(static_cast<std::size_t>(width) * height * 4, 255) {
    for (std::size_t i = 3; i < Rgba.size(); i += 4)
      Rgba[i] = 0;
  }

  std::uint8_t Alpha(int x, int y) const {
    return Rgba[(static_cast<std::size_t>(y) * Width + x) * 4 + 3];
  }
  std::uint8_t* Pixel(int x, int y) { return &Rgba[(static_cast<std::size_t>(y) * Width + x) * 4]; }
};

}  // namespace asset_baker
