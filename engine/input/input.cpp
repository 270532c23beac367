/*
 * Resolves key names to KeyCodes through the current input state and hands each query to its
 * KeyCode overload.
 */
#include "engine/input/input.h"

namespace engine {

bool Input::GetKey(std::string_view name) {
  return GetKey(CurrentInput().KeyByName(name));
}
bool Input::GetKeyDown(std::string_view name) {
  return GetKeyDown(CurrentInput().KeyByName(name));
}
bool Input::GetKeyUp(std::string_view name) {
  return GetKeyUp(CurrentInput().KeyByName(name));
}

}  // namespace engine
