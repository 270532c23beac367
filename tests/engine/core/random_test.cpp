/*
 * Checks the random generator for bounds, spread, geometry and repeatability. The tests use fixed
 * seeds, so runs repeat exactly and a statistical tolerance that holds once keeps holding until
 * the generator changes. The last test compares the shared Random functions with a separate
 * generator given the same seed. Both sides must make the same calls in the same order there,
 * because a draw advances the generator's state.
 */
#include "engine/core/random.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

namespace {
using engine::RandomGenerator;

// Enough draws that a range of up to ten integers misses one of its ends with practically no
// chance.
constexpr int kDraws = 20000;

// Two ints select the integer form, which leaves out the top; one float or double argument is
// enough to select the float form, which may reach it. An unnoticed switch between them would
// change the bounds callers get.
static_assert(std::is_same_v<decltype(engine::Random::Range(0, 10)), int>);
static_assert(std::is_same_v<decltype(engine::Random::Range(0.0f, 1.0f)), float>);
static_assert(std::is_same_v<decltype(engine::Random::Range(0, 2.5f)), float>);
static_assert(std::is_same_v<decltype(engine::Random::Range(0.3, 1.0)), float>);

TEST(Random, IntegerRangesNeverDrawTheTop) {
  struct Case {
    int min, max;
  };
  const Case cases[] = {{0, 10},
                        {-5, 5},
                        {0, 1},
                        {-3, -1},
                        {0, 2},
                        {INT_MIN, INT_MAX},
                        {INT_MAX - 2, INT_MAX},
                        {INT_MIN, INT_MIN + 2}};
  for (const Case& c : cases) {
    RandomGenerator random(1);
    // The extremes start reversed so that the first draw sets both.
    int lowest = INT_MAX, highest = INT_MIN;
    for (int i = 0; i < kDraws; ++i) {
      const int v = random.Range(c.min, c.max);
      ASSERT_GE(v, c.min) << c.min << ".." << c.max;
      ASSERT_LT(v, c.max) << c.min << ".." << c.max;
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
    }
    // The width is taken in 64 bits because INT_MAX - INT_MIN overflows int. Wide ranges are left
    // out, since 20000 draws cannot be expected to hit their ends. For 0..10 the draws must
    // include both 0 and 9.
    if (static_cast<std::int64_t>(c.max) - c.min <= 10) {
      EXPECT_EQ(lowest, c.min) << c.min << ".." << c.max;
      EXPECT_EQ(highest, c.max - 1) << c.min << ".." << c.max;
    }
  }
}

// The result is the first argument, not the smaller one: Range(7, 3) gives 7.
TEST(Random, EmptyOrReversedIntegerRangeGivesMin) {
  RandomGenerator random(3);
  const std::pair<int, int> cases[] = {{5, 5}, {7, 3}, {0, -1}, {INT_MAX, INT_MIN}};
  for (const auto& [min, max] : cases)
    for (int i = 0; i < 100; ++i)
      ASSERT_EQ(random.Range(min, max), min) << min << ".." << max;
}

TEST(Random, IntegerDrawsAreEvenlySpread) {
  // A modulo bias or an off-by-one shows up as a face drawn clearly more or less than a sixth.
  RandomGenerator random(11);
  std::vector<int> counts(6, 0);
  const int draws = 60000;
  for (int i = 0; i < draws; ++i)
    ++counts[random.Range(0, 6)];
  // A fair face gets 10000 of the 60000 draws, and 5% allows 9500 to 10500. That is more than five
  // standard deviations (about 91 each), so an even generator stays well inside.
  for (int face = 0; face < 6; ++face)
    EXPECT_NEAR(counts[face], draws / 6, draws / 6 * 0.05);
}

TEST(Random, FloatRangesIncludeBothEnds) {
  struct Case {
    float min, max;
  };
  // The width of -big..big overflows float to infinity, so a plain min + (max - min) * t would
  // fail the isfinite check below.
  const float big = std::numeric_limits<float>::max();
  const Case cases[] = {{0, 1}, {-1, 1},     {200, 400}, {0.5f, 3},      {5, 5},
                        {3, 1}, {-big, big}, {-10, 10},  {1e-7f, 2e-7f}, {-0.3f, -0.1f}};
  for (const Case& c : cases) {
    RandomGenerator random(5);
    // Unlike the integer form, a reversed pair such as 3..1 draws between its two values, so the
    // bounds are sorted before checking.
    const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
    float lowest = hi, highest = lo;
    for (int i = 0; i < kDraws; ++i) {
      const float v = random.Range(c.min, c.max);
      ASSERT_TRUE(std::isfinite(v));
      ASSERT_GE(v, lo) << c.min << ".." << c.max;
      ASSERT_LE(v, hi) << c.min << ".." << c.max;
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
    }
    // The draws cover the range, not a corner of it.
    EXPECT_LE(lowest, lo + (hi - lo) * 0.01f) << c.min << ".." << c.max;
    // For 200..400 the slack is 2: some draw must be at most 202 and some draw at least 398.
    EXPECT_GE(highest, hi - (hi - lo) * 0.01f) << c.min << ".." << c.max;
  }
}

TEST(Random, ValueStaysInTheUnitInterval) {
  RandomGenerator random(9);
  double sum = 0;
  for (int i = 0; i < kDraws; ++i) {
    const float v = random.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sum += v;
  }
  // The mean of 20000 uniform draws has a standard deviation of about 0.002, so 0.01 leaves
  // roughly five of them.
  EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
}

TEST(Random, PointsAndRotationsHaveTheirShape) {
  RandomGenerator random(13);
  float farthestInside = 0;
  for (int i = 0; i < kDraws; ++i) {
    const engine::Vector3 inside = random.InsideUnitSphere();
    const float length = std::sqrt(inside.x * inside.x + inside.y * inside.y + inside.z * inside.z);
    ASSERT_LE(length, 1.0f);
    // About 3% of the ball's volume lies beyond radius 0.99 (1 - 0.99^3), so this many points
    // reach it unless they cluster toward the centre.
    farthestInside = std::max(farthestInside, length);

    const engine::Vector2 disc = random.InsideUnitCircle();
    ASSERT_LE(disc.x * disc.x + disc.y * disc.y, 1.0f);

    const engine::Vector3 on = random.OnUnitSphere();
    ASSERT_NEAR(on.x * on.x + on.y * on.y + on.z * on.z, 1.0f, 1e-5f);

    const engine::Quaternion q = random.RotationUniform();
    ASSERT_NEAR(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z, 1.0f, 1e-5f);
  }
  // Uniform over the volume: most points lie in the outer shell.
  EXPECT_GT(farthestInside, 0.99f);
}

TEST(Random, SameSeedSameSequenceOnEveryPlatform) {
  // Pinned outputs: a change of generator, seeding or float conversion breaks replays of
  // recorded scenarios, so it must show up here.
  RandomGenerator random(42);
  const std::uint32_t expectedRaw[] = {3508393247u, 2846903365u, 3050928809u, 2850731726u,
                                       4131377665u};
  for (const std::uint32_t expected : expectedRaw)
    EXPECT_EQ(random.NextUInt(), expected);
  // These draws continue the stream after the five raw outputs, so adding, removing or reordering
  // a draw above changes the expected values from here on.
  EXPECT_EQ(random.Range(0, 1000), 979);
  EXPECT_EQ(random.Range(200.0f, 400.0f), 369.623413f);
  // Each coordinate is its own draw, in x, y, z order on every compiler.
  EXPECT_EQ(random.InsideUnitSphere(), engine::Vector3(0.509666324f, 0.520085692f, 0.596071601f));

  RandomGenerator a(7), b(7), other(8);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const std::uint32_t fromA = a.NextUInt();
    ASSERT_EQ(fromA, b.NextUInt());
    // Once a difference is found the short circuit stops drawing from other; one differing output
    // is enough.
    differs = differs || fromA != other.NextUInt();
  }
  EXPECT_TRUE(differs);
}

TEST(Random, SharedGeneratorFollowsItsSeed) {
  engine::Random::InitState(2024);
  RandomGenerator reference(2024);
  for (int i = 0; i < 50; ++i) {
    // Integer and float draws alternate to show that both forms take from the one shared stream.
    ASSERT_EQ(engine::Random::Range(0, 100), reference.Range(0, 100));
    ASSERT_EQ(engine::Random::Range(-1.0f, 1.0f), reference.Range(-1.0f, 1.0f));
  }
  // Seeding again in the middle of a sequence must return to its start, as in a newly built
  // generator.
  engine::Random::InitState(2024);
  RandomGenerator restarted(2024);
  EXPECT_EQ(engine::Random::InsideUnitSphere(), restarted.InsideUnitSphere());
}

}  // namespace
