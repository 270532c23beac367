/*
 * Generates triangle lists for primitive and profile-based shapes. Each builder works out corner
 * points and passes them to MeshData together with a rough outward direction, which settles the
 * winding, so corners may be listed in either rotation. BuildCapsule only prepares a profile for
 * BuildLathe, BuildExtrusion gets its caps from TriangulatePolygon, and BuildPrimitive maps names
 * to builders. The builders share no state, and triangles without area are dropped by
 * MeshData::AddTriangle, so collapsed corners need little special handling.
 */
#include "engine/render/mesh_builders.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

namespace engine::render {

namespace {

constexpr float kTwoPi = glm::two_pi<float>();

glm::vec3 Centroid(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  return (a + b + c) / 3.0f;
}

// For convex shapes around the origin the outward direction of a face is its centroid.
void AddConvexQuad(MeshData& m, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                   const glm::vec3& d, const glm::vec3& center = glm::vec3(0.0f)) {
  // The quad is split along the a-c diagonal and each half gets its own direction and normal, so
  // the four corners need not be coplanar. center has to lie inside the shape for the directions
  // to point outward.
  m.AddTriangleFacing(a, b, c, Centroid(a, b, c) - center);
  m.AddTriangleFacing(a, c, d, Centroid(a, c, d) - center);
}

// The z part of the 3D cross product: positive when b lies counter-clockwise from a.
float Cross2(glm::vec2 a, glm::vec2 b) {
  return a.x * b.y - a.y * b.x;
}

// The shoelace sum, positive for a counter-clockwise outline. The square (0,0), (1,0), (1,1),
// (0,1) adds 0 + 1 + 1 + 0 = 2 and returns 1; listed backwards it returns -1.
float SignedArea(const std::vector<glm::vec2>& p) {
  float area = 0.0f;
  for (std::size_t i = 0; i < p.size(); ++i)
    area += Cross2(p[i], p[(i + 1) % p.size()]);
  return area * 0.5f;
}

// Expects a, b, c counter-clockwise. Points on an edge or corner count as inside.
bool PointInTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  float d1 = Cross2(b - a, p - a), d2 = Cross2(c - b, p - b), d3 = Cross2(a - c, p - c);
  return d1 >= 0.0f && d2 >= 0.0f && d3 >= 0.0f;
}

// The unit direction at the given angle in the plane perpendicular to the axis. The return after
// the switch covers a value outside the enum.
glm::vec3 Radial(Axis axis, float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  switch (axis) {
    case Axis::X:
      return {0.0f, c, s};
    case Axis::Y:
      return {c, 0.0f, s};
    case Axis::Z:
      return {c, s, 0.0f};
  }
  return {c, s, 0.0f};
}

glm::vec3 AxisDir(Axis axis) {
  switch (axis) {
    case Axis::X:
      return {1, 0, 0};
    case Axis::Y:
      return {0, 1, 0};
    case Axis::Z:
      return {0, 0, 1};
  }
  return {0, 0, 1};
}

}  // namespace

MeshData BuildBox(glm::vec3 size) {
  MeshData m;
  const glm::vec3 h = size * 0.5f;
  // Corners 0 to 3 go round the -z face and 4 to 7 repeat the same order at +z, so corner i + 4
  // lies straight across from corner i.
  const glm::vec3 c[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z},
                          {-h.x, h.y, -h.z},  {-h.x, -h.y, h.z}, {h.x, -h.y, h.z},
                          {h.x, h.y, h.z},    {-h.x, h.y, h.z}};
  m.AddQuadFacing(c[0], c[1], c[2], c[3], {0, 0, -1});
  m.AddQuadFacing(c[5], c[4], c[7], c[6], {0, 0, 1});
  m.AddQuadFacing(c[4], c[0], c[3], c[7], {-1, 0, 0});
  m.AddQuadFacing(c[1], c[5], c[6], c[2], {1, 0, 0});
  m.AddQuadFacing(c[3], c[2], c[6], c[7], {0, 1, 0});
  m.AddQuadFacing(c[4], c[5], c[1], c[0], {0, -1, 0});
  return m;
}

MeshData BuildSphere(float radius, int segments, int rings) {
  // Three segments and two rings are the least that enclose a volume.
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  MeshData m;
  auto point = [&](int ring, int seg) {
    float theta = glm::pi<float>() * float(ring) / float(rings);  // from the top pole
    float phi = kTwoPi * float(seg) / float(segments);
    return glm::vec3(radius * std::sin(theta) * std::cos(phi), radius * std::cos(theta),
                     radius * std::sin(theta) * std::sin(phi));
  };
  // On ring 0 both upper corners are the top pole, so the first half of the quad has no area and
  // is dropped, leaving one triangle per segment there.
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s)
      AddConvexQuad(m, point(r, s), point(r, s + 1), point(r + 1, s + 1), point(r + 1, s));
  return m;
}

MeshData BuildCylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  MeshData m;
  const float h = height * 0.5f;
  for (int s = 0; s < segments; ++s) {
    float a0 = kTwoPi * float(s) / float(segments), a1 = kTwoPi * float(s + 1) / float(segments);
    glm::vec3 p0(radius * std::cos(a0), 0, radius * std::sin(a0));
    glm::vec3 p1(radius * std::cos(a1), 0, radius * std::sin(a1));
    // p0 and p1 lie at mid-height and this offset takes them to either end: with height 2 the wall
    // runs from y = -1 to y = 1.
    glm::vec3 up(0, h, 0);
    // The midpoint of the two rim points is horizontal and points away from the axis, straight out
    // of this wall face.
    m.AddQuadFacing(p0 - up, p1 - up, p1 + up, p0 + up, (p0 + p1) * 0.5f);
    m.AddTriangleFacing(up, p0 + up, p1 + up, {0, 1, 0});
    m.AddTriangleFacing(-up, p1 - up, p0 - up, {0, -1, 0});
  }
  return m;
}

MeshData BuildCapsule(float radius, float height, int segments, int capRings) {
  segments = std::max(segments, 3);
  capRings = std::max(capRings, 1);
  // With the defaults this is 2 * 0.5 - 0.5 = 0.5, so the top pole lands at 0.5 + 0.5 = 1. A
  // height below twice the radius gives 0: the result is a sphere of the full radius, taller than
  // the height asked for.
  const float half = std::max(height * 0.5f - radius, 0.0f);  // half length of the straight part
  // A lathe profile around y: bottom pole, hemisphere, straight part, hemisphere, top pole.
  std::vector<glm::vec2> profile;
  // Runs from (0, -half - radius) at the pole to (radius, -half) at the rim. The pole's radius is
  // exactly 0, so BuildLathe adds no flat cap there.
  for (int i = 0; i <= capRings; ++i) {
    float a = glm::half_pi<float>() * float(i) / float(capRings);  // 0 at the pole
    profile.push_back({radius * std::sin(a), -half - radius * std::cos(a)});
  }
  // The same quarter circle walked backwards, rim to pole, which keeps the profile rising along y
  // as a whole.
  for (int i = 0; i <= capRings; ++i) {
    float a = glm::half_pi<float>() * float(capRings - i) / float(capRings);
    profile.push_back({radius * std::sin(a), half + radius * std::cos(a)});
  }
  return BuildLathe(profile, segments, Axis::Y);
}

MeshData BuildPlane(float size, int divisions) {
  // The upper limit bounds the mesh at 256 * 256 * 2 = 131072 triangles.
  divisions = std::clamp(divisions, 1, 256);
  MeshData m;
  const float h = size * 0.5f, step = size / float(divisions);
  for (int i = 0; i < divisions; ++i)
    for (int j = 0; j < divisions; ++j) {
      float x0 = -h + step * float(i), z0 = -h + step * float(j);
      glm::vec3 a(x0, 0, z0), b(x0 + step, 0, z0), c(x0 + step, 0, z0 + step), d(x0, 0, z0 + step);
      // u follows x and v follows z, and the texture covers the whole plane once however many
      // cells there are.
      float u0 = float(i) / float(divisions), v0 = float(j) / float(divisions);
      float du = 1.0f / float(divisions);
      m.AddTriangleFacing(a, b, c, {0, 1, 0}, kWhite, {u0, v0}, {u0 + du, v0}, {u0 + du, v0 + du});
      m.AddTriangleFacing(a, c, d, {0, 1, 0}, kWhite, {u0, v0}, {u0 + du, v0 + du}, {u0, v0 + du});
    }
  return m;
}

MeshData BuildQuad(float size) {
  MeshData m;
  const float h = size * 0.5f;
  // These corners run counter-clockwise seen from +z, so the -z direction makes AddTriangleFacing
  // swap two of them. The uvs move with their corners, so (0, 0) stays at (-h, -h).
  m.AddTriangleFacing({-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {0, 0, -1}, kWhite, {0, 0}, {1, 0},
                      {1, 1});
  m.AddTriangleFacing({-h, -h, 0}, {h, h, 0}, {-h, h, 0}, {0, 0, -1}, kWhite, {0, 0}, {1, 1},
                      {0, 1});
  return m;
}

MeshData BuildCone(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  MeshData m;
  const float h = height * 0.5f;
  const glm::vec3 apex(0, h, 0), base(0, -h, 0);
  for (int s = 0; s < segments; ++s) {
    float a0 = kTwoPi * float(s) / float(segments), a1 = kTwoPi * float(s + 1) / float(segments);
    glm::vec3 p0(radius * std::cos(a0), -h, radius * std::sin(a0));
    glm::vec3 p1(radius * std::cos(a1), -h, radius * std::sin(a1));
    // The origin lies inside the cone at half height, so a side face's centroid works as its
    // outward direction.
    m.AddTriangleFacing(p0, p1, apex, Centroid(p0, p1, apex));
    m.AddTriangleFacing(base, p1, p0, {0, -1, 0});
  }
  return m;
}

// Joins each pair of neighbouring profile points with a band of quads, then closes the ends. Fewer
// than two points give an empty mesh.
MeshData BuildLathe(const std::vector<glm::vec2>& profile, int segments, Axis axis) {
  MeshData m;
  if (profile.size() < 2) return m;
  segments = std::max(segments, 3);
  const glm::vec3 ax = AxisDir(axis);
  // Profiles listed the other way round still come out facing outward.
  const float order = profile.back().y >= profile.front().y ? 1.0f : -1.0f;
  // A negative radius is treated as 0, which puts the point on the axis.
  auto point = [&](const glm::vec2& p, int seg) {
    return Radial(axis, kTwoPi * float(seg) / float(segments)) * std::max(p.x, 0.0f) + ax * p.y;
  };
  for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
    const glm::vec2 p = profile[i], q = profile[i + 1];
    // Turning d a quarter turn gives the normal: a wall going straight up, d = (0, 1), gives (1,
    // 0), away from the axis. A reversed profile negates d, and order negates it back.
    const glm::vec2 d = q - p;
    // Outward normal of the profile segment in the (radius, axis) plane.
    const glm::vec2 n2 = glm::vec2(d.y, -d.x) * order;
    for (int s = 0; s < segments; ++s) {
      // The half step aims at the middle of the facet, where its flat normal points.
      glm::vec3 radial = Radial(axis, kTwoPi * (float(s) + 0.5f) / float(segments));
      glm::vec3 outward = radial * n2.x + ax * n2.y;
      m.AddQuadFacing(point(p, s), point(p, s + 1), point(q, s + 1), point(q, s), outward);
    }
  }
  auto cap = [&](const glm::vec2& p, glm::vec3 outward) {
    // An end on the axis is already closed by its band.
    if (p.x <= 0.0f) return;
    glm::vec3 center = ax * p.y;
    for (int s = 0; s < segments; ++s)
      m.AddTriangleFacing(center, point(p, s), point(p, s + 1), outward);
  };
  // order tells which end is lower: for a rising profile the front cap faces down the axis and the
  // back cap up it.
  cap(profile.front(), -ax * order);
  cap(profile.back(), ax * order);
  return m;
}

// Clips ears: a convex corner whose triangle holds no other remaining corner is emitted and
// removed, until three corners are left. For the square (0,0), (1,0), (1,1), (0,1), corner 0 goes
// first as (3, 0, 1) and the rest is (1, 2, 3). Each cut removes one corner and the closing fan
// covers the others, so n points give n - 2 triples.
std::vector<int> TriangulatePolygon(const std::vector<glm::vec2>& polygon) {
  std::vector<int> out;
  const int n = int(polygon.size());
  if (n < 3) return out;
  std::vector<int> idx(n);
  for (int i = 0; i < n; ++i)
    idx[i] = i;
  // The convexity and inside tests below assume counter-clockwise order. Only the index list is
  // reversed, so the results still refer to the caller's points.
  if (SignedArea(polygon) < 0.0f) std::reverse(idx.begin(), idx.end());
  // A pass either removes a corner or leaves the loop, so n - 3 passes are enough and this count
  // is only a backstop.
  int guard = n * n + 8;
  while (idx.size() > 3 && guard-- > 0) {
    const int m = int(idx.size());
    bool clipped = false;
    for (int i = 0; i < m; ++i) {
      // Adding m - 1 instead of subtracting 1 keeps the remainder non-negative at i = 0.
      int ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
      glm::vec2 a = polygon[ia], b = polygon[ib], c = polygon[ic];
      if (Cross2(b - a, c - b) <= 0.0f) continue;  // reflex or collinear corner
      bool empty = true;
      for (int k = 0; k < m && empty; ++k) {
        int ik = idx[k];
        // The ear's own corners lie on its border, which PointInTriangle counts as inside, so they
        // must be skipped.
        if (ik == ia || ik == ib || ik == ic) continue;
        if (PointInTriangle(polygon[ik], a, b, c)) empty = false;
      }
      if (!empty) continue;
      out.insert(out.end(), {ia, ib, ic});
      // Removing the corner changes its neighbours' angles, so the search starts again from the
      // first corner.
      idx.erase(idx.begin() + i);
      clipped = true;
      break;
    }
    if (!clipped) break;
  }
  // What is left is a triangle, or an outline no ear can be cut from: close it with a fan.
  for (std::size_t i = 1; i + 1 < idx.size(); ++i)
    out.insert(out.end(), {idx[0], idx[i], idx[i + 1]});
  return out;
}

MeshData BuildExtrusion(const std::vector<glm::vec2>& outline, float depth) {
  MeshData m;
  if (outline.size() < 3) return m;
  const float h = depth * 0.5f;
  // For a counter-clockwise outline the outward side of edge e is (e.y, -e.x): the bottom edge (1,
  // 0) of a square gives (0, -1). A clockwise outline needs the opposite sign.
  const float orient = SignedArea(outline) >= 0.0f ? 1.0f : -1.0f;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    glm::vec2 p = outline[i], q = outline[(i + 1) % outline.size()];
    glm::vec2 e = q - p;
    glm::vec3 outward(e.y * orient, -e.x * orient, 0.0f);
    m.AddQuadFacing({p, -h}, {q, -h}, {q, h}, {p, h}, outward);
  }
  std::vector<int> tris = TriangulatePolygon(outline);
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
    glm::vec2 a = outline[tris[i]], b = outline[tris[i + 1]], c = outline[tris[i + 2]];
    // One triangulation serves both caps; the facing direction flips the winding for the back one.
    m.AddTriangleFacing({a, h}, {b, h}, {c, h}, {0, 0, 1});
    m.AddTriangleFacing({a, -h}, {b, -h}, {c, -h}, {0, 0, -1});
  }
  return m;
}

MeshData BuildDisc(float radius, int segments, const std::vector<glm::vec2>& alphaAt) {
  MeshData m;
  if (alphaAt.size() < 2 || radius <= 0) return m;
  segments = std::max(segments, 3);
  auto ring = [&](float fraction, int seg) {
    const float a = kTwoPi * float(seg) / float(segments);
    return glm::vec3(radius * fraction * std::cos(a), 0, radius * fraction * std::sin(a));
  };
  for (std::size_t i = 0; i + 1 < alphaAt.size(); ++i) {
    const float in = alphaAt[i].x, out = alphaAt[i + 1].x;
    for (int s = 0; s < segments; ++s) {
      const glm::vec3 a = ring(in, s), b = ring(in, s + 1), c = ring(out, s + 1), d = ring(out, s);
      // Each triangle carries a single normal, so the disc is built twice, once facing up and once
      // facing down.
      for (const glm::vec3& side : {glm::vec3(0, 1, 0), glm::vec3(0, -1, 0)}) {
        // With an inner radius of 0, a and b are both the centre and this half would have no area.
        if (in > 0) m.AddTriangleFacing(a, b, c, side);
        m.AddTriangleFacing(a, c, d, side);
      }
    }
  }
  // The alpha follows the radius smoothly, vertex by vertex.
  for (Vertex& v : m.vertices) {
    // Vertices lie on the listed radii, but rounding can place one slightly to either side. Both
    // bands that meet at a radius agree on its alpha, so the choice between them does not show; a
    // vertex just past the last radius keeps the last alpha.
    const float r = glm::length(glm::vec2(v.position.x, v.position.z)) / radius;
    float alpha = alphaAt.back().y;
    for (std::size_t i = 0; i + 1 < alphaAt.size(); ++i) {
      if (r > alphaAt[i + 1].x) continue;
      const float span = alphaAt[i + 1].x - alphaAt[i].x;
      // Two entries at the same radius leave no span to divide by, so the outer entry's alpha is
      // taken.
      const float t = span > 0 ? std::clamp((r - alphaAt[i].x) / span, 0.0f, 1.0f) : 1.0f;
      alpha = alphaAt[i].y + (alphaAt[i + 1].y - alphaAt[i].y) * t;
      break;
    }
    v.color.a = alpha;
  }
  return m;
}

std::optional<MeshData> BuildPrimitive(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  if (lower == "cube" || lower == "box") return BuildBox();
  if (lower == "sphere") return BuildSphere();
  if (lower == "cylinder") return BuildCylinder();
  if (lower == "capsule") return BuildCapsule();
  if (lower == "plane") return BuildPlane();
  if (lower == "quad") return BuildQuad();
  if (lower == "cone") return BuildCone();
  // The list starts at 0.1, so the middle is an open hole of radius 0.05. Four bands of 32
  // segments, two triangles each on both sides, make 512 triangles.
  if (lower == "rotordisc")
    return BuildDisc(0.5f, 32, {{0.1f, 0}, {0.3f, 0.2f}, {0.8f, 0.3f}, {0.95f, 0.6f}, {1, 0.15f}});
  return std::nullopt;
}

}  // namespace engine::render
