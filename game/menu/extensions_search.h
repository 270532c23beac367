#pragma once
// Finding a part of a model by name, wherever it sits in the tree.
#include <string_view>

#include "engine/core/core.h"

namespace game {

struct Extensions {
  // The first object named exactly `name` in a depth-first walk that starts with `target`
  // itself and visits children in order; null when none matches (or without a target).
  static engine::GameObject* Search(engine::GameObject* target, std::string_view name);
};

}  // namespace game
