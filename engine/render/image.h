#pragma once
// An 8-bit RGBA picture in memory, rows from top to bottom, and its PNG encoding.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine::render {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes, top row first

  bool Empty() const { return width <= 0 || height <= 0 || pixels.empty(); }
  // RGBA of one pixel; (0, 0) is the top-left corner. Out of range gives zeros.
  std::uint32_t PixelRgba(int x, int y) const;

  static Image Filled(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                      std::uint8_t a = 255);
};

// Reverses the row order (GL reads bottom row first).
void FlipVertically(Image& image);

// Decoding logs one line naming the source and returns an empty image on failure.
Image DecodePng(std::span<const std::uint8_t> bytes, const std::string& sourceName = "memory");
Image LoadPng(const std::string& path);
// Writes the image as PNG; false (and a log line) when the image is empty or the file fails.
bool WritePng(const std::string& path, const Image& image);
std::vector<std::uint8_t> EncodePng(const Image& image);

}  // namespace engine::render
