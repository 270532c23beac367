// Visibility without a GPU: the null backend culls exactly as a drawn frame does.
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/render/frustum.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/renderer.h"

namespace {

using namespace engine::render;

// The camera keeps its default pose, which these cases show to look along +z, so a negative depth
// is behind it.
TEST(Frustum, SpheresAndBoxesAgainstAView) {
  CameraView cam;
  cam.farClip = 100.0f;
  Frustum f(ViewProjection(cam, {800, 600}));
  struct Case {
    glm::vec3 center;
    float radius;
    bool inside;
  };
  // Touching the view is enough. Radius 10 at depth 105 starts at 95, before the far plane at 100,
  // and counts as inside, while at depth 150 it starts at 140 and is out.
  const Case cases[] = {
      {{0, 0, 10}, 0.1f, true},    {{0, 0, -10}, 1.0f, false}, {{0, 0, -0.5f}, 1.0f, true},
      {{0, 0, 150}, 10.0f, false}, {{0, 0, 105}, 10.0f, true}, {{100, 0, 10}, 1.0f, false},
      {{100, 0, 10}, 95.0f, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(f.Intersects(Sphere{c.center, c.radius}), c.inside)
        << c.center.x << "," << c.center.z;
  }
  EXPECT_TRUE(f.Intersects(Bounds{{-1, -1, 5}, {1, 1, 6}}));
  // All eight corners lie outside the view, so a check of corners alone would reject a box that
  // fills the middle.
  EXPECT_TRUE(f.Intersects(Bounds{{-500, -1, 5}, {500, 1, 6}}));  // wider than the view
  EXPECT_FALSE(f.Intersects(Bounds{{-1, -1, -6}, {1, 1, -5}}));
  EXPECT_FALSE(f.Intersects(Bounds{{-1, -1, 101}, {1, 1, 102}}));
}

TEST(Frustum, WorldSphereFollowsScaleAndPosition) {
  Bounds unit{{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
  Sphere s = WorldSphere(unit, glm::scale(glm::translate(glm::mat4(1.0f), {3, 0, 0}), {1, 4, 1}));
  EXPECT_EQ(s.center, glm::vec3(3, 0, 0));
  // Half the diagonal of the unit box is sqrt(3 * 0.25), about 0.866. The sphere has to take the
  // largest axis scale, 4, to enclose the stretched box, which gives about 3.46.
  EXPECT_NEAR(s.radius, std::sqrt(0.75f) * 4.0f, 1e-5f);
}

TEST(NullRenderer, ReportsEachVisibleRendererOnceAcrossCameras) {
  auto renderer = CreateNullRenderer();
  Mesh cube(BuildBox());
  Mesh empty;
  Material mat;
  DrawList list;
  auto add = [&](const Mesh* mesh, glm::vec3 at, std::uint32_t id, int layer = 0) {
    DrawItem item;
    item.mesh = mesh;
    // The item holds plain pointers, so meshes and material must outlive the calls that draw the
    // list.
    item.material = &mat;
    item.model = glm::translate(glm::mat4(1.0f), at);
    item.id = id;
    item.layer = layer;
    list.items.push_back(item);
  };
  add(&cube, {0, 0, 10}, 1);
  add(&cube, {0, 0, -10}, 2);     // seen only by the camera looking back
  add(&cube, {0, 0, 500}, 3);     // beyond the far plane
  add(&empty, {0, 0, 10}, 4);     // nothing to draw
  add(&cube, {1, 0, 10}, 5, 12);  // on a layer the front camera leaves out
  add(nullptr, {0, 0, 10}, 6);
  ParticleBatch smoke;
  smoke.id = 7;
  smoke.particles.push_back({{0, 2, 10}, 1.0f, kWhite, 0});
  list.particles.push_back(smoke);
  Flare flare;
  flare.id = 8;
  flare.position = {0, 0, -20};
  list.flares.push_back(flare);

  CameraView front;
  front.farClip = 100.0f;
  front.cullingMask = ~(1u << 12);
  CameraView back;
  // A half turn about y makes this camera look along -z, which brings in item 2 at -10 and the
  // flare at -20.
  back.rotation = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
  back.cullingMask = 1u;  // layer 0 only
  renderer->BeginFrame({640, 480});
  renderer->DrawCamera(list, front, {});
  renderer->DrawCamera(list, back, {});
  renderer->DrawCamera(list, front, {});  // seen twice, reported once
  renderer->EndFrame();
  // The comparison is sensitive to order: the front camera finds 1 and 7 before the back one finds
  // 2 and 8, yet the ids are expected in ascending order.
  EXPECT_EQ(renderer->Stats().visibleIds, (std::vector<std::uint32_t>{1, 2, 7, 8}));
  EXPECT_EQ(renderer->Stats().cameras, 3);
  EXPECT_TRUE(renderer->ReadPixels().Empty());
}

}  // namespace
