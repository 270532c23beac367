// The attitude assist's rule for each step: let-go axes level the helicopter, held ones pass as
// they are until they near the tilt limit, slow there and are drawn back past it.
#include "game/flight/attitude_assist.h"

#include <gtest/gtest.h>

namespace flighttest {
namespace {

using engine::Vector3;
using game::AttitudeAssist;

TEST(AttitudeAssist, LevelsLetGoAxesAndStopsHeldOnesAtTheLimit) {
  struct Case {
    const char* name;
    Vector3 euler;  // x pitch (nose down), z bank (left)
    float bias;
    bool rollHeld, pitchHeld;
    float roll, pitch;          // the player's commands
    float wantRoll, wantPitch;  // after the assist
  };
  const float level = AttitudeAssist::kReturnAuthority;
  const Case cases[] = {
      {"let go while banked left and nose down: back the other way",
       {20, 0, 25},
       0,
       false,
       false,
       0,
       0,
       -level,
       -level},
      {"let go nearly level: a small correction",
       {-1, 0, 0.5f},
       0,
       false,
       false,
       0,
       0,
       -0.04f,
       0.08f},
      {"let go in a storm: the bias is taken out", {0, 0, 0}, 0.3f, false, false, 0, 0, -0.3f, 0},
      {"held well under the limits: untouched", {1, 0, -5}, 0, true, true, -1, 1, -1, 1},
      {"held near the pitch limit: slowed", {10, 0, 0}, 0, false, true, 0, 1, 0, 0.4f},
      {"held past the pitch limit: drawn back", {15.5f, 0, 0}, 0, false, true, 0, 1, 0, -0.04f},
      {"pulled back from past the limit: untouched", {15.5f, 0, 0}, 0, false, true, 0, -1, 0, -1},
      {"held past the bank limit in a storm: drawn back",
       {0, 0, -31},
       0.2f,
       true,
       false,
       -1,
       0,
       -0.12f,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float roll = c.roll, pitch = c.pitch;
    AttitudeAssist::Apply(engine::Quat::Euler(c.euler), c.bias, c.rollHeld, c.pitchHeld, roll,
                          pitch);
    EXPECT_NEAR(roll, c.wantRoll, 1e-3f);
    EXPECT_NEAR(pitch, c.wantPitch, 1e-3f);
  }
}

}  // namespace
}  // namespace flighttest
