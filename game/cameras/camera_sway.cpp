/*
 * Makes the list of sway steps and moves a caller's index through it. The functions keep no state:
 * the caller owns the index, the direction and the timer.
 */
#include "game/cameras/camera_sway.h"

#include "engine/core/random.h"

namespace game::CameraSway {

std::vector<engine::Vector3> BuildList(float divisor) {
  std::vector<engine::Vector3> list;
  list.reserve(2 * kSteps);
  for (int i = 0; i < kSteps; ++i) {
    const float x = static_cast<float>(engine::Random::Range(-30, 30));
    const float y = static_cast<float>(engine::Random::Range(-30, 30));
    const float z = static_cast<float>(engine::Random::Range(-30, 30));
    // With divisor 10 the components run from -3 to 2.9.
    list.push_back(engine::Vector3{x, y, z} / divisor);
  }
  for (int i = 0; i < kSteps; ++i)
    list.push_back(-list[i]);
  return list;
}

// With 30 entries, an ascending index of 29 stays at 29 for one call and then goes to 28, so both
// end entries are used twice in a row.
void Step(int& index, bool& ascending, int count) {
  if (ascending) {
    if (index + 1 < count)
      ++index;
    else
      ascending = false;
  } else {
    if (index - 1 >= 0)
      --index;
    else {
      ascending = true;
      index = 0;
    }
  }
}

float NextDelay() {
  return static_cast<float>(engine::Random::Range(3, 6));
}

}  // namespace game::CameraSway
