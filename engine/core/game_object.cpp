/*
 * Scene objects keep their own components here: adding and finding them by type name, calling
 * their methods by name, and looking up objects in the running scene. The Transform is held apart
 * from the component list, so lookups answer it first. Components marked as being destroyed are
 * passed over. Changes the owning World must know of are reported to it only after the object's
 * own fields are updated.
 */
#include "engine/core/game_object.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

GameObject::~GameObject() = default;

bool GameObject::IsTemplate() const {
  return world_->IsTemplateStore();
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("Layer " + std::to_string(layer) + " out of range 0..31 on " + name_);
    return;
  }
  layer_ = layer;
}

void GameObject::SetActive(bool active) {
  // Setting the same value again returns early, so the World hears of real changes only.
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_->OnActiveChanged(this);
}

Component* GameObject::AddComponent(std::string_view typeName) {
  // The object already has its one Transform, so asking for another gives that one back.
  if (typeName == "Transform") return transform_;
  auto c = ComponentRegistry::Create(typeName);
  if (!c) {
    Log::Error("Unknown component type " + std::string(typeName) + " on " + name_);
    return nullptr;
  }
  Component* raw = c.get();
  Attach(std::move(c));
  return raw;
}

// The back pointer and the list entry are in place before the World is told, so its handler can
// already reach the component through its object.
void GameObject::Attach(std::unique_ptr<Component> component) {
  component->gameObject_ = this;
  Component* raw = component.get();
  components_.push_back(std::move(component));
  world_->OnComponentAttached(raw);
}

Component* GameObject::GetComponent(std::string_view typeName) const {
  if (typeName == "Transform") return transform_;
  for (const auto& c : components_)
    if (!c->destroying_ && typeName == c->TypeName()) return c.get();
  return nullptr;
}

std::vector<Component*> GameObject::AllComponents() const {
  std::vector<Component*> out{transform_};
  for (const auto& c : components_)
    if (!c->destroying_) out.push_back(c.get());
  return out;
}

void GameObject::SendMessage(std::string_view method, const MessageArg& arg,
                             bool requireReceiver) const {
  // CallMethod stands left of the || below, so every component gets the call; swapped, the first
  // receiver would end the delivery.
  bool received = false;
  // Copy: a receiver may add or remove components.
  for (Component* c : AllComponents())
    received = c->CallMethod(method, arg) || received;
  if (!received && requireReceiver)
    Log::Error("SendMessage " + std::string(method) + " has no receiver on " + name_);
}

void GameObject::BroadcastMessage(std::string_view method, const MessageArg& arg) const {
  SendMessage(method, arg);
  // Held by value, so a receiver that adds or detaches children does not shift the list under the
  // loop.
  std::vector<Transform*> children = transform_->Children();
  for (Transform* child : children)
    child->gameObject().BroadcastMessage(method, arg);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  return Engine::Current().Scene().FindActive(nameOrPath);
}
GameObject* GameObject::FindWithTag(std::string_view tag) {
  auto all = Engine::Current().Scene().FindWithTag(tag, false);
  return all.empty() ? nullptr : all.front();
}
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  return Engine::Current().Scene().FindWithTag(tag, false);
}

}  // namespace engine
