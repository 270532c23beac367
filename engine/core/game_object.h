#pragma once
// An object of the scene: a name, a tag, a layer, an active flag, a Transform and components.
// Objects are owned by their World (the running scene, or the store of templates).
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/message.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class World;

class GameObject final : public Object {
 public:
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() const { return *transform_; }
  World& world() const { return *world_; }
  bool IsTemplate() const;
  // The object and its children survive scene loads (only meaningful on a root).
  bool SurvivesLoads() const { return survivesLoads_; }

  template <class T>
  T* AddComponent() {
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  // Adds a component by its registered type name; null (with a log line) if unknown.
  Component* AddComponent(std::string_view typeName);

  template <class T>
  T* GetComponent() const {
    if constexpr (std::is_same_v<T, Transform>) {
      return transform_;
    } else if constexpr (std::is_final_v<T> && requires { T::StaticTypeKey(); }) {
      // A final type is only ever the exact type: comparing type keys skips the walk of the
      // class hierarchy a dynamic_cast makes (the UI asks this for every widget each frame).
      const void* key = T::StaticTypeKey();
      for (const auto& c : components_)
        if (c->TypeKey() == key && !c->destroying_) return static_cast<T*>(c.get());
      return nullptr;
    } else {
      for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
      return nullptr;
    }
  }
  Component* GetComponent(std::string_view typeName) const;
  // Calls fn(T*) for each live component of type T in order (the Transform first, when it is
  // one), without building a list: for code that runs every frame.
  template <class T, class Fn>
  void ForEachComponent(Fn&& fn) const {
    if constexpr (std::is_base_of_v<T, Transform>) fn(static_cast<T*>(transform_));
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_ && c.get() != transform_) fn(t);
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
    return out;
  }
  // Depth first from this object; inactive objects are skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->Children())
      if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->Parent())
      if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  // All components, the Transform first.
  std::vector<Component*> AllComponents() const;

  // Calls the operation on every component of this object that declares it. With
  // requireReceiver, a call nobody receives logs one line.
  void SendMessage(std::string_view method, const MessageArg& arg = {},
                   bool requireReceiver = false) const;
  // The same on this object and all its descendants.
  void BroadcastMessage(std::string_view method, const MessageArg& arg = {}) const;

  // Active objects of the running scene: by name or by path of names ("Canvas/Top/Button").
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

 private:
  GameObject() = default;
  void Attach(std::unique_ptr<Component> component);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto* c : GetComponents<T>())
      out.push_back(c);
    for (Transform* child : transform_->Children())
      child->gameObject().CollectInChildren(out, includeInactive);
  }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool survivesLoads_ = false;
  bool destroying_ = false;
  World* world_ = nullptr;
  Transform* transform_ = nullptr;
  std::unique_ptr<Transform> ownedTransform_;
  std::vector<std::unique_ptr<Component>> components_;

  friend class World;
  friend class Component;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
