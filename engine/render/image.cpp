/*
 * Creates, flips, decodes and encodes RGBA pictures. Loading runs from LoadPng through DecodePng,
 * where CheckPng examines the bytes before stb_image sees them; saving runs from WritePng through
 * EncodePng. Failures to load are logged and come back as an empty Image, so callers test Empty()
 * rather than catch an error.
 */
#include "engine/render/image.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/render/png_check.h"
#include "stb_image.h"
#include "stb_image_write.h"

namespace engine::render {

// Red ends up in the highest byte: (255, 128, 0, 255) gives 0xff8000ff. The size test guards
// against width and height that disagree with the pixel vector, as all three are public. A result
// of 0 can also be a real transparent black pixel.
std::uint32_t Image::PixelRgba(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height ||
      pixels.size() < std::size_t(width) * height * 4)
    return 0;
  const std::uint8_t* p = &pixels[(std::size_t(y) * width + x) * 4];
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
         std::uint32_t(p[3]);
}

Image Image::Filled(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                    std::uint8_t a) {
  Image image;
  if (width <= 0 || height <= 0) return image;
  image.width = width;
  image.height = height;
  // The cast comes first so the product is not computed in int, which 50000 x 50000 would
  // overflow.
  image.pixels.resize(std::size_t(width) * height * 4);
  for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
    image.pixels[i] = r;
    image.pixels[i + 1] = g;
    image.pixels[i + 2] = b;
    image.pixels[i + 3] = a;
  }
  return image;
}

// Swaps rows from the outside in; with height 5, rows 0 and 4 then 1 and 3 change places and row 2
// stays. The pixel vector must really hold width * height * 4 bytes, since only emptiness is
// tested.
void FlipVertically(Image& image) {
  if (image.Empty()) return;
  const std::size_t row = std::size_t(image.width) * 4;
  std::vector<std::uint8_t> tmp(row);
  for (int y = 0; y < image.height / 2; ++y) {
    std::uint8_t* a = &image.pixels[std::size_t(y) * row];
    std::uint8_t* b = &image.pixels[std::size_t(image.height - 1 - y) * row];
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
}

Image DecodePng(std::span<const std::uint8_t> bytes, const std::string& sourceName) {
  Image image;
  // stb_image takes the length as an int, hence the upper limit.
  if (bytes.empty() || bytes.size() > std::size_t(0x7fffffff)) {
    Log::Warning("Cannot decode image " + sourceName + ": no data");
    return image;
  }
  const PngCheck check = CheckPng(bytes);
  if (!check.ok) {
    Log::Warning("Cannot decode image " + sourceName + ": " + check.why);
    return image;
  }
  // The span owns nothing, so check must stay in scope until decoding is done.
  if (!check.cleaned.empty()) bytes = check.cleaned;
  int w = 0, h = 0, channels = 0;
  // The final 4 asks for RGBA whatever the file holds, which is why w * h * 4 bytes can be copied
  // below; channels receives the file's own count.
  stbi_uc* data =
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (data == nullptr || w <= 0 || h <= 0) {
    const char* reason = stbi_failure_reason();
    Log::Warning("Cannot decode image " + sourceName + ": " + (reason ? reason : "unknown format"));
    if (data) stbi_image_free(data);
    return image;
  }
  image.width = w;
  image.height = h;
  image.pixels.assign(data, data + std::size_t(w) * h * 4);
  stbi_image_free(data);
  return image;
}

Image LoadPng(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Warning("Image not found: " + path);
    return {};
  }
  // The extra parentheses stop this from being parsed as a function declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  return DecodePng(bytes, path);
}

namespace {
// Called by stb_image_write with encoded data; appending keeps the result right even if it arrives
// in several pieces. The context is the vector passed in by EncodePng.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* p = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), p, p + size);
}
}  // namespace

std::vector<std::uint8_t> EncodePng(const Image& image) {
  std::vector<std::uint8_t> out;
  // Too few pixels would make the encoder read past the end of the vector, so the result is empty
  // instead.
  if (image.Empty() || image.pixels.size() < std::size_t(image.width) * image.height * 4)
    return out;
  stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, 4, image.pixels.data(),
                         image.width * 4);
  return out;
}

bool WritePng(const std::string& path, const Image& image) {
  if (image.Empty()) {
    Log::Error("Cannot write " + path + ": the image is empty");
    return false;
  }
  std::vector<std::uint8_t> bytes = EncodePng(image);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out || bytes.empty()) {
    Log::Error("Cannot write " + path);
    return false;
  }
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) {
    Log::Error("Cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace engine::render
