#include "engine/ui/image_mesh.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

LocalQuad RectQuad(Vector2 lo, Vector2 hi, Vector2 uvLo, Vector2 uvHi) {
  return {{{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}},
          {{uvLo.x, uvLo.y}, {uvHi.x, uvLo.y}, {uvHi.x, uvHi.y}, {uvLo.x, uvHi.y}}};
}

UiRect KeepAspect(const UiRect& rect, Vector2 spriteSize, Vector2 pivot) {
  if (spriteSize.x <= 0 || spriteSize.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
  UiRect r = rect;
  const float spriteRatio = spriteSize.x / spriteSize.y;
  if (spriteRatio > r.width / r.height) {
    const float old = r.height;
    r.height = r.width / spriteRatio;
    r.y += (old - r.height) * pivot.y;
  } else {
    const float old = r.width;
    r.width = r.height * spriteRatio;
    r.x += (old - r.width) * pivot.x;
  }
  return r;
}

void Sliced(const ImageShape& s, const UiRect& rect, std::vector<LocalQuad>& out) {
  if (s.spriteSize.x <= 0 || s.spriteSize.y <= 0) {
    out.push_back(RectQuad(rect.Min(), rect.Max(), {0, 0}, {1, 1}));
    return;
  }
  // Borders shrink together when the rectangle is smaller than both of them.
  Vector4 b = s.border;
  for (int axis = 0; axis < 2; ++axis) {
    const float size = axis == 0 ? rect.width : rect.height;
    const float sum = b[axis] + b[axis + 2];
    if (sum > size && sum > 0) {
      const float k = std::max(size, 0.0f) / sum;
      b[axis] *= k;
      b[axis + 2] *= k;
    }
  }
  const float xs[4] = {rect.x, rect.x + b.x, rect.x + rect.width - b.z, rect.x + rect.width};
  const float ys[4] = {rect.y, rect.y + b.y, rect.y + rect.height - b.w, rect.y + rect.height};
  // A border wider than the picture (bad data) is cut back to it.
  const float u1 = Math::Clamp01(s.border.x / s.spriteSize.x),
              v1 = Math::Clamp01(s.border.y / s.spriteSize.y);
  const float us[4] = {0, u1, std::max(u1, 1 - s.border.z / s.spriteSize.x), 1};
  const float vs[4] = {0, v1, std::max(v1, 1 - s.border.w / s.spriteSize.y), 1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !s.fillCenter) continue;
      if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
      out.push_back(
          RectQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}));
    }
}

// Where a ray from c (inside or on the square [0,1]^2) along angle `deg` leaves the square.
Vector2 RayExit(Vector2 c, float deg) {
  const float a = deg * Math::kDeg2Rad;
  const Vector2 d{std::cos(a), std::sin(a)};
  float t = 1e30f;
  for (int axis = 0; axis < 2; ++axis) {
    if (d[axis] > 1e-6f) t = std::min(t, (1.0f - c[axis]) / d[axis]);
    if (d[axis] < -1e-6f) t = std::min(t, (0.0f - c[axis]) / d[axis]);
  }
  Vector2 p = c + d * t;
  return {Math::Clamp01(p.x), Math::Clamp01(p.y)};
}

// The part of the unit square swept from c between two angles (counter-clockwise from a0 to
// a1, at most 360 degrees), as a fan of quads.
void Sector(Vector2 c, float a0, float a1, std::vector<Vector2>& fan) {
  fan.clear();
  fan.push_back(c);
  fan.push_back(RayExit(c, a0));
  // Corners strictly inside the sweep, in angle order.
  struct Corner {
    float angle;
    Vector2 p;
  };
  std::vector<Corner> corners;
  const Vector2 square[4] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
  for (const Vector2& q : square) {
    const Vector2 d = q - c;
    if (std::abs(d.x) < 1e-6f && std::abs(d.y) < 1e-6f) continue;
    float ang = std::atan2(d.y, d.x) * Math::kRad2Deg;
    while (ang < a0)
      ang += 360.0f;
    while (ang >= a0 + 360.0f)
      ang -= 360.0f;
    if (ang > a0 + 1e-4f && ang < a1 - 1e-4f) corners.push_back({ang, q});
  }
  std::sort(corners.begin(), corners.end(),
            [](const Corner& x, const Corner& y) { return x.angle < y.angle; });
  for (const Corner& k : corners)
    fan.push_back(k.p);
  fan.push_back(RayExit(c, a1));
}

void Radial(const ImageShape& s, const UiRect& rect, std::vector<LocalQuad>& out) {
  const float amount = Math::Clamp01(s.fillAmount);
  if (amount <= 0.0f) return;
  const int origin = ((s.fillOrigin % 4) + 4) % 4;
  Vector2 centre;
  float range, start;  // counter-clockwise range [start, start + range] of a full fill
  switch (s.fillMethod) {
    case FillMethod::Radial90: {
      const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      centre = corners[origin];
      range = 90.0f;
      start = -90.0f * float(origin);
      break;
    }
    case FillMethod::Radial180: {
      const Vector2 mids[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      centre = mids[origin];
      range = 180.0f;
      start = -90.0f * float(origin);
      break;
    }
    default:
      // The sweep starts at the origin's direction: bottom, right, top or left of the centre.
      centre = {0.5f, 0.5f};
      range = 360.0f;
      start = -90.0f + 90.0f * float(origin);
      break;
  }
  const float sweep = range * amount;
  // Clockwise fills grow from the counter-clockwise end of the range (for a full turn, from
  // the origin backwards); counter-clockwise fills from `start`.
  const float end = s.fillMethod == FillMethod::Radial360 ? start : start + range;
  const float a0 = s.fillClockwise ? end - sweep : start;
  // Split into pieces of at most 90 degrees, so each fan stays small and convex.
  std::vector<Vector2> fan;
  const int pieces = std::max(1, int(std::ceil(sweep / 90.0f - 1e-4f)));
  for (int k = 0; k < pieces; ++k) {
    const float b0 = a0 + sweep * float(k) / float(pieces);
    const float b1 = a0 + sweep * float(k + 1) / float(pieces);  // b0 < b1, at most 90 apart
    Sector(centre, b0, b1, fan);
    for (std::size_t i = 1; i + 1 < fan.size(); i += 2) {
      const Vector2& p1 = fan[i];
      const Vector2& p2 = fan[i + 1];
      const Vector2& p3 = i + 2 < fan.size() ? fan[i + 2] : fan[i + 1];
      LocalQuad q;
      const Vector2 pts[4] = {fan[0], p1, p2, p3};
      for (int v = 0; v < 4; ++v) {
        q.uvs[v] = pts[v];
        q.corners[v] = {rect.x + pts[v].x * rect.width, rect.y + pts[v].y * rect.height};
      }
      out.push_back(q);
    }
  }
}

void Filled(const ImageShape& s, const UiRect& rect, std::vector<LocalQuad>& out) {
  const float amount = Math::Clamp01(s.fillAmount);
  if (amount <= 0.0f) return;
  if (s.fillMethod == FillMethod::Horizontal || s.fillMethod == FillMethod::Vertical) {
    const int axis = s.fillMethod == FillMethod::Horizontal ? 0 : 1;
    Vector2 lo = rect.Min(), hi = rect.Max(), uvLo{0, 0}, uvHi{1, 1};
    const float size = hi[axis] - lo[axis];
    if (s.fillOrigin == 1) {
      lo[axis] = hi[axis] - size * amount;
      uvLo[axis] = 1.0f - amount;
    } else {
      hi[axis] = lo[axis] + size * amount;
      uvHi[axis] = amount;
    }
    out.push_back(RectQuad(lo, hi, uvLo, uvHi));
    return;
  }
  Radial(s, rect, out);
}

}  // namespace

void BuildImageQuads(const ImageShape& shape, const UiRect& rect, std::vector<LocalQuad>& out) {
  switch (shape.type) {
    case ImageType::Sliced:
    case ImageType::Tiled:
      Sliced(shape, rect, out);
      return;
    case ImageType::Filled:
      Filled(shape, shape.preserveAspect ? KeepAspect(rect, shape.spriteSize, shape.pivot) : rect,
             out);
      return;
    case ImageType::Simple:
    default: {
      const UiRect r =
          shape.preserveAspect ? KeepAspect(rect, shape.spriteSize, shape.pivot) : rect;
      out.push_back(RectQuad(r.Min(), r.Max(), {0, 0}, {1, 1}));
      return;
    }
  }
}

float QuadsArea(const std::vector<LocalQuad>& quads) {
  auto tri = [](Vector2 a, Vector2 b, Vector2 c) {
    return 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
  };
  float area = 0;
  for (const LocalQuad& q : quads)
    area += tri(q.corners[0], q.corners[1], q.corners[2]) +
            tri(q.corners[0], q.corners[2], q.corners[3]);
  return area;
}

}  // namespace engine::ui
