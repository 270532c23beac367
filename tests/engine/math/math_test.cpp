/*
 * Checks the rotation and scalar helpers against results worked out by hand. Rotations are judged
 * by where they send a direction or by the angle between them, because different Euler triples can
 * stand for the same rotation.
 */
#include "engine/math/math.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// The checks inside report the same lines for every caller, so the text in what tells which case
// failed.
void ExpectNear(const Vector3& a, const Vector3& b, float tol, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

TEST(Rotation, PositiveAnglesFollowTheGameConventions) {
  // About z banks left (right wing up), about x lowers the nose, about y turns right.
  ExpectNear(Quat::Euler(0, 0, 90) * Vec::kRight, Vec::kUp, 1e-5f, "bank");
  ExpectNear(Quat::Euler(90, 0, 0) * Vec::kForward, Vec::kDown, 1e-5f, "pitch");
  ExpectNear(Quat::Euler(0, 90, 0) * Vec::kForward, Vec::kRight, 1e-5f, "yaw");
  // Applied z, then x, then y: roll first, so the rolled right axis then yaws.
  Quaternion q = Quat::Euler(0, 90, 90);
  // Roll takes right to up, and the yaw about up then leaves it there. In the other order yaw
  // would send right to backward, and the roll would not bring it up.
  ExpectNear(q * Vec::kRight, Vec::kUp, 1e-5f, "z then y");
  ExpectNear(q * Vec::kForward, Vec::kRight, 1e-5f, "z then y forward");
}

TEST(Rotation, EulerReadsBackInZeroTo360) {
  const Vector3 cases[] = {{0, 0, 0},     {10, 20, 30},   {350, 5, 270}, {45, 180, 0},
                           {80, 300, 10}, {0, 359.5f, 0}, {30, 0, 200},  {275, 90, 45}};
  for (const Vector3& e : cases) {
    Vector3 back = Quat::ToEuler(Quat::Euler(e));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      // The range is half open: a full turn has to read as 0, not 360.
      EXPECT_LT(back[i], 360.0f);
    }
    // Same rotation either way (Euler triples are not unique, rotations are).
    EXPECT_LT(Quat::Angle(Quat::Euler(back), Quat::Euler(e)), 0.01f)
        << e.x << "," << e.y << "," << e.z;
  }
  ExpectNear(Quat::ToEuler(Quat::Euler(-10, -20, -30)), {350, 340, 330}, 1e-3f,
             "negative angles wrap");
  // Straight down: the roll folds into the yaw and the rotation is kept.
  Quaternion down = Quat::Euler(90, 30, 20);
  // With the nose straight down, yaw and roll turn about the same line, so only their difference
  // can be read back: yaw 30 with roll 20 equals yaw 10 with no roll.
  EXPECT_LT(Quat::Angle(Quat::Euler(Quat::ToEuler(down)), down), 0.05f);
}

TEST(Rotation, LookFromToSlerpAndTowards) {
  ExpectNear(Quat::LookRotation({1, 0, 0}) * Vec::kForward, {1, 0, 0}, 1e-5f, "look right");
  ExpectNear(Quat::LookRotation({1, 0, 0}) * Vec::kUp, {0, 1, 0}, 1e-5f, "up kept");
  // Looking along the default up leaves no sideways direction to derive, so only the forward axis
  // is checked here, not the roll.
  ExpectNear(Quat::LookRotation({0, 1, 0}) * Vec::kForward, {0, 1, 0}, 1e-5f, "look along up");
  // A zero direction has no heading and falls back to no rotation.
  EXPECT_EQ(Quat::LookRotation({0, 0, 0}), Quat::Identity());
  ExpectNear(Quat::FromToRotation({1, 0, 0}, {0, 0, 1}) * Vec::kRight, {0, 0, 1}, 1e-5f, "from-to");
  // Opposite vectors have a zero cross product, so the turn needs some other perpendicular axis;
  // which one is left open.
  ExpectNear(Quat::FromToRotation({1, 0, 0}, {-1, 0, 0}) * Vec::kRight, {-1, 0, 0}, 1e-5f,
             "opposite");
  Quaternion a = Quat::Euler(0, 0, 0), b = Quat::Euler(0, 90, 0);
  EXPECT_NEAR(Quat::Angle(a, Quat::Slerp(a, b, 0.5f)), 45, 1e-3);
  EXPECT_NEAR(Quat::Angle(a, Quat::Slerp(a, b, 2.0f)), 90, 1e-3) << "clamped";
  EXPECT_NEAR(Quat::Angle(a, Quat::RotateTowards(a, b, 30)), 30, 1e-3);
}

TEST(Scalar, MoveTowardsLerpApproximatelyAndAngles) {
  struct Case {
    float current, target, maxDelta, expected;
  };
  // The cases are a partial step, a step that would overshoot and stops at the target, a step
  // downward, and a start already on the target.
  const Case moves[] = {{0, 10, 3, 3}, {0, 10, 20, 10}, {5, -5, 2, 3}, {1, 1, 5, 1}};
  for (const auto& c : moves)
    EXPECT_FLOAT_EQ(Math::MoveTowards(c.current, c.target, c.maxDelta), c.expected);
  EXPECT_FLOAT_EQ(Math::Lerp(0, 10, 1.5f), 10);
  EXPECT_FLOAT_EQ(Math::Lerp(0, 10, -1), 0);
  EXPECT_FLOAT_EQ(Math::LerpUnclamped(0, 10, 1.5f), 15);
  // At 1.0 this sum rounds to the very next float, the smallest difference there can be.
  EXPECT_TRUE(Math::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Math::Approximately(1.0f, 1.001f));
  EXPECT_TRUE(Math::Approximately(0.0f, 0.0f));
  EXPECT_FLOAT_EQ(Math::Repeat360(-90), 270);
  EXPECT_FLOAT_EQ(Math::Repeat360(720), 0);
  // The result is the short way round with its sign: from 350 to 10 is +20 through zero, not -340.
  EXPECT_FLOAT_EQ(Math::DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(Math::DeltaAngle(10, 350), -20);
  ExpectNear(Vec::MoveTowards({0, 0, 0}, {10, 0, 0}, 4), {4, 0, 0}, 1e-6f, "vector move");
  EXPECT_FLOAT_EQ(Vec::Angle({1, 0, 0}, {0, 1, 0}), 90);
}

}  // namespace
