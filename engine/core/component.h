#pragma once
// Base of every behaviour attached to a GameObject. The world calls, per component:
// Awake (once, when its object is first active) -> OnEnable -> Start (before its first step or
// frame) -> FixedUpdate per physics step -> Update, then LateUpdate, per frame -> OnDisable ->
// OnDestroy. A disabled component, or one on an inactive object, gets no per-step or per-frame
// calls. Contacts arrive after the physics step that found them.
//
// A component type declares itself with RC_COMPONENT(Type) in its class body and
// RC_REGISTER_COMPONENT(Type) in its .cpp, so data files can name it.
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/message.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Coroutine;
struct Collision;
class Collider;

// Identifies a running routine so it can be stopped; 0 is none.
struct CoroutineHandle {
  unsigned long long id = 0;
  explicit operator bool() const { return id != 0; }
};

class Component : public Object {
 public:
  ~Component() override;

  virtual const char* TypeName() const = 0;
  // One address per type that declares itself with RC_COMPONENT (the same in every file), so
  // finding a component of an exact type is a comparison of two pointers.
  virtual const void* TypeKey() const { return nullptr; }

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& Name() const;
  bool CompareTag(std::string_view tag) const;

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Named timed calls of this component's own operations (declared with Fields::Method).
  // Delays are game seconds: a time scale of 0 holds them. Repeats keep their overshoot.
  void Invoke(const std::string& method, float delay);
  void InvokeRepeating(const std::string& method, float delay, float rate);
  void CancelInvoke();
  void CancelInvoke(const std::string& method);
  bool IsInvoking() const;
  bool IsInvoking(const std::string& method) const;

  // Runs the routine at once up to its first wait. Routines stop with their component: when it
  // is destroyed or its object is deactivated they are destroyed without being resumed.
  CoroutineHandle StartCoroutine(Coroutine routine);
  // Starts an operation declared with Fields::Method that returns a Coroutine.
  // Starts the routine a registered operation returns; its handle stops it (empty when there is
  // no such operation or it started nothing).
  CoroutineHandle StartCoroutine(const std::string& method);
  void StopCoroutine(CoroutineHandle handle);
  void StopAllCoroutines();

  // Calls one of this component's operations by name; false when it has none of that name.
  bool CallMethod(std::string_view method, const MessageArg& arg = {});
  bool HasMethod(std::string_view method);
  // Every component of this object that has the operation receives it.
  void SendMessage(std::string_view method, const MessageArg& arg = {}) const;

  virtual void Describe(Fields&) {}

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The empty defaults note that the type has no handler of its own, so the world stops calling
  // them: most components of a scene (meshes, colliders, widgets) never update, and a call per
  // component per phase per frame adds up over thousands.
  virtual void FixedUpdate() { noFixedUpdate_ = true; }
  virtual void Update() { noUpdate_ = true; }
  virtual void LateUpdate() { noLateUpdate_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 public:
  // Contact and visibility notifications, delivered by the physics and render modules.
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationQuit() {}

  // Lifecycle state, for the world and for tests.
  bool HasAwoken() const { return awoken_; }
  bool HasStarted() const { return started_; }
  bool IsBeingDestroyed() const { return destroying_; }

 private:
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enableNotified_ = false;  // OnEnable sent and OnDisable not yet
  bool destroying_ = false;
  CoroutineHandle lastStarted_;  // the routine the latest StartCoroutine call started
  bool noFixedUpdate_ = false, noUpdate_ = false, noLateUpdate_ = false;

  friend class World;
  friend class GameObject;
  friend class Fields;
};

namespace detail {
CoroutineHandle StartRoutineFor(Component* owner, Coroutine&& routine);
}

}  // namespace engine

#define RC_COMPONENT(Type)                        \
 public:                                          \
  static constexpr const char* StaticTypeName() { \
    return #Type;                                 \
  }                                               \
  const char* TypeName() const override {         \
    return #Type;                                 \
  }                                               \
  static const void* StaticTypeKey() {            \
    static const char key = 0;                    \
    return &key;                                  \
  }                                               \
  const void* TypeKey() const override {          \
    return StaticTypeKey();                       \
  }

#define RC_REGISTER_COMPONENT(Type)                                                                \
  static const bool rc_registered_##Type [[maybe_unused]] = ::engine::ComponentRegistry::Register( \
      #Type, [] { return std::unique_ptr<::engine::Component>(std::make_unique<Type>()); })
