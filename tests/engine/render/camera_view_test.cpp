/*
 * Checks the conversions between world, screen and viewport positions, and the rays and matrices
 * of a camera. Expected values come either from plain geometry worked out in the test or from
 * converting a point there and back. Screen positions are in pixels with y growing upwards, and
 * their z is the distance ahead of the camera, which the way back to the world needs.
 */
#include "engine/render/camera_view.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

using namespace engine::render;

constexpr glm::ivec2 kScreen{1280, 720};

void ExpectNear(glm::vec3 a, glm::vec3 b, float tol, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

// Away from the origin and turned about two axes, so that a wrong order of moving and turning
// shows up in the results.
CameraView TurnedCamera() {
  CameraView cam;
  cam.position = {10, 5, -3};
  // Turned right 30 degrees, nose down 10 (positive about x lowers the nose).
  cam.rotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)) *
                 glm::angleAxis(glm::radians(10.0f), glm::vec3(1, 0, 0));
  return cam;
}

TEST(CameraView, ScreenAxesFollowTheLeftHandedWorld) {
  CameraView cam;  // at the origin looking along +z
  // Table: world point -> where it lands on screen.
  struct Case {
    glm::vec3 world;
    glm::vec3 screen;
  };
  // Half the height seen at distance 10 with 30 degrees above the axis, about 5.77. The width
  // follows from the screen's shape: 5.77 * 1280 / 720 is about 10.26. Points at these offsets
  // must land exactly on the screen's edges.
  const float halfH = 10.0f * std::tan(glm::radians(30.0f));
  const float halfW = halfH * 1280.0f / 720.0f;
  const Case cases[] = {
      {{0, 0, 10}, {640, 360, 10}},
      {{halfW, 0, 10}, {1280, 360, 10}},
      {{0, halfH, 10}, {640, 720, 10}},
      {{-halfW, -halfH, 10}, {0, 0, 10}},
  };
  for (const Case& c : cases)
    ExpectNear(WorldToScreenPoint(cam, kScreen, c.world), c.screen, 0.01f, "screen");
  EXPECT_LT(WorldToScreenPoint(cam, kScreen, {0, 0, -5}).z, 0.0f) << "behind the camera";
}

TEST(CameraView, ConversionsRoundTripForTurnedAndOffsetCameras) {
  CameraView ortho = TurnedCamera();
  ortho.orthographic = true;
  ortho.orthographicSize = 20.0f;
  CameraView inset = TurnedCamera();
  inset.viewport = {0.5f, 0.25f, 0.5f, 0.5f};
  inset.fieldOfView = 20.0f;
  // Covers a perspective camera, an orthographic one, and one that draws to a part of the screen
  // with a narrow view.
  for (const CameraView& cam : {TurnedCamera(), ortho, inset}) {
    for (glm::vec3 world : {glm::vec3(12, 4, 20), glm::vec3(-30, 0, 80), glm::vec3(10, 5, 1)}) {
      glm::vec3 screen = WorldToScreenPoint(cam, kScreen, world);
      ExpectNear(ScreenToWorldPoint(cam, kScreen, screen), world, 1e-2f, "screen");
      glm::vec3 viewport = WorldToViewportPoint(cam, kScreen, world);
      ExpectNear(ViewportToWorldPoint(cam, kScreen, viewport), world, 1e-2f, "viewport");
      // The ray through the point's screen position passes through the point.
      Ray ray = ScreenPointToRay(cam, kScreen, {screen.x, screen.y});
      glm::vec3 toPoint = world - ray.origin;
      // The direction has length 1, so the dot product is the distance along the ray. If the ray
      // missed the point, GetPoint would return the nearest spot on its line instead.
      float along = glm::dot(toPoint, ray.direction);
      ExpectNear(ray.GetPoint(along), world, 1e-2f, "ray");
      EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    }
  }
}

TEST(CameraView, ViewportRectPlacesTheCentreInsideItsPart) {
  CameraView cam;
  // The part starts at x = 640 and is 640 wide, so its centre is at 640 + 320 = 960. In y it runs
  // from 0 to 360, with its centre at 180.
  cam.viewport = {0.5f, 0.0f, 0.5f, 0.5f};
  glm::vec3 s = WorldToScreenPoint(cam, kScreen, {0, 0, 10});
  EXPECT_NEAR(s.x, 960.0f, 0.01f);
  EXPECT_NEAR(s.y, 180.0f, 0.01f);
  Rect px = PixelRect(cam, kScreen);
  EXPECT_FLOAT_EQ(px.width, 640.0f);
  EXPECT_FLOAT_EQ(AspectRatio(cam, kScreen), 640.0f / 360.0f);
}

TEST(CameraView, OutOfRangeSettingsStayUsable) {
  CameraView cam;
  // Used as they are, a field of view of 0 would divide by tan(0) and the clip distances would be
  // negative.
  cam.fieldOfView = 0.0f;
  cam.nearClip = -1.0f;
  cam.farClip = -5.0f;
  cam.viewport = {2.0f, 2.0f, 1.0f, 1.0f};  // off the drawable
  glm::mat4 vp = ViewProjection(cam, kScreen);
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      EXPECT_TRUE(std::isfinite(vp[c][r]));
  // A drawable of size 0 by 0 has no aspect ratio of its own, as 0 / 0 is not a number. The ray
  // must still have a usable direction.
  Ray ray = ScreenPointToRay(cam, {0, 0}, {0, 0});
  EXPECT_TRUE(std::isfinite(ray.direction.x));
  EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-4f);
}

TEST(CameraView, ViewMatrixMovesTheCameraToTheOrigin) {
  CameraView cam = TurnedCamera();
  glm::vec4 eye = ViewMatrix(cam) * glm::vec4(cam.position, 1.0f);
  ExpectNear(glm::vec3(eye), glm::vec3(0), 1e-5f, "eye");
  // A point 7 ahead of the camera must end up at z = +7. View space therefore looks along +z,
  // unlike the usual OpenGL convention of -z.
  glm::vec3 ahead = cam.position + cam.rotation * glm::vec3(0, 0, 7);
  ExpectNear(glm::vec3(ViewMatrix(cam) * glm::vec4(ahead, 1.0f)), {0, 0, 7}, 1e-4f, "ahead");
}

}  // namespace
