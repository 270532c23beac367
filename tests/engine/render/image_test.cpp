#include "engine/render/image.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace {

using namespace engine::render;

Image Gradient() {
  Image img = Image::Filled(5, 3, 0, 0, 0);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      std::uint8_t* p = &img.pixels[(std::size_t(y) * 5 + x) * 4];
      p[0] = std::uint8_t(x * 50);
      p[1] = std::uint8_t(y * 100);
      p[2] = 7;
      p[3] = std::uint8_t(255 - x);
    }
  return img;
}

TEST(Image, PngRoundTripsThroughMemoryAndFiles) {
  const Image img = Gradient();
  Image back = DecodePng(EncodePng(img));
  EXPECT_EQ(back.width, 5);
  EXPECT_EQ(back.height, 3);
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
  EXPECT_EQ(img.PixelRgba(1, 0), Gradient().PixelRgba(1, 2));
  EXPECT_EQ(img.PixelRgba(4, 2), Gradient().PixelRgba(4, 0));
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
  EXPECT_EQ(Texture::FromPixels(2, 2, std::vector<std::uint8_t>(15)), nullptr);
  EXPECT_FALSE(WritePng("/nonexistent/dir/shot.png", Gradient()));
  EXPECT_FALSE(WritePng("/tmp/empty.png", Image{}));
  EXPECT_TRUE(EncodePng(Image{}).empty());
}

}  // namespace
