/*
 * Checks the baked pictures and the PNG encoder. Two tests call MakePictures and examine the
 * pixels: the first applies the same rules to each picture and then looks for required paths, the
 * second fetches one disc through Find and probes its symmetry. The last test encodes a tiny
 * picture and reads header bytes at fixed offsets.
 */
#include "tools/asset_baker/pictures.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "tools/asset_baker/png_encode.h"

namespace asset_baker {
namespace {

// The result points into the caller's vector, so that vector must outlive it; null means no path
// matched.
const BakedPicture* Find(const std::vector<BakedPicture>& pictures, const std::string& path) {
  for (const BakedPicture& picture : pictures)
    if (picture.Path == path) return &picture;
  return nullptr;
}

TEST(Pictures, InterfacePicturesHaveSoftEdgesAndCleanTransparentPixels) {
  const std::vector<BakedPicture> pictures = MakePictures();
  std::set<std::string> paths;
  for (const BakedPicture& picture : pictures) {
    SCOPED_TRACE(picture.Path);
    EXPECT_TRUE(paths.insert(picture.Path).second) << "duplicate path";
    const Picture& image = picture.Image;
    ASSERT_GT(image.Width, 0);
    // Four bytes per pixel. A mismatch ends the test here, because the pixel loops below index by
    // width and height.
    ASSERT_EQ(image.Rgba.size(), static_cast<std::size_t>(image.Width) * image.Height * 4);
    EXPECT_GE(picture.Pivot.X, 0.0);
    EXPECT_LE(picture.Pivot.X, 1.0);
    EXPECT_GE(picture.Pivot.Y, 0.0);
    EXPECT_LE(picture.Pivot.Y, 1.0);
    // Borders on opposite sides may meet but not overlap: a picture 32 pixels across allows at
    // most 16.
    EXPECT_LE(2 * picture.Border, std::min(image.Width, image.Height));
    // The menu's "nothing" picture is transparent on purpose: it has no edge to soften.
    if (picture.Path == "ui/white.png" || picture.Path == "menu/none.png" ||
        picture.Path.starts_with("world/"))
      continue;
    int partial = 0;
    for (int y = 0; y < image.Height; ++y)
      for (int x = 0; x < image.Width; ++x) {
        const std::uint8_t a = image.Alpha(x, y);
        if (a > 0 && a < 255) ++partial;
        // Transparent pixels stay white: a tinted, filtered edge must not darken.
        if (a == 0) {
          // Looks at the pixel's first byte only. With width 10, pixel (3, 2) starts at (2 * 10 +
          // 3) * 4 = 92.
          ASSERT_EQ(image.Rgba[(static_cast<std::size_t>(y) * image.Width + x) * 4], 255)
              << x << "," << y;
        }
      }
    EXPECT_GT(partial, 0) << "no anti-aliased edge";
    EXPECT_EQ(image.Alpha(0, 0), 0);
    EXPECT_EQ(image.Alpha(image.Width - 1, image.Height - 1), 0);
  }
  for (const char* wanted :
       {"ui/white.png", "ui/stick_base.png", "ui/stick_knob.png", "ui/button.png",
        "ui/gauge_dial.png", "ui/needle.png", "ui/bar_fill.png", "ui/arrow.png",
        "ui/circle_marker.png", "ui/cross.png", "ui/helipad_h.png", "fx/particle.png",
        "world/helipad.png"})
    EXPECT_TRUE(paths.count(wanted)) << wanted;
}

TEST(Pictures, StickKnobIsARoundSolidDisc) {
  const std::vector<BakedPicture> pictures = MakePictures();
  const BakedPicture* knob = Find(pictures, "ui/stick_knob.png");
  ASSERT_NE(knob, nullptr);
  const Picture& image = knob->Image;
  const int c = image.Width / 2;
  EXPECT_EQ(image.Alpha(c, c), 255);
  // The same coverage at the same distance in the four directions: round, centred.
  for (int r = 50; r < c; r += 3) {
    const int a = image.Alpha(c + r, c);
    // With an even width the centre lies between c - 1 and c, hence the extra 1. For width 128, c
    // is 64 and r = 50 compares pixels 114 and 13, both 50.5 from the middle.
    EXPECT_EQ(image.Alpha(c - 1 - r, c), a) << r;
    EXPECT_EQ(image.Alpha(c, c + r), a) << r;
    EXPECT_EQ(image.Alpha(c, c - 1 - r), a) << r;
  }
}

TEST(PngEncode, WritesSignatureAndSize) {
  Picture picture(3, 2);
  const auto bytes = EncodePng(picture);
  // The 8-byte signature and the 25-byte IHDR chunk make 33, so the fixed offsets below stay in
  // range.
  ASSERT_GT(bytes.size(), 33u);
  const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  EXPECT_TRUE(std::equal(signature, signature + 8, bytes.begin()));
  EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
  EXPECT_EQ(bytes[19], 3);  // width, big-endian
  EXPECT_EQ(bytes[23], 2);  // height
  EXPECT_EQ(bytes[24], 8);  // bits per channel
  EXPECT_EQ(bytes[25], 6);  // RGBA
  // A picture without pixels gives no bytes at all, not a header with zero sizes.
  EXPECT_TRUE(EncodePng(Picture()).empty());
}

}  // namespace
}  // namespace asset_baker
