// Any bytes as a PNG file: an image comes back only with as many pixels as its size says.
#include <span>

#include "engine/render/image.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  const engine::render::Image image =
      engine::render::DecodePng(std::span<const std::uint8_t>(data, size), "fuzz");
  if (image.Empty()) return 0;
  if (image.pixels.size() !=
      static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
    fuzz::Broken("pixels do not match the size");
  (void)image.PixelRgba(image.width - 1, image.height - 1);
  return 0;
}
