// HUD pictures: white shapes with anti-aliased alpha edges, tinted by the HUD.
#include <algorithm>
#include <cmath>

#include "tools/asset_baker/pictures.h"
#include "tools/asset_baker/synth.h"

namespace asset_baker {

namespace {
constexpr Colour kWhite{1, 1, 1, 1};

Colour WhiteAt(double alpha) {
  return {1, 1, 1, alpha};
}

// Unit direction of a dial angle: 0 points up, positive turns clockwise (y is down).
Vec2 DialDirection(double degrees) {
  // 0 degrees gives (0, -1), up; 90 gives (1, 0), right.
  const double radians = degrees * kPi / 180.0;
  return {std::sin(radians), -std::cos(radians)};
}

Vec2 Along(Vec2 centre, Vec2 direction, double distance) {
  return {centre.X + direction.X * distance, centre.Y + direction.Y * distance};
}

// Layers build up from a faint disc to a strong rim, whose outer edge at 124.5 stays inside the
// 128 pixel half width.
BakedPicture StickBase() {
  const Vec2 c{128, 128};
  Canvas canvas(256, 256);
  canvas.Fill([&](Vec2 p) { return sdf::Circle(p, c, 122); }, WhiteAt(0.22));
  canvas.Fill([&](Vec2 p) { return sdf::Ring(p, c, 121, 3.5); }, WhiteAt(0.9));
  canvas.Fill([&](Vec2 p) { return sdf::Ring(p, c, 58, 1.5); }, WhiteAt(0.35));
  // Chevrons at the four throws of the stick.
  for (double angle : {0.0, 90.0, 180.0, 270.0}) {
    const Vec2 d = DialDirection(angle);
    const Vec2 side{-d.Y, d.X};
    // For angle 0 the tip is (128, 18) and the base runs from (116, 36) to (140, 36), clear of the
    // rim's inner edge at 117.5 from the centre.
    const Vec2 tip = Along(c, d, 110), baseCentre = Along(c, d, 92);
    const Vec2 corners[] = {tip, Along(baseCentre, side, 12), Along(baseCentre, side, -12)};
    canvas.Fill([&](Vec2 p) { return sdf::Polygon(p, corners); }, WhiteAt(0.7));
  }
  return {"ui/stick_base.png", canvas.ToPicture()};
}

BakedPicture StickKnob() {
  const Vec2 c{64, 64};
  Canvas canvas(128, 128);
  canvas.Fill([&](Vec2 p) { return sdf::Circle(p, c, 60); }, {0.78, 0.78, 0.78, 1});
  // The face catches light from above: lighter at the top, a touch darker below.
  canvas.Paint([&](Vec2 p) {
    // Paint applies no coverage, so the face works out its own edge. Its radius of 53 leaves a 7
    // pixel band of the darker disc showing as a rim.
    const double coverage = std::clamp(0.5 - sdf::Circle(p, c, 53), 0.0, 1.0);
    // The face spans rows 11 to 117, 106 pixels, so shade runs from 1.0 at the top to 0.88 at the
    // bottom.
    const double shade = 1.0 - 0.12 * (p.Y - 11.0) / 106.0;
    return Colour{shade, shade, shade, coverage};
  });
  canvas.Fill([&](Vec2 p) { return sdf::Ring(p, c, 30, 1.5); }, {0.8, 0.8, 0.8, 0.6});
  return {"ui/stick_knob.png", canvas.ToPicture()};
}

// A rounded rectangle filling the picture, sliced so it stretches to any button size.
BakedPicture RoundedRect(const char* path, int width, int height, double radius, double outline) {
  const Vec2 c{width / 2.0, height / 2.0};
  // One pixel is held back on each side so the soft edge is not cut off by the picture's border.
  const Vec2 half{width / 2.0 - 1.0, height / 2.0 - 1.0};
  Canvas canvas(width, height);
  canvas.Fill(
      [&](Vec2 p) {
        const double d = sdf::RoundedBox(p, c, half, radius);
        // Folding the distance about -outline / 2 leaves a band just inside the edge: with outline
        // 5, d = -2.5 stays -2.5 while d = 0 and d = -5 both become 0. An outline of 0 means a
        // solid shape.
        return outline > 0.0 ? std::abs(d + outline / 2.0) - outline / 2.0 : d;
      },
      kWhite);
  // The slice border must contain the whole corner: radius 28 plus the one pixel inset ends at 29,
  // within a border of 32.
  return {path, canvas.ToPicture(), {0.5, 0.5}, static_cast<int>(radius) + 4};
}

BakedPicture GaugeDial() {
  // Ticks over a 270-degree sweep: eleven major, four minor between each pair.
  const Vec2 c{128, 128};
  Canvas canvas(256, 256);
  canvas.Fill([&](Vec2 p) { return sdf::Ring(p, c, 122, 2.5); }, kWhite);
  for (int tick = 0; tick <= 50; ++tick) {
    // Tick 0 is at -135 degrees, lower left, tick 25 points straight up and tick 50 is at 135;
    // each step is 5.4 degrees.
    const Vec2 d = DialDirection(-135.0 + 270.0 * tick / 50.0);
    const bool major = tick % 5 == 0;
    // Major ticks reach 116 + 3 = 119 with their round ends, just short of the ring's inner edge
    // at 119.5.
    const Vec2 outer = Along(c, d, 116), inner = Along(c, d, major ? 96 : 106);
    canvas.Fill([&](Vec2 p) { return sdf::Capsule(p, outer, inner, major ? 3.0 : 1.5); }, kWhite);
  }
  return {"ui/gauge_dial.png", canvas.ToPicture()};
}

BakedPicture Needle() {
  // Points up; it turns about its hub, 16 pixels above the bottom edge.
  const Vec2 hub{16, 144};
  const Vec2 body[] = {{14.6, 6}, {17.4, 6}, {22, 144}, {10, 144}};
  Canvas canvas(32, 160);
  canvas.Fill(
      [&](Vec2 p) {
        const double tail = sdf::Capsule(p, hub, {16, 153}, 3.5);
        // The parts are joined into one distance and filled once, so their soft edges do not blend
        // over each other where they meet.
        return sdf::Union(sdf::Union(sdf::Polygon(p, body), sdf::Circle(p, hub, 9)), tail);
      },
      kWhite);
  // The pivot is measured from the bottom while the hub's y is measured from the top: 160 - 144 =
  // 16. Moving the hub or resizing the canvas means changing this too.
  return {"ui/needle.png", canvas.ToPicture(), {0.5, 16.0 / 160.0}};
}

BakedPicture Arrow() {
  const Vec2 head[] = {{64, 10}, {112, 64}, {16, 64}};
  Canvas canvas(128, 128);
  canvas.Fill(
      [&](Vec2 p) {
        // The shaft covers rows 60 to 120 and so overlaps the head, whose base is at row 64,
        // leaving no gap between them.
        return sdf::Union(sdf::Polygon(p, head), sdf::RoundedBox(p, {64, 90}, {16, 30}, 4));
      },
      kWhite);
  return {"ui/arrow.png", canvas.ToPicture()};
}

BakedPicture CircleMarker() {
  const Vec2 c{32, 32};
  Canvas canvas(64, 64);
  canvas.Fill([&](Vec2 p) { return sdf::Union(sdf::Ring(p, c, 27, 2.5), sdf::Circle(p, c, 7)); },
              kWhite);
  return {"ui/circle_marker.png", canvas.ToPicture()};
}

BakedPicture Disc(const char* path, int size) {
  const Vec2 c{size / 2.0, size / 2.0};
  Canvas canvas(size, size);
  // Size 256 gives radius 126 and size 64 gives 30, leaving a two pixel margin.
  canvas.Fill([&](Vec2 p) { return sdf::Circle(p, c, size / 2.0 - 2.0); }, kWhite);
  return {path, canvas.ToPicture()};
}

BakedPicture Cross() {
  const Vec2 c{64, 64};
  Canvas canvas(128, 128);
  canvas.Fill(
      [&](Vec2 p) {
        return sdf::Union(sdf::RoundedBox(p, c, {18, 54}, 5), sdf::RoundedBox(p, c, {54, 18}, 5));
      },
      kWhite);
  return {"ui/cross.png", canvas.ToPicture()};
}

BakedPicture HelipadMarker() {
  const Vec2 c{64, 64};
  Canvas canvas(128, 128);
  canvas.Fill(
      [&](Vec2 p) {
        // The crossbar runs from x = 40 to 88, the centre lines of the two posts, so the H has no
        // gaps. Its corners lie about 45 pixels from the centre, inside the ring's inner edge at
        // 55.
        const double h = sdf::Union(sdf::Union(sdf::RoundedBox(p, {40, 64}, {7, 32}, 2),
                                               sdf::RoundedBox(p, {88, 64}, {7, 32}, 2)),
                                    sdf::RoundedBox(p, c, {24, 6}, 1));
        return sdf::Union(h, sdf::Ring(p, c, 59, 4));
      },
      kWhite);
  return {"ui/helipad_h.png", canvas.ToPicture()};
}

BakedPicture WhitePixel() {
  Picture picture(1, 1);
  // A new Picture is already white with zero alpha, so only alpha needs setting.
  picture.Pixel(0, 0)[3] = 255;
  return {"ui/white.png", picture};
}
}  // namespace

std::vector<BakedPicture> MakeHudPictures() {
  std::vector<BakedPicture> pictures;
  pictures.push_back(WhitePixel());
  pictures.push_back(StickBase());
  pictures.push_back(StickKnob());
  pictures.push_back(RoundedRect("ui/button.png", 128, 128, 28, 0));
  // Same size and radius as the solid button, so both get the same slice border and keep matching
  // corners when stretched alike; the two bar pictures pair up the same way.
  pictures.push_back(RoundedRect("ui/button_outline.png", 128, 128, 28, 5));
  pictures.push_back(GaugeDial());
  pictures.push_back(Disc("ui/gauge_face.png", 256));
  pictures.push_back(Needle());
  pictures.push_back(RoundedRect("ui/bar_fill.png", 128, 32, 8, 0));
  pictures.push_back(RoundedRect("ui/bar_frame.png", 128, 32, 8, 3));
  pictures.push_back(Arrow());
  pictures.push_back(CircleMarker());
  pictures.push_back(Disc("ui/disc.png", 64));
  pictures.push_back(Cross());
  pictures.push_back(HelipadMarker());
  return pictures;
}

}  // namespace asset_baker
