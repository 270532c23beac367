#include "engine/audio/spatial.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Spatial, RollOffIsFullWithinMinDistanceThenInverseUntilMaxDistance) {
  struct Case {
    float distance, min, max, want;
  };
  const Case cases[] = {
      {0, 100, 500, 1},       {50, 100, 500, 1},
      {100, 100, 500, 1},     {150, 100, 500, 100.0f / 150},
      {200, 100, 500, 0.5f},  {500, 100, 500, 0.2f},
      {5000, 100, 500, 0.2f},  // held at its level beyond maxDistance
      {10, 5, 2, 1},           // a maxDistance below minDistance counts as minDistance
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(DistanceAttenuation(c.distance, c.min, c.max), c.want)
        << c.distance << " m, min " << c.min;
  }
  EXPECT_FLOAT_EQ(DistanceAttenuation(1, 0, 500), 0.01f);  // min 0 counts as 0.01 m
}

TEST(Spatial, BlendMixesFlatAndPositional) {
  const ListenerPose at0;
  const Vector3 source{0, 0, 150};
  struct Case {
    float blend, gain, spread;
    bool directional;
  };
  const Case cases[] = {
      {0, 1, 0, false},
      {1, 100.0f / 150, 0, true},
      {0.5f, 1 - 0.5f * (1 - 100.0f / 150), 0.5f, true},
      {2, 100.0f / 150, 0, true},  // clamped to 1
      {-1, 1, 0, false},
  };
  for (const auto& c : cases) {
    const auto p = PlaceSound(source, at0, 100, 500, c.blend);
    EXPECT_FLOAT_EQ(p.gain, c.gain) << c.blend;
    EXPECT_FLOAT_EQ(p.spread, c.spread) << c.blend;
    EXPECT_EQ(p.direction == Vector3(0, 0, 1), c.directional) << c.blend;
  }
}

TEST(Spatial, DirectionIsSeenFromTheListener) {
  ListenerPose listener;
  listener.position = {10, 0, 0};
  // Turned right by 90 degrees: the world's +x is straight ahead.
  listener.rotation = Quat::Euler(0, 90, 0);
  const auto ahead = PlaceSound({20, 0, 0}, listener, 1, 500, 1);
  EXPECT_NEAR(ahead.direction.z, 1, 1e-5f);
  const auto left = PlaceSound({10, 0, 5}, listener, 1, 500, 1);  // world +z is now on the left
  EXPECT_NEAR(left.direction.x, -1, 1e-5f);
  const auto here = PlaceSound({10, 0, 0}, listener, 1, 500, 1);
  EXPECT_EQ(here.direction, Vector3(0, 0, 0));
  EXPECT_FLOAT_EQ(here.gain, 1);
}

}  // namespace
}  // namespace engine
