/*
 * Builds image quads from plain ImageShape values and checks their geometry without a canvas or an
 * engine. Filled shapes are judged by total area and by bounds, sliced ones by quad count and
 * corner positions, and aspect-preserving ones by where the picture lands. BuildImageQuads writes
 * into a vector owned by the caller, and tests that use it again clear it first so that each check
 * sees one shape.
 */
#include "ui_fixture.h"

namespace uitest {
namespace {

// Sets just the fields a fill needs and leaves the rest of ImageShape at its defaults. The amount
// is passed on unclamped, so the table can try 1.5 and -1.
ImageShape Filled(FillMethod method, int origin, float amount, bool clockwise = true) {
  ImageShape s;
  s.type = ImageType::Filled;
  s.fillMethod = method;
  s.fillOrigin = origin;
  s.fillAmount = amount;
  s.fillClockwise = clockwise;
  return s;
}

// Lower-left and upper-right of all corners.
std::pair<Vector2, Vector2> Bounds(const std::vector<LocalQuad>& quads) {
  // Starts inside out, so the first corner replaces both values. An empty list would return these
  // limits unchanged.
  Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (const auto& q : quads)
    for (const auto& c : q.corners)
      lo = glm::min(lo, c), hi = glm::max(hi, c);
  return {lo, hi};
}

TEST(ImageMesh, FillAmountsCoverTheirShareOfTheRectangle) {
  // The sides differ on purpose. An eighth of 5000 is 625, half of a 50 x 25 quarter, so the
  // radial cut must run to the rectangle's corner; a true 45 degree cut from the bottom would
  // cover only 312.5.
  const UiRect rect{0, 0, 100, 50};
  struct Case {
    const char* name;
    ImageShape shape;
    float share;
  };
  const Case cases[] = {
      {"horizontal 0.3", Filled(FillMethod::Horizontal, 0, 0.3f), 0.3f},
      {"vertical 0.5 from the top", Filled(FillMethod::Vertical, 1, 0.5f), 0.5f},
      {"radial 360, an eighth", Filled(FillMethod::Radial360, 0, 0.125f), 0.125f},
      {"radial 360, a quarter", Filled(FillMethod::Radial360, 2, 0.25f, false), 0.25f},
      {"radial 360, five eighths", Filled(FillMethod::Radial360, 1, 0.625f), 0.625f},
      {"radial 360, full", Filled(FillMethod::Radial360, 3, 1.0f), 1.0f},
      {"radial 180, half", Filled(FillMethod::Radial180, 0, 0.5f), 0.5f},
      {"radial 90, half", Filled(FillMethod::Radial90, 2, 0.5f), 0.5f},
      {"nothing", Filled(FillMethod::Radial360, 0, 0.0f), 0.0f},
      {"more than full is full", Filled(FillMethod::Horizontal, 0, 1.5f), 1.0f},
      {"less than nothing is nothing", Filled(FillMethod::Vertical, 0, -1.0f), 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<LocalQuad> quads;
    BuildImageQuads(c.shape, rect, quads);
    EXPECT_NEAR(QuadsArea(quads), c.share * 5000.0f, 1.0f);
  }
}

TEST(ImageMesh, FillsGrowFromTheirOrigin) {
  const UiRect rect{0, 0, 100, 100};
  std::vector<LocalQuad> quads;
  BuildImageQuads(Filled(FillMethod::Horizontal, 1, 0.25f), rect, quads);
  EXPECT_THAT(Bounds(quads).first, Near2(Vector2(75, 0), 1e-3f));
  // The texture is cropped along with the shape, not squeezed into it: the left edge at 75 of 100
  // reads u = 0.75.
  EXPECT_FLOAT_EQ(quads[0].uvs[0].x, 0.75f);

  // A quarter turn from the bottom: clockwise sweeps the lower-left quarter, the other way the
  // lower-right.
  quads.clear();
  BuildImageQuads(Filled(FillMethod::Radial360, 0, 0.25f, true), rect, quads);
  EXPECT_THAT(Bounds(quads).first, Near2(Vector2(0, 0), 1e-3f));
  EXPECT_THAT(Bounds(quads).second, Near2(Vector2(50, 50), 1e-3f));
  quads.clear();
  BuildImageQuads(Filled(FillMethod::Radial360, 0, 0.25f, false), rect, quads);
  EXPECT_THAT(Bounds(quads).first, Near2(Vector2(50, 0), 1e-3f));
  EXPECT_THAT(Bounds(quads).second, Near2(Vector2(100, 50), 1e-3f));
  // Texture coordinates follow the corners.
  for (const auto& q : quads)
    for (int k = 0; k < 4; ++k)
      EXPECT_FLOAT_EQ(q.uvs[k].x * 100, q.corners[k].x);
}

TEST(ImageMesh, NineSliceKeepsCornersAndShrinksThemWhenSmall) {
  ImageShape s;
  s.type = ImageType::Sliced;
  s.spriteSize = {30, 30};
  s.border = {10, 10, 10, 10};
  std::vector<LocalQuad> quads;
  BuildImageQuads(s, {0, 0, 100, 50}, quads);
  // Must hold before quads[0] is read below. That quad is the lower-left corner, which keeps its
  // 10 x 10 size and reads 10 / 30 of the sprite.
  ASSERT_EQ(quads.size(), 9u);
  EXPECT_THAT(quads[0].corners[2], Near2(Vector2(10, 10), 1e-3f));
  EXPECT_NEAR(quads[0].uvs[2].x, 1.0f / 3, 1e-6f);
  EXPECT_NEAR(QuadsArea(quads), 5000, 1e-2f);

  s.fillCenter = false;
  quads.clear();
  BuildImageQuads(s, {0, 0, 100, 50}, quads);
  EXPECT_EQ(quads.size(), 8u);
  // The missing centre is 100 - 20 = 80 wide and 50 - 20 = 30 high.
  EXPECT_NEAR(QuadsArea(quads), 5000 - 80 * 30, 1e-2f);

  // Smaller than its two borders: the corners shrink to meet, nothing overlaps.
  s.fillCenter = true;
  quads.clear();
  BuildImageQuads(s, {0, 0, 10, 10}, quads);
  // Borders of 10 + 10 do not fit in 10, so each shrinks to 5. The strips between them have no
  // size left and give no quads, leaving the four corners.
  EXPECT_EQ(quads.size(), 4u);
  EXPECT_NEAR(QuadsArea(quads), 100, 1e-3f);
}

TEST(ImageMesh, PreserveAspectFitsInsideAtThePivot) {
  ImageShape s;
  s.preserveAspect = true;
  s.spriteSize = {100, 50};
  std::vector<LocalQuad> quads;
  BuildImageQuads(s, {0, 0, 100, 100}, quads);
  // A 2:1 sprite fits as 100 x 50, and the default pivot splits the spare 50 into 25 below and 25
  // above.
  EXPECT_THAT(Bounds(quads).first, Near2(Vector2(0, 25), 1e-3f));
  EXPECT_THAT(Bounds(quads).second, Near2(Vector2(100, 75), 1e-3f));
  // With the pivot at the bottom, all the spare height goes above the picture.
  s.pivot = {0.5f, 0.0f};
  quads.clear();
  BuildImageQuads(s, {0, 0, 100, 100}, quads);
  EXPECT_THAT(Bounds(quads).first, Near2(Vector2(0, 0), 1e-3f));
  // No picture: nothing to keep, the whole rectangle.
  s.spriteSize = {0, 0};
  quads.clear();
  BuildImageQuads(s, {0, 0, 100, 100}, quads);
  EXPECT_NEAR(QuadsArea(quads), 10000, 1e-3f);
}

}  // namespace
}  // namespace uitest
