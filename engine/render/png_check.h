#pragma once
// Checks a PNG file's structure before its pixels are decoded: the signature, a sound header
// (IHDR first, a known colour type and bit depth, a size the game can hold) and chunks that stay
// inside the file. Only PNG is let through, whatever else the decoder could read.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine::render {

// Pictures larger than this on a side, or with more pixels in all, are refused: decoding one
// would take gigabytes.
inline constexpr std::uint32_t kMaxPngSide = 16384;
inline constexpr std::uint64_t kMaxPngPixels = 64ull * 1024 * 1024;

struct PngCheck {
  bool ok = false;
  std::string why;  // what is wrong when not ok
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  // Empty image-data chunks carry nothing and trip the decoder; when the file had any, this is
  // the file without them (decode it instead of the original).
  std::vector<std::uint8_t> cleaned;
};

PngCheck CheckPng(std::span<const std::uint8_t> bytes);

}  // namespace engine::render
