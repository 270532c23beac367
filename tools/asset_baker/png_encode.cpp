/*
 * Encodes a picture as PNG in memory: stb_image_write, compiled privately into this source, hands
 * its output to a callback that appends it to a vector.
 */
#include "tools/asset_baker/png_encode.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace asset_baker {

namespace {
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<std::uint8_t> EncodePng(const Picture& picture) {
  std::vector<std::uint8_t> out;
  // A zero or negative size yields an empty vector.
  if (picture.Width <= 0 || picture.Height <= 0) return out;
  // The stride means rows are packed, four bytes per pixel without padding.
  stbi_write_png_to_func(AppendBytes, &out, picture.Width, picture.Height, 4, picture.Rgba.data(),
                         picture.Width * 4);
  return out;
}

}  // namespace asset_baker
