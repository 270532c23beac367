/*
 * Sends pictures through PNG encoding and decoding, in memory and on disk, and checks that pixels
 * survive and that bad input yields an empty image or a null texture. Gradient supplies the
 * reference picture; the structure test cuts, patches or extends its encoded bytes with the help
 * of Chunk and WithHeaderSize. Failures are also judged by their log text. The log memory is
 * shared, so the tests that look into it clear it first.
 */
#include "engine/render/image.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace {

using namespace engine::render;

// No two pixels are equal, so a swapped row, column or channel shows up. The largest values stay
// within a byte: x = 4, y = 2 gives {200, 200, 7, 251}.
Image Gradient() {
  Image img = Image::Filled(5, 3, 0, 0, 0);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      std::uint8_t* p = &img.pixels[(std::size_t(y) * 5 + x) * 4];
      p[0] = std::uint8_t(x * 50);
      p[1] = std::uint8_t(y * 100);
      p[2] = 7;
      // Alpha varies as well, from 255 down to 251, so a round trip that lost it would fail.
      p[3] = std::uint8_t(255 - x);
    }
  return img;
}

TEST(Image, PngRoundTripsThroughMemoryAndFiles) {
  const Image img = Gradient();
  Image back = DecodePng(EncodePng(img));
  EXPECT_EQ(back.width, 5);
  EXPECT_EQ(back.height, 3);
  // PNG is lossless, so the bytes are compared exactly.
  EXPECT_EQ(back.pixels, img.pixels);
  const std::string path =
      (std::filesystem::temp_directory_path() / "render_image_test.png").string();
  ASSERT_TRUE(WritePng(path, img));
  auto tex = Texture::FromPngFile(path);
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->Pixels().pixels, img.pixels);
  std::filesystem::remove(path);
}

TEST(Image, FlipReversesRowsAndPixelReadsAreBounded) {
  Image img = Gradient();
  FlipVertically(img);
  // With three rows, row 0 trades places with row 2 and the middle one stays.
  EXPECT_EQ(img.PixelRgba(1, 0), Gradient().PixelRgba(1, 2));
  EXPECT_EQ(img.PixelRgba(4, 2), Gradient().PixelRgba(4, 0));
  // Zero cannot be mistaken for a real pixel here, since alpha is at least 251 throughout the
  // gradient.
  EXPECT_EQ(img.PixelRgba(-1, 0), 0u);
  EXPECT_EQ(img.PixelRgba(5, 0), 0u);
  EXPECT_EQ(img.PixelRgba(1, 0) >> 24, 50u);
}

TEST(Image, BadInputLogsOneLineAndGivesNothing) {
  engine::Log::ClearMemory();
  const std::vector<std::uint8_t> garbage = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  EXPECT_TRUE(DecodePng(garbage, "garbage.png").Empty());
  EXPECT_EQ(engine::Log::Count("garbage.png"), 1u);
  EXPECT_EQ(Texture::FromPngMemory({}), nullptr);
  EXPECT_EQ(Texture::FromPngFile("/nonexistent/livery.png"), nullptr);
  EXPECT_TRUE(engine::Log::Contains("Image not found: /nonexistent/livery.png"));
  // A 2 by 2 picture needs 2 * 2 * 4 = 16 bytes; 15 is one short.
  EXPECT_EQ(Texture::FromPixels(2, 2, std::vector<std::uint8_t>(15)), nullptr);
  EXPECT_FALSE(WritePng("/nonexistent/dir/shot.png", Gradient()));
  EXPECT_FALSE(WritePng("/tmp/empty.png", Image{}));
  EXPECT_TRUE(EncodePng(Image{}).empty());
}

// A chunk of a PNG file: length, type, data, checksum (not checked by the reader).
std::vector<std::uint8_t> Chunk(const char* type, std::vector<std::uint8_t> data) {
  std::vector<std::uint8_t> out;
  const auto n = static_cast<std::uint32_t>(data.size());
  // PNG stores lengths with the high byte first, so the shift runs from 24 down to 0.
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(std::uint8_t(n >> shift));
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  out.insert(out.end(), 4, 0);
  return out;
}

// The file of a sound picture with its chunks rebuilt around the given header size.
std::vector<std::uint8_t> WithHeaderSize(std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> png = EncodePng(Gradient());
  for (int i = 0; i < 4; ++i) {
    // The width starts at byte 16, after 8 signature bytes, 4 of chunk length and 4 of chunk type;
    // the height follows at 20. Both are stored high byte first.
    png[16 + i] = std::uint8_t(width >> (24 - 8 * i));
    png[20 + i] = std::uint8_t(height >> (24 - 8 * i));
  }
  return png;
}

// Files the decoder would be handed in bad faith are refused before it sees them, with the
// reason; an empty image-data chunk (which the decoder mishandles) is dropped, not fatal.
TEST(Image, PngStructureIsCheckedBeforeDecoding) {
  const std::vector<std::uint8_t> sound = EncodePng(Gradient());
  // 33 bytes are the 8 of the signature plus the header chunk's 25: length 4, type 4, data 13,
  // checksum 4.
  const std::vector<std::uint8_t> signatureAndHeader(sound.begin(), sound.begin() + 33);
  std::vector<std::uint8_t> withEmptyData = signatureAndHeader;
  for (const auto& c : {Chunk("IDAT", {})})
    withEmptyData.insert(withEmptyData.end(), c.begin(), c.end());
  withEmptyData.insert(withEmptyData.end(), sound.begin() + 33, sound.end());
  // The closing chunk takes 12 bytes, so cutting 20 also removes 8 from the chunk before it, whose
  // stated length then runs past the end.
  std::vector<std::uint8_t> cut(sound.begin(), sound.end() - 20);
  const std::vector<std::uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0};
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* says;  // null: decodes to the gradient
  } cases[] = {
      {"an empty data chunk first", withEmptyData, nullptr},
      {"a JPEG file", jpeg, "not a PNG file"},
      {"a size past the limit", WithHeaderSize(0x00FF3103, 1), "a size of 16724227x1 pixels"},
      {"a zero size", WithHeaderSize(0, 3), "a size of 0x3"},
      {"a chunk past the end", cut, "a chunk longer than the file"},
      {"no data", signatureAndHeader, "no image data"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so that a message left by an earlier one cannot satisfy the check.
    engine::Log::ClearMemory();
    const Image image = DecodePng(c.bytes, "case.png");
    if (!c.says) {
      EXPECT_EQ(image.pixels, Gradient().pixels);
    } else {
      EXPECT_TRUE(image.Empty());
      EXPECT_TRUE(engine::Log::Contains(std::string("Cannot decode image case.png: ") + c.says))
          << (engine::Log::Lines().empty() ? "" : engine::Log::Lines().back());
    }
  }
}

}  // namespace
