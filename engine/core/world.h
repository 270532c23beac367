#pragma once
// Owns a tree of objects and runs their lifecycle. The engine has two: the running scene, and
// the store of templates (loaded from data files, never updated, copied by Instantiate).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/coroutine_scheduler.h"
#include "engine/core/game_object.h"
#include "engine/core/timer_queue.h"

namespace engine {

class World {
 public:
  explicit World(bool isTemplateStore = false);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  bool IsTemplateStore() const { return isTemplateStore_; }

  // A new active object at the root (or under parent), with only a Transform.
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);

  // Deep copy of an object tree (a template or a live object) into this world: fields are
  // copied, references inside the tree point into the copy, references outside are kept.
  // The copy's root is named "<name>(Clone)". Awake and OnEnable run once the whole copy exists.
  GameObject* Instantiate(const GameObject& original, const Vector3& position,
                          const Quaternion& rotation, Transform* parent = nullptr);
  GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);

  // Takes effect at the end of the frame (after delay game seconds, if given).
  void Destroy(Object* target, float delay = 0);
  void DestroyImmediate(Object* target);
  // Destroys every object that does not survive loads.
  void Clear(bool keepSurvivors);

  const std::vector<GameObject*>& Roots() const { return roots_; }
  std::size_t ObjectCount() const { return objects_.size(); }
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }

  GameObject* FindActive(std::string_view nameOrPath) const;
  // Any object by path of names from a root, active or not.
  GameObject* FindByPath(std::string_view path) const;
  std::vector<GameObject*> FindWithTag(std::string_view tag, bool includeInactive) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& o : objects_) {
      if (o->destroying_ || (!includeInactive && !o->activeInHierarchy_)) continue;
      if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
      if (o->destroying_ || (!includeInactive && !o->activeInHierarchy_)) continue;
      for (auto* t : o->GetComponents<T>())
        out.push_back(t);
    }
    return out;
  }
  Component* FindComponentByTypeName(std::string_view typeName, bool includeInactive = true) const;

  void MarkSurvivesLoads(GameObject* object);

  // Holds Awake/OnEnable while a tree is being built from a file or a copy; Resume runs them
  // for everything created meanwhile, in creation order.
  void SuspendAwake();
  void ResumeAwake();

  // The phases of a frame, called by the engine in order.
  void RunPendingStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void RunEndOfFrame();
  void RunAfterFixedStep();
  void FlushDestroys();

  TimerQueue& Timers() { return timers_; }
  CoroutineScheduler& Routines() { return routines_; }

  // Internal: called by GameObject and Component.
  void OnComponentAttached(Component* component);
  void OnActiveChanged(GameObject* object);
  void OnEnabledChanged(Component* component);
  void OnParentChanged(GameObject* object, Transform* oldParent);

 private:
  friend class GameObject;
  void PropagateActive(GameObject* object, bool parentActive);
  void Awaken(Component* c);
  void NotifyEnable(Component* c);
  void NotifyDisable(Component* c);
  void DestroyObjectNow(GameObject* object);
  void NotifyDestroyTree(GameObject* object, std::vector<GameObject*>& tree);
  void ReleaseTree(GameObject* root, const std::vector<GameObject*>& tree);
  void DestroyComponentNow(Component* component);
  template <class Fn>
  void Dispatch(Component* c, const char* phase, Fn&& fn);

  bool isTemplateStore_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  std::vector<Component*> components_;  // update order; null slots are compacted later
  std::vector<Component*> pendingStart_;
  std::vector<GameObject*> awakeBacklog_;
  int awakeSuspended_ = 0;
  bool hasNullSlots_ = false;

  struct PendingDestroy {
    Object* target;
    std::weak_ptr<void> life;
    double at;  // game time
  };
  std::vector<PendingDestroy> destroyQueue_;

  TimerQueue timers_;
  CoroutineScheduler routines_;
};

}  // namespace engine
