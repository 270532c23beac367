/*
 * Finds an object by exact name with a recursive depth-first search of the transform tree,
 * stopping at the first match.
 */
#include "game/menu/extensions_search.h"

namespace game {

engine::GameObject* Extensions::Search(engine::GameObject* target, std::string_view name) {
  if (!target) return nullptr;
  if (target->Name() == name) return target;
  for (engine::Transform* child : target->transform().Children())
    if (engine::GameObject* found = Search(&child->gameObject(), name)) return found;
  return nullptr;
}

}  // namespace game
