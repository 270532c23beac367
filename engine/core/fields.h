#pragma once
// Each component declares its data fields once, in a Describe(Fields&) member that names every
// field (the member's initialiser is its default) and every operation callable by name:
//
//   void Describe(Fields& f) override {
//     f.Field("throttle", throttle);
//     f.Field("COM", COM);                      // Ref<Transform>: a path in data files
//     f.Method("StartEngine", &CarController::StartEngine);
//   }
//
// That one declaration serves loading from data files, copying in Instantiate (with references
// inside a copied tree remapped), reading and writing a field by path, and calls by name.
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/message.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace engine {

class GameObject;
class Component;
class Transform;
class Fields;
class Coroutine;
struct CoroutineHandle;
namespace detail {
CoroutineHandle StartRoutineFor(Component* owner, Coroutine&& routine);
}
template <class C, class R>
void StartRoutineByName(C* self, R&& routine) {
  detail::StartRoutineFor(self, std::move(routine));
}

using Json = nlohmann::json;

// Resolves object paths while a data file is loaded ("Car/COM", "template:car").
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  virtual GameObject* ResolveObject(std::string_view path) const = 0;
};

// Maps objects of an original tree to their copies while Instantiate copies fields.
class CopyContext {
 public:
  virtual ~CopyContext() = default;
  virtual GameObject* MapObject(GameObject* original) const = 0;
  virtual Component* MapComponent(Component* original) const = 0;
};

// Path of an object from its root, names joined by '/'; templates are "template:<name>/...".
std::string ObjectPathOf(const GameObject* object);

// Type-erased operations on one field type.
struct FieldOps {
  const char* kind;
  Json (*toJson)(const void* value);
  // False (after one log line by the caller) when the JSON does not fit the type.
  bool (*fromJson)(void* value, const Json& json, const LoadContext* context);
  void (*copy)(void* dst, const void* src, const CopyContext* context);
};

// Customisation point: FieldTraits<T> with static ToJson, FromJson, Copy. Enumerations may name
// their values with RC_ENUM_NAMES so data files can spell them.
template <class T, class Enable = void>
struct FieldTraits;

template <class T>
const FieldOps& OpsFor();

class Fields {
 public:
  virtual ~Fields() = default;

  template <class T>
  void Field(const char* name, T& value) {
    OnField(name, &value, OpsFor<T>());
  }

  // A value computed on read and applied on write, for reads and writes by path only (not
  // loaded from files nor copied): the world position of a transform, for instance.
  template <class T, class Get, class Set>
  void Property(const char* name, Get get, Set set) {
    if (!wantsProperties_) return;
    OnProperty(
        name, [get]() -> Json { return FieldTraits<T>::ToJson(get()); },
        [set](const Json& j) {
          T v{};
          if (!FieldTraits<T>::FromJson(v, j, nullptr)) return false;
          set(v);
          return true;
        });
  }

  template <class C, class R, class... A>
  void Method(const char* name, R (C::*fn)(A...)) {
    static_assert(sizeof...(A) <= 1, "operations callable by name take at most one argument");
    if (!wantsMethods_) return;
    methodArity_ = static_cast<int>(sizeof...(A));
    C* self = static_cast<C*>(target_);
    if constexpr (std::is_same_v<R, Coroutine>) {
      static_assert(sizeof...(A) == 0, "routines started by name take no argument");
      OnMethod(name, [self, fn](const MessageArg&) { StartRoutineByName(self, (self->*fn)()); });
    } else if constexpr (sizeof...(A) == 0)
      OnMethod(name, [self, fn](const MessageArg&) { (self->*fn)(); });
    else
      OnMethod(name,
               [self, fn](const MessageArg& arg) { (self->*fn)(detail::ConvertArg<A...>(arg)); });
  }

  Component* Target() const { return target_; }

 protected:
  virtual void OnField(const char* name, void* value, const FieldOps& ops) = 0;
  virtual void OnMethod(const char*, MessageFn) {}
  virtual void OnProperty(const char*, std::function<Json()>, std::function<bool(const Json&)>) {}

  Component* target_ = nullptr;
  bool wantsMethods_ = false;
  bool wantsProperties_ = false;
  // The number of arguments (0 or 1) of the operation being passed to OnMethod.
  int methodArity_ = 0;

  friend class Component;
};

// Runs a component's or record's Describe with a visitor.
template <class T>
void DescribeInto(T& described, Fields& fields);

// Names for enumeration values 0..n-1, so files and scenarios may spell them.
#define RC_ENUM_NAMES(Enum, ...)                          \
  inline std::span<const char* const> EnumNamesOf(Enum) { \
    static const char* const names[] = {__VA_ARGS__};     \
    return names;                                         \
  }

}  // namespace engine
