/*
 * Builds textures from a PNG file, PNG bytes or raw RGBA, checking the image before a Texture is
 * made, so a failed load gives nullptr and no half-filled object. Replacing the pixels keeps the
 * object and raises its version.
 */
#include "engine/render/texture.h"

#include "engine/core/log.h"

namespace engine::render {

Texture::Texture(Image image, std::string name)
    : name_(std::move(name)), image_(std::move(image)) {}

void Texture::SetPixels(Image image) {
  image_ = std::move(image);
  // The raised number is how a holder of the earlier Version() can tell that the pixels have
  // changed.
  ++version_;
}

std::shared_ptr<Texture> Texture::FromPngFile(const std::string& path) {
  Image image = LoadPng(path);
  if (image.Empty()) return nullptr;
  return std::make_shared<Texture>(std::move(image), path);
}

std::shared_ptr<Texture> Texture::FromPngMemory(std::span<const std::uint8_t> bytes,
                                                std::string name) {
  Image image = DecodePng(bytes, name);
  if (image.Empty()) return nullptr;
  return std::make_shared<Texture>(std::move(image), std::move(name));
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height,
                                             std::span<const std::uint8_t> rgba, std::string name) {
  // The sign tests come first because a negative size would turn huge as size_t; a 2x3 image needs
  // 24 bytes.
  if (width <= 0 || height <= 0 || rgba.size() != std::size_t(width) * height * 4) {
    Log::Warning("Texture " + name + ": pixel data does not match " + std::to_string(width) + "x" +
                 std::to_string(height));
    return nullptr;
  }
  Image image;
  image.width = width;
  image.height = height;
  image.pixels.assign(rgba.begin(), rgba.end());
  return std::make_shared<Texture>(std::move(image), std::move(name));
}

}  // namespace engine::render
