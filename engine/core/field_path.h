#pragma once
// Reading, writing and calling by path, for scenarios, logs and data-file overrides:
//   "Canvas/Panel/PanelScript.level"       a field of a component of the object at that path
//   "Car/CarController.velocity.z"         a part of a vector (x, y, z, w), record field, [i]
//   "@CarController.throttle"              the first live component of that type
//   "Heli/GameObject.activeSelf"           object state: activeSelf, activeInHierarchy, name,
//                                          tag, layer
//   "Heli/Rigidbody.enabled"               a component's enabled flag
//   "GameFlow.Playing"                     a registered process-wide value
//   "Time.time", "Time.frameCount", "Time.timeScale", "Time.deltaTime", "Time.realtime"
//   "Log.contains:<text>", "Log.count:<text>"
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/field_traits.h"

namespace engine {

std::optional<Json> ReadFieldPath(std::string_view path, std::string* error);
bool WriteFieldPath(std::string_view path, const Json& value, std::string* error);
// Relative to an object: "Child/Sub/Component.field" or "Component.field" for the object.
bool WriteFieldPath(GameObject& root, std::string_view path, const Json& value,
                    const LoadContext* context, std::string* error);
// Calls an operation: "ObjectPath/Component.operation" or "@Component.operation".
bool CallFieldPath(std::string_view path, const MessageArg& arg, std::string* error);

namespace detail {
void RegisterStatic(std::string name, void* value, const FieldOps& ops);
}
// Makes a process-wide value readable and writable by name ("GameFlow.Playing").
template <class T>
void RegisterStaticField(std::string name, T& value) {
  detail::RegisterStatic(std::move(name), &value, OpsFor<T>());
}

}  // namespace engine
