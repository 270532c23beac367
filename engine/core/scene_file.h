#pragma once
// Scenes and templates as JSON: one object tree per entry, components with fields by name,
// references by object path. An object:
//
//   {"name": "Pad00", "tag": "Untagged", "layer": 0, "active": true,
//    "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//    "components": [{"type": "BoxCollider", "enabled": true, "size": [10, 0.2, 10]}],
//    "children": [ ... ]}
//
// or an instance of a template with overrides:
//
//   {"template": "pad", "name": "Pad01", "position": [...],
//    "set": {"SpawnPoint/Transform.localPosition": [0, 0, 4]}}
//
// Reference fields hold a path: first among the objects of the same file ("Car/COM"),
// then anywhere in the scene, or "template:<name>" for a template.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/json_read.h"

namespace engine {

class World;
class GameObject;
class Transform;

// Builds the objects of `objects` (a JSON array of objects, or one object) into the world,
// under parent if given. Awake and OnEnable run once everything is built and every field is
// set. `source` names the file in log lines. Returns the roots made.
std::vector<GameObject*> BuildObjects(World& world, const Json& objects, std::string_view source,
                                      Transform* parent = nullptr);

}  // namespace engine
