#pragma once
// A texture resource: an RGBA image plus sampling settings and the backend's upload slot.
// Created from a PNG file, from PNG bytes in memory, or from raw pixels. A failed load gives
// nullptr after one log line, and a material without a texture samples plain white.
#include <memory>
#include <span>
#include <string>

#include "engine/render/gpu_resource.h"
#include "engine/render/image.h"

namespace engine::render {

enum class TextureFilter {
  Nearest,
  Linear
};
enum class TextureWrap {
  Repeat,
  Clamp
};

class Texture {
 public:
  explicit Texture(Image image, std::string name = "Texture");
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  static std::shared_ptr<Texture> FromPngFile(const std::string& path);
  static std::shared_ptr<Texture> FromPngMemory(std::span<const std::uint8_t> bytes,
                                                std::string name = "memory");
  // `rgba` holds width * height * 4 bytes, top row first; a size mismatch gives nullptr.
  static std::shared_ptr<Texture> FromPixels(int width, int height,
                                             std::span<const std::uint8_t> rgba,
                                             std::string name = "pixels");

  const std::string& Name() const { return name_; }
  int Width() const { return image_.width; }
  int Height() const { return image_.height; }
  const Image& Pixels() const { return image_; }
  void SetPixels(Image image);

  TextureFilter Filter() const { return filter_; }
  void SetFilter(TextureFilter f) {
    filter_ = f;
    ++version_;
  }
  TextureWrap Wrap() const { return wrap_; }
  void SetWrap(TextureWrap w) {
    wrap_ = w;
    ++version_;
  }
  bool Mipmaps() const { return mipmaps_; }
  void SetMipmaps(bool on) {
    mipmaps_ = on;
    ++version_;
  }

  std::uint32_t Version() const { return version_; }
  GpuSlot& Gpu() const { return gpu_; }

 private:
  std::string name_;
  Image image_;
  TextureFilter filter_ = TextureFilter::Linear;
  TextureWrap wrap_ = TextureWrap::Repeat;
  bool mipmaps_ = true;
  std::uint32_t version_ = 1;
  mutable GpuSlot gpu_;
};

}  // namespace engine::render
