/*
 * Finds transforms on a helicopter by name: at any depth, among direct children, or through its
 * blinking lights. Each search returns null when nothing matches.
 */
#include "game/cameras/camera_anchors.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "game/flight/light_blinking.h"

namespace game::CameraAnchors {

// A child's whole branch is searched before its next sibling, so a deep match under the first
// child beats a direct second child.
engine::Transform* Search(engine::Transform& root, std::string_view name) {
  for (engine::Transform* child : root.Children()) {
    if (child->gameObject().Name() == name) return child;
    if (engine::Transform* found = Search(*child, name)) return found;
  }
  return nullptr;
}

engine::Transform* Child(engine::Transform& root, std::string_view name) {
  for (engine::Transform* child : root.Children())
    if (child->gameObject().Name() == name) return child;
  return nullptr;
}

engine::Transform* BlinkingLight(engine::Transform& root, std::string_view part) {
  for (LightBlinking* light : root.gameObject().GetComponentsInChildren<LightBlinking>(true)) {
    std::string name = light->gameObject().Name();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Only the object name is lower-cased, so a part holding capitals never matches.
    if (name.find(part) != std::string::npos) return &light->transform();
  }
  return nullptr;
}

bool IsUfo(const engine::Transform& helicopter) {
  return helicopter.gameObject().Name() == "ufo(Clone)";
}

}  // namespace game::CameraAnchors
