#pragma once
// Procedural drawing with anti-aliased edges. Shapes are given as signed distances in pixels
// (negative inside); a pixel's coverage is how much of it lies inside, which a distance of
// half a pixel either side of the edge ramps from 0 to 1.
#include <functional>
#include <span>

#include "tools/asset_baker/picture.h"

namespace asset_baker {

struct Vec2 {
  double X = 0.0;
  double Y = 0.0;
};

struct Colour {
  double R = 1.0, G = 1.0, B = 1.0, A = 1.0;  // 0..1, straight alpha
};

// Signed distances, pixel units, y down.
namespace sdf {
double Circle(Vec2 p, Vec2 centre, double radius);
double Ring(Vec2 p, Vec2 centre, double radius, double halfWidth);
double RoundedBox(Vec2 p, Vec2 centre, Vec2 halfSize, double cornerRadius);
double Capsule(Vec2 p, Vec2 a, Vec2 b, double radius);  // a segment with round ends
double Polygon(Vec2 p, std::span<const Vec2> corners);  // any simple polygon
inline double Union(double a, double b) {
  return a < b ? a : b;
}
inline double Subtract(double a, double b) {
  return a > -b ? a : -b;
}
}  // namespace sdf

class Canvas {
 public:
  Canvas(int width, int height);  // transparent

  // Composites `colour`, scaled by the shape's coverage, over what is drawn so far. The
  // distance is asked at pixel centres.
  void Fill(const std::function<double(Vec2)>& distance, Colour colour);
  // Composites a colour computed per pixel centre (gradients, soft sprites).
  void Paint(const std::function<Colour(Vec2)>& shader);

  Picture ToPicture() const;  // transparent pixels stay white so filtering pulls in no dark edge

 private:
  void Over(int x, int y, Colour colour);

  int width_;
  int height_;
  std::vector<Colour> pixels_;
};

}  // namespace asset_baker
