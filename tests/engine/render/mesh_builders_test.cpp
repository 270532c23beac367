// Shape checks that catch winding and normal mistakes: a closed mesh whose faces all point
// outward has a positive volume (divergence theorem), and each stored normal agrees with the
// face's winding.
#include "engine/render/mesh_builders.h"

#include <cmath>
#include <functional>
#include <string>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

using namespace engine::render;

// Each triangle forms a tetrahedron with the origin, of signed volume a . (b x c) / 6. Faces
// turned away from the origin add and faces turned towards it subtract, so the sum is the enclosed
// volume wherever the mesh stands. Vertices are not shared: each run of three is one triangle.
float SignedVolume(const MeshData& m) {
  double v = 0.0;
  for (std::size_t i = 0; i + 2 < m.vertices.size(); i += 3) {
    const glm::vec3 a = m.vertices[i].position, b = m.vertices[i + 1].position,
                    c = m.vertices[i + 2].position;
    v += double(glm::dot(a, glm::cross(b, c))) / 6.0;
  }
  return float(v);
}

// Every normal is unit length and equals the face normal from the winding.
void ExpectNormalsMatchWinding(const MeshData& m, const std::string& what) {
  for (std::size_t i = 0; i + 2 < m.vertices.size(); i += 3) {
    const glm::vec3 a = m.vertices[i].position, b = m.vertices[i + 1].position,
                    c = m.vertices[i + 2].position;
    const glm::vec3 face = glm::normalize(glm::cross(b - a, c - a));
    for (int k = 0; k < 3; ++k) {
      ASSERT_NEAR(glm::length(m.vertices[i + k].normal), 1.0f, 1e-4f) << what;
      // 0.999 allows about 2.5 degrees, so normals smoothed across a coarse curve would fail.
      // ASSERT leaves only this helper at the first bad vertex, and the calling test goes on.
      ASSERT_GT(glm::dot(m.vertices[i + k].normal, face), 0.999f) << what << " face " << i / 3;
    }
  }
}

// One table row for a solid mesh. The tolerance is multiplied by the volume when compared, so the
// box of 24 with 1e-4 may be off by 0.0024.
struct ClosedShape {
  std::string name;
  std::function<MeshData()> build;
  float volume;     // exact solid's volume
  float tolerance;  // fraction: faceted shapes are a little smaller than the exact solid
};

TEST(MeshBuilders, ClosedShapesFaceOutwardAndEncloseTheirVolume) {
  const float pi = glm::pi<float>();
  // In the capsule row, a total height of 2 with radius 0.5 leaves a straight part of height 1, to
  // which the two caps add one full sphere.
  const ClosedShape shapes[] = {
      {"box",
       [] {
         return BuildBox({2, 3, 4});
       },
       24.0f, 1e-4f},
      {"sphere", [] { return BuildSphere(1.0f, 24, 16); }, 4.0f / 3.0f * pi, 0.05f},
      {"cylinder", [] { return BuildCylinder(0.5f, 2.0f, 32); }, pi * 0.25f * 2.0f, 0.02f},
      {"capsule", [] { return BuildCapsule(0.5f, 2.0f, 32, 8); },
       pi * 0.25f * 1.0f + 4.0f / 3.0f * pi * 0.125f, 0.03f},
      {"cone", [] { return BuildCone(0.5f, 1.0f, 32); }, pi * 0.25f / 3.0f, 0.02f},
      // A fuselage-like profile given nose first: the builder still faces it outward.
      {"lathe reversed",
       [] {
         // A cylinder of radius 1 and height 2 gives 2 pi, and the two cones of height 1 add pi /
         // 3 each.
         return BuildLathe({{0.0f, 2.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}, {0.0f, -2.0f}}, 32);
       },
       pi * (2.0f + 2.0f / 3.0f), 0.02f},
      {"lathe open ends",
       [] {
         // This profile stops at radius 1 instead of on the axis, so the sum reaches 2 pi only if
         // the builder closes both ends with discs.
         return BuildLathe({{1.0f, -1.0f}, {1.0f, 1.0f}}, 64, Axis::X);
       },
       2.0f * pi, 0.01f},
      {"concave extrusion",
       [] {
         // The square has area 4 and the notch down to (1, 1) takes away 1. Filling the notch
         // would give a volume of 4 instead of 3.
         return BuildExtrusion({{0, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}}, 1.0f);
       },
       3.0f, 1e-4f},
      {"clockwise extrusion",
       [] {
         // An outline listed clockwise must still face outward; otherwise the volume would come
         // out as -2.
         return BuildExtrusion({{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 2.0f);
       },
       2.0f, 1e-4f},
  };
  for (const ClosedShape& s : shapes) {
    MeshData m = s.build();
    ASSERT_FALSE(m.Empty()) << s.name;
    EXPECT_NEAR(SignedVolume(m), s.volume, s.volume * s.tolerance) << s.name;
    ExpectNormalsMatchWinding(m, s.name);
  }
}

TEST(MeshBuilders, FlatFacesAndOpenShapesFaceTheirDocumentedSide) {
  MeshData plane = BuildPlane(10.0f, 4);
  // Four cells a side make 16 squares of two triangles each.
  EXPECT_EQ(plane.TriangleCount(), 32u);
  for (const Vertex& v : plane.vertices)
    EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
  Bounds b = plane.ComputeBounds();
  EXPECT_EQ(b.min, glm::vec3(-5, 0, -5));
  EXPECT_EQ(b.max, glm::vec3(5, 0, 5));
  MeshData quad = BuildQuad(2.0f);
  // Normals along -z face a camera that looks along +z.
  for (const Vertex& v : quad.vertices)
    EXPECT_EQ(v.normal, glm::vec3(0, 0, -1));
  ExpectNormalsMatchWinding(plane, "plane");
  ExpectNormalsMatchWinding(quad, "quad");
}

TEST(MeshBuilders, PrimitivesByNameHaveTheStandardSizes) {
  const std::pair<const char*, glm::vec3> table[] = {
      {"Cube", {1, 1, 1}},    {"sphere", {1, 1, 1}},   {"Cylinder", {1, 2, 1}},
      {"Capsule", {1, 2, 1}}, {"Plane", {10, 0, 10}},  {"Quad", {1, 1, 0}},
      {"Cone", {1, 1, 1}},    {"RotorDisc", {1, 0, 1}}};
  for (const auto& [name, size] : table) {
    auto mesh = BuildPrimitive(name);
    ASSERT_TRUE(mesh.has_value()) << name;
    Bounds b = mesh->ComputeBounds();
    // Extents and centre are checked together, so a shape of the right size standing on its base,
    // such as a cone from 0 to 1, would fail.
    glm::vec3 got = b.max - b.min;
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(got[k], size[k], 0.01f) << name << " axis " << k;
    EXPECT_NEAR(glm::length(b.Center()), 0.0f, 0.01f) << name;
  }
  EXPECT_FALSE(BuildPrimitive("Teapot").has_value());
}

TEST(MeshBuilders, ADiscIsSeenFromBothSidesWithItsAlphaFollowingTheRadius) {
  // Radius 2 with 24 segments; each pair is a fraction of the radius and the alpha there. The
  // first is at a quarter, so the middle stays open and no vertex lies inside it.
  const MeshData disc = BuildDisc(2, 24, {{0.25f, 0}, {0.5f, 0.4f}, {1, 0.8f}});
  ASSERT_FALSE(disc.Empty());
  ExpectNormalsMatchWinding(disc, "disc");
  int up = 0, down = 0;
  for (const Vertex& v : disc.vertices) {
    up += v.normal.y > 0.99f;
    down += v.normal.y < -0.99f;
    const float r = glm::length(glm::vec2(v.position.x, v.position.z)) / 2;
    // Linear between the listed radii: 0 at a quarter, 0.4 at a half, 0.8 at the rim.
    const float want = r <= 0.5f ? (r - 0.25f) / 0.25f * 0.4f : 0.4f + (r - 0.5f) / 0.5f * 0.4f;
    EXPECT_NEAR(v.color.a, want, 1e-3f) << "at radius fraction " << r;
  }
  // Equal counts mean that both sides have their own triangles, so the disc stays visible from
  // above and below when back faces are culled.
  EXPECT_EQ(up, down);
  EXPECT_EQ(up + down, int(disc.vertices.size()));
  Bounds b = disc.ComputeBounds();
  EXPECT_NEAR(b.max.x - b.min.x, 4, 0.01f);
  EXPECT_TRUE(BuildDisc(1, 8, {{0, 1}}).Empty()) << "one radius is no disc";
}

TEST(MeshBuilders, MergeMovesPartsAndKeepsMirroredPartsFacingOut) {
  const MeshData box = BuildBox();
  MeshData merged;
  Merge(merged, box, glm::translate(glm::mat4(1.0f), {10, 0, 0}));
  // A mirror (negative x scale) and a non-uniform stretch.
  Merge(merged, box, glm::scale(glm::translate(glm::mat4(1.0f), {-10, 0, 0}), {-2, 1, 3}),
        {1, 0, 0, 1});
  EXPECT_EQ(merged.TriangleCount(), 24u);
  // The stretched box has volume 2 * 1 * 3 = 6. A mirror reverses the winding, so unless Merge
  // turns it back that part would count as -6 and the sum would be -5.
  EXPECT_NEAR(SignedVolume(merged), 1.0f + 6.0f, 1e-3f);
  ExpectNormalsMatchWinding(merged, "merged");
  Bounds b = merged.ComputeBounds();
  // The mirrored box is 2 wide around x = -10 and so reaches -11; the plain one ends at 10 + 0.5.
  EXPECT_NEAR(b.min.x, -11.0f, 1e-4f);
  EXPECT_NEAR(b.max.x, 10.5f, 1e-4f);
  EXPECT_EQ(merged.vertices.back().color, Rgba(1, 0, 0, 1));
  EXPECT_EQ(merged.vertices.front().color, kWhite);
}

TEST(MeshBuilders, TriangulationCoversTheOutlineExactly) {
  const std::vector<std::vector<glm::vec2>> outlines = {
      {{0, 0}, {4, 0}, {4, 3}, {2, 1}, {0, 3}},                          // notch
      {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 2}, {3, 2}, {3, 3}, {0, 3}},  // E-like, clockwise below
      {{0, 3}, {3, 3}, {3, 2}, {1, 2}, {1, 1}, {3, 1}, {3, 0}, {0, 0}},
  };
  for (const auto& poly : outlines) {
    std::vector<int> tris = TriangulatePolygon(poly);
    // An outline of n corners splits into n - 2 triangles: 5 corners give 9 indices, 8 give 18.
    ASSERT_EQ(tris.size(), (poly.size() - 2) * 3);
    float area = 0.0f, expected = 0.0f;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
      glm::vec2 a = poly[tris[i]], b = poly[tris[i + 1]], c = poly[tris[i + 2]];
      // Twice the signed area of the triangle, positive when it is wound counterclockwise.
      float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
      EXPECT_GT(cross, 0.0f) << "every triangle wound the same way";
      area += cross * 0.5f;
    }
    for (std::size_t i = 0; i < poly.size(); ++i) {
      glm::vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
      // The shoelace sum, which gives the outline's area independently of the triangles. It is
      // negative for the clockwise outline, -7, hence the abs below. A triangle spilling over a
      // notch would make the other sum too large.
      expected += (p.x * q.y - q.x * p.y) * 0.5f;
    }
    EXPECT_NEAR(area, std::abs(expected), 1e-4f);
  }
  EXPECT_TRUE(TriangulatePolygon({{0, 0}, {1, 1}}).empty());
}

TEST(MeshBuilders, DegenerateInputGivesEmptyOrClampedMeshesNotGarbage) {
  EXPECT_TRUE(BuildLathe({{1, 0}}).Empty());
  EXPECT_TRUE(BuildExtrusion({{0, 0}, {1, 0}}, 1).Empty());
  // Counts too small to make a solid are raised to 3 and 2 rather than refused.
  EXPECT_EQ(BuildSphere(1.0f, 0, 0).TriangleCount(), BuildSphere(1.0f, 3, 2).TriangleCount());
  MeshData flat;
  // A triangle without area has no direction for its normal: the cross product is zero and
  // normalizing it would divide by zero.
  flat.AddTriangle({0, 0, 0}, {1, 0, 0}, {2, 0, 0});  // collinear: skipped
  EXPECT_TRUE(flat.Empty());
}

}  // namespace
