/*
 * Holds easing curves to known values: their ends exactly, chosen points between, their peaks, and
 * the names used for them in text. Two tests walk the enum by casting integers below kEaseCount,
 * and the others use tables or closely spaced samples. Evaluate takes a curve and a progress,
 * while Punch is also called directly with a second argument. On the name side, FromName gives an
 * empty optional for an unknown name, and FromNameOrLinear turns that miss into Linear plus a log
 * message.
 */
#include "engine/tween/easing.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace {
using engine::Ease;
namespace Easing = engine::Easing;

// Punch has to stay the last enumerator, with values running from 0 without gaps, because the
// loops cast every integer below this count to an Ease. A curve added after Punch would be skipped
// by them.
constexpr int kEaseCount = static_cast<int>(Ease::Punch) + 1;

TEST(Easing, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
  for (int i = 0; i < kEaseCount; ++i) {
    auto e = static_cast<Ease>(i);
    SCOPED_TRACE(Easing::Name(e));
    EXPECT_EQ(Easing::Evaluate(e, 0.0f), 0.0f);
    // Punch swings out and comes back, so it ends at 0 where the others end at 1. The comparison
    // is exact, which leaves no room for rounding in curves built on sines or powers.
    EXPECT_EQ(Easing::Evaluate(e, 1.0f), e == Ease::Punch ? 0.0f : 1.0f);
    // Outside 0..1 the progress is clamped; NaN counts as the start.
    EXPECT_EQ(Easing::Evaluate(e, -3.0f), 0.0f);
    EXPECT_EQ(Easing::Evaluate(e, 7.0f), e == Ease::Punch ? 0.0f : 1.0f);
    EXPECT_EQ(Easing::Evaluate(e, std::nanf("")), 0.0f);
  }
}

TEST(Easing, MidpointsMatchTheirCurves) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // In-out curves join two halves, so InOutQuad is sampled on both sides: 2 * 0.25^2 = 0.125 at
  // 0.25, and 1 - 2 * 0.25^2 = 0.875 at 0.75. InBounce mirrors OutBounce: 1 - 0.765625 = 0.234375.
  const Case cases[] = {
      {Ease::Linear, 0.5f, 0.5f},         {Ease::Linear, 0.3f, 0.3f},
      {Ease::InSine, 0.5f, 0.29289f},     {Ease::OutSine, 0.5f, 0.70711f},
      {Ease::InOutSine, 0.5f, 0.5f},      {Ease::InOutSine, 0.25f, 0.14645f},
      {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},    {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::InExpo, 0.5f, 0.03125f},     {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.5f, 0.5f},      {Ease::InCirc, 0.5f, 0.13397f},
      {Ease::InBack, 0.5f, -0.08770f},    {Ease::OutBack, 0.5f, 1.08770f},
      {Ease::InOutBack, 0.5f, 0.5f},      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},  {Ease::InOutBounce, 0.5f, 0.5f},
      {Ease::OutElastic, 0.5f, 1.01563f}, {Ease::InOutElastic, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Easing::Name(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-4f);
  }
}

TEST(Easing, SpringAndBackOvershootThenSettle_PunchReturnsToRest) {
  float springMax = 0, backMax = 0, punchMax = 0;
  // Samples 0.001 to 0.999 and leaves out both ends, so the peaks come from inside the curves.
  for (int i = 1; i < 1000; ++i) {
    float t = i / 1000.0f;
    springMax = std::fmax(springMax, Easing::Evaluate(Ease::Spring, t));
    backMax = std::fmax(backMax, Easing::Evaluate(Ease::OutBack, t));
    punchMax = std::fmax(punchMax, Easing::Punch(t, 5));
  }
  EXPECT_GT(springMax, 1.05f);
  EXPECT_LT(springMax, 1.3f);
  EXPECT_GT(backMax, 1.05f);
  EXPECT_NEAR(punchMax, 0.95f, 0.02f);  // the first swing, 1/20 of the way in
  // Just before the end the curve must already be close to rest, or the exact end value would show
  // as a jump.
  EXPECT_NEAR(Easing::Evaluate(Ease::Spring, 0.999f), 1.0f, 0.01f);
  EXPECT_NEAR(Easing::Punch(0.999f, 5), 0.0f, 0.01f);
}

TEST(Easing, NamesAsDataFilesSpellThem) {
  struct Case {
    const char* name;
    Ease ease;
  };
  const Case cases[] = {
      {"linear", Ease::Linear},
      {"easeInOutSine", Ease::InOutSine},
      {"easeOutQuad", Ease::OutQuad},
      {"EASEINCUBIC", Ease::InCubic},
      {"InOutBack", Ease::InOutBack},
      {"spring", Ease::Spring},
      {"punch", Ease::Punch},
      {"easeOutBounce", Ease::OutBounce},
      {"ease_in_out_expo", Ease::InOutExpo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // ASSERT rather than EXPECT, because the next line dereferences the optional.
    ASSERT_TRUE(Easing::FromName(c.name).has_value());
    EXPECT_EQ(*Easing::FromName(c.name), c.ease);
  }
  for (int i = 0; i < kEaseCount; ++i) {
    auto e = static_cast<Ease>(i);
    EXPECT_EQ(Easing::FromName(Easing::Name(e)), e) << Easing::Name(e);
  }
  EXPECT_FALSE(Easing::FromName("easeSideways").has_value());
  EXPECT_FALSE(Easing::FromName("").has_value());
  // Emptied first, so the message found below can only come from the call in between.
  engine::Log::ClearMemory();
  EXPECT_EQ(Easing::FromNameOrLinear("wobbly"), Ease::Linear);
  EXPECT_TRUE(engine::Log::Contains("Unknown easing \"wobbly\""));
}

}  // namespace
