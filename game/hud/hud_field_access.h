#pragma once
// Fields of components the HUD knows only by name: the pause menu's zoom step, the camera
// switcher's list of views, the mission hub's water tank and current objective. Reading them
// through their one field declaration keeps the HUD free of those components' headers, and a
// component that lacks the field (or holds it under another type) simply reads as absent.
#include <string_view>

#include "engine/core/core.h"

namespace game {

namespace detail {
class FieldFinder final : public engine::Fields {
 public:
  FieldFinder(std::string_view name, const engine::FieldOps& ops) : name_(name), ops_(&ops) {}
  void* found = nullptr;

 protected:
  void OnField(const char* name, void* value, const engine::FieldOps& ops) override {
    if (!found && &ops == ops_ && name_ == name) found = value;
  }

 private:
  std::string_view name_;
  const engine::FieldOps* ops_;
};
}  // namespace detail

// The field `name` of type T of the component; null when it has none of that name and type.
template <class T>
T* FieldOf(engine::Component* component, std::string_view name) {
  if (!component) return nullptr;
  detail::FieldFinder finder(name, engine::OpsFor<T>());
  component->Describe(finder);
  return static_cast<T*>(finder.found);
}

// The first component of that type name on the object, or null.
inline engine::Component* ComponentNamed(const engine::GameObject* object, std::string_view type) {
  return object ? object->GetComponent(type) : nullptr;
}

}  // namespace game
