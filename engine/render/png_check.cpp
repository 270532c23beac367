/*
 * Walks a PNG's chunks without decoding any pixels and answers with a PngCheck. CheckPng tests the
 * signature, then the header's fields, then follows the chunk lengths to IEND or the end of the
 * bytes; the first failed test returns through Refused with its reason. A second walk runs only
 * when empty image-data chunks were met, and copies the rest into `cleaned`.
 */
#include "engine/render/png_check.h"

#include <cstring>

namespace engine::render {
namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Each byte is widened before its shift, since a plain byte would become a signed int and 0x80 or
// more shifted by 24 would not fit. The bytes 0, 0, 1, 0 give 256.
std::uint32_t BigEndian(const std::uint8_t* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
         std::uint32_t(p[3]);
}

bool SoundDepth(std::uint8_t colour, std::uint8_t depth) {
  switch (colour) {
    case 0:  // grey
      return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3:  // palette
      return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:  // RGB
    case 4:  // grey and alpha
    case 6:  // RGBA
      return depth == 8 || depth == 16;
    default:
      return false;
  }
}

// Starts from a fresh PngCheck, so a refusal reports ok as false and a size of 0x0 even when the
// header had been read.
PngCheck Refused(std::string why) {
  PngCheck check;
  check.why = std::move(why);
  return check;
}

}  // namespace

PngCheck CheckPng(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0)
    return Refused("not a PNG file");
  // A chunk: 4 bytes of length, 4 of type, the data, 4 of checksum.
  if (bytes.size() < 8 + 12 + 13 || BigEndian(&bytes[8]) != 13 ||
      std::memcmp(&bytes[12], "IHDR", 4) != 0)
    return Refused("no PNG header");
  PngCheck check;
  check.width = BigEndian(&bytes[16]);
  check.height = BigEndian(&bytes[20]);
  const std::uint8_t depth = bytes[24], colour = bytes[25];
  // The product is taken in 64 bits. 8192x8192 is exactly kMaxPngPixels and passes; 16384x16384
  // keeps to the side limit but has four times the pixels allowed.
  if (check.width == 0 || check.height == 0 || check.width > kMaxPngSide ||
      check.height > kMaxPngSide || std::uint64_t(check.width) * check.height > kMaxPngPixels)
    return Refused("a size of " + std::to_string(check.width) + "x" + std::to_string(check.height) +
                   " pixels (at most " + std::to_string(kMaxPngSide) + " a side)");
  if (!SoundDepth(colour, depth)) return Refused("an unknown colour type or bit depth");

  std::size_t at = 8;
  bool emptyData = false, sawData = false;
  while (at < bytes.size()) {
    if (bytes.size() - at < 12) return Refused("a chunk cut short");
    const std::uint32_t length = BigEndian(&bytes[at]);
    // The 12 bytes known to remain are subtracted rather than added to `length`, so a huge length
    // cannot wrap round and pass.
    if (length > bytes.size() - at - 12) return Refused("a chunk longer than the file");
    const bool data = std::memcmp(&bytes[at + 4], "IDAT", 4) == 0;
    sawData = sawData || (data && length > 0);
    emptyData = emptyData || (data && length == 0);
    const bool end = std::memcmp(&bytes[at + 4], "IEND", 4) == 0;
    at += 12 + std::size_t(length);
    if (end) break;
  }
  if (!sawData) return Refused("no image data");
  if (emptyData) {
    // `at` now lies just past the last chunk walked, so bytes after IEND are not copied. The
    // lengths were bounded by the first walk and need no second test. Each empty IDAT left out
    // makes the copy 12 bytes shorter.
    for (std::size_t p = 0; p < at;) {
      const std::size_t chunk = p == 0 ? 8 : 12 + std::size_t(BigEndian(&bytes[p]));
      const bool skip =
          p != 0 && BigEndian(&bytes[p]) == 0 && std::memcmp(&bytes[p + 4], "IDAT", 4) == 0;
      if (!skip)
        check.cleaned.insert(check.cleaned.end(), bytes.begin() + p, bytes.begin() + p + chunk);
      p += chunk;
    }
  }
  check.ok = true;
  return check;
}

}  // namespace engine::render
