#pragma once
// The small random sway shared by the fly-by view and the head movement: a list of 15 random
// angle steps followed by the same 15 negated (so that walking it up and back down returns the
// view to where it started), and the walk of an index up to the last entry and back.
#include <vector>

#include "engine/math/math.h"

namespace game::CameraSway {

inline constexpr int kSteps = 15;  // random steps; the list holds twice as many

// 30 vectors: 15 with components each a random whole number in [-30, 29] / `divisor`, then the
// same 15 negated in the same order.
std::vector<engine::Vector3> BuildList(float divisor);

// One step of the walk over a list of `count` entries: up while `ascending` until the last
// entry, where the direction turns and the index stays; down to 0, where it turns again.
void Step(int& index, bool& ascending, int count);

// A whole number of seconds in [3, 5] before the next step.
float NextDelay();

}  // namespace game::CameraSway
