/*
 * Measures how far a point lies from simple shapes and turns those distances into blended pixels.
 * A canvas starts transparent; Fill and Paint both visit its pixels and hand a colour to Over, so
 * later calls land on top of earlier ones. Colours stay in doubles until ToPicture rounds them
 * once to bytes, which keeps stacked layers from gathering rounding error.
 */
#include "tools/asset_baker/canvas.h"

#include <algorithm>
#include <cmath>

namespace asset_baker {

namespace sdf {

namespace {
double Length(Vec2 v) {
  return std::hypot(v.X, v.Y);
}
double Dot(Vec2 a, Vec2 b) {
  return a.X * b.X + a.Y * b.Y;
}
Vec2 Minus(Vec2 a, Vec2 b) {
  return {a.X - b.X, a.Y - b.Y};
}
}  // namespace

double Circle(Vec2 p, Vec2 centre, double radius) {
  return Length(Minus(p, centre)) - radius;
}

// halfWidth is half the stroke: radius 121 with halfWidth 3.5 covers 117.5 to 124.5 from the
// centre.
double Ring(Vec2 p, Vec2 centre, double radius, double halfWidth) {
  return std::abs(Circle(p, centre, radius)) - halfWidth;
}

double RoundedBox(Vec2 p, Vec2 centre, Vec2 halfSize, double cornerRadius) {
  // A radius larger than either half side would turn the box inside out, so it is capped.
  const double r = std::min({cornerRadius, halfSize.X, halfSize.Y});
  const double qx = std::abs(p.X - centre.X) - halfSize.X + r;
  const double qy = std::abs(p.Y - centre.Y) - halfSize.Y + r;
  // The first term measures outside the corner, the second inside the box. With half sides of 10
  // and r = 2, the centre has qx = qy = -8 and gives 0 - 8 - 2 = -10.
  return Length({std::max(qx, 0.0), std::max(qy, 0.0)}) + std::min(std::max(qx, qy), 0.0) - r;
}

double Capsule(Vec2 p, Vec2 a, Vec2 b, double radius) {
  const Vec2 pa = Minus(p, a), ba = Minus(b, a);
  const double lengthSquared = Dot(ba, ba);
  // Clamping h keeps the nearest point on the segment. With a equal to b, h is 0 and the shape
  // becomes a circle instead of dividing 0 by 0.
  const double h = lengthSquared > 0.0 ? std::clamp(Dot(pa, ba) / lengthSquared, 0.0, 1.0) : 0.0;
  return Length({pa.X - ba.X * h, pa.Y - ba.Y * h}) - radius;
}

double Polygon(Vec2 p, std::span<const Vec2> corners) {
  if (corners.size() < 3) return 1e9;
  double nearest = Dot(Minus(p, corners[0]), Minus(p, corners[0]));
  double sign = 1.0;
  // j trails i and starts at the last corner, so the closing edge is tested too.
  for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i, ++i) {
    const Vec2 e = Minus(corners[j], corners[i]);
    const Vec2 w = Minus(p, corners[i]);
    const double h = std::clamp(Dot(w, e) / Dot(e, e), 0.0, 1.0);
    const Vec2 b = {w.X - e.X * h, w.Y - e.Y * h};
    nearest = std::min(nearest, Dot(b, b));
    // Crossing test: count edges that straddle the point's row to the right of it.
    const bool c1 = p.Y >= corners[i].Y, c2 = p.Y<corners[j].Y, c3 = e.X * w.Y> e.Y * w.X;
    // All three true or all three false means one crossing, for edges running either way; an odd
    // number of flips leaves the sign negative, inside.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
  }
  return sign * std::sqrt(nearest);
}

}  // namespace sdf

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * height, Colour{1, 1, 1, 0}) {}

void Canvas::Over(int x, int y, Colour source) {
  if (source.A <= 0.0) return;
  Colour& target = pixels_[static_cast<std::size_t>(y) * width_ + x];
  // The early return keeps alpha above zero for the division in mix. Alpha 0.9 over 0.22 gives 0.9
  // + 0.22 * 0.1 = 0.922.
  const double alpha = source.A + target.A * (1.0 - source.A);
  auto mix = [&](double s, double t) {
    return (s * source.A + t * target.A * (1.0 - source.A)) / alpha;
  };
  target = {mix(source.R, target.R), mix(source.G, target.G), mix(source.B, target.B), alpha};
}

void Canvas::Fill(const std::function<double(Vec2)>& distance, Colour colour) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const double coverage = std::clamp(0.5 - distance({x + 0.5, y + 0.5}), 0.0, 1.0);
      Over(x, y, {colour.R, colour.G, colour.B, colour.A * coverage});
    }
}

// No coverage is applied here, so a shader must put any soft edge into its own alpha.
void Canvas::Paint(const std::function<Colour(Vec2)>& shader) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      Over(x, y, shader({x + 0.5, y + 0.5}));
}

Picture Canvas::ToPicture() const {
  Picture picture(width_, height_);
  auto byte = [](double v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
  };
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const Colour& c = pixels_[static_cast<std::size_t>(y) * width_ + x];
      std::uint8_t* out = picture.Pixel(x, y);
      const std::uint8_t alpha = byte(c.A);
      if (alpha == 0) continue;  // keep the white of the empty picture
      out[0] = byte(c.R);
      out[1] = byte(c.G);
      out[2] = byte(c.B);
      out[3] = alpha;
    }
  return picture;
}

}  // namespace asset_baker
