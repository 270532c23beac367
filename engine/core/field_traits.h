/*
 * Converts field values to and from JSON and copies them, with a FieldTraits specialisation chosen
 * at compile time by the field's type. OpsFor wraps its three functions in a table of plain
 * function pointers, so code that holds only a void pointer and that table can still save, load or
 * copy the value. Records, and lists of anything but bool, recurse into the traits of what they
 * hold and pass the load or copy context on, so nested references resolve too.
 */
#pragma once
// Field types that components may declare: numbers, text, vectors, colours, enumerations,
// lists, plain records with their own Describe, references to objects and components, and
// events (callbacks bound by name in data files).
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {

namespace detail {
bool ReadFloats(const Json& j, float* out, int count);
Json WriteFloats(const float* in, int count);
bool ReadColor(const Json& j, Color& out);
// A reference field resolved from a path; T is GameObject, Transform or a component type.
GameObject* ResolveRefPath(const Json& j, const LoadContext* context, bool& ok);
}  // namespace detail

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
  static Json ToJson(const T& v) { return v; }
  static bool FromJson(T& v, const Json& j, const LoadContext*) {
    if constexpr (std::is_same_v<T, bool>) {
      if (j.is_boolean()) return v = j.get<bool>(), true;
      if (j.is_number()) return v = j.get<double>() != 0.0, true;
      return false;
    } else {
      if (j.is_number()) {
        const double d = j.get<double>();
        // A value the type cannot hold is refused (the caller logs it): converting it would be
        // undefined for integers and infinite for floats.
        constexpr double kLow = static_cast<double>(std::numeric_limits<T>::lowest());
        // For integers the first value past the top, exact as a double (2^31 for int).
        constexpr double kHigh =
            std::is_integral_v<T> ? static_cast<double>(std::numeric_limits<T>::max() / 2 + 1) * 2.0
                                  : static_cast<double>(std::numeric_limits<T>::max());
        // Written as a negated test so that NaN, which fails these comparisons, is refused too.
        // For unsigned char kHigh is (255 / 2 + 1) * 2 = 256, so 255.9 passes and truncates to 255
        // while 256 is refused.
        if (!(d >= kLow && (std::is_integral_v<T> ? d < kHigh : d <= kHigh))) return false;
        return v = static_cast<T>(d), true;
      }
      if (j.is_boolean()) return v = static_cast<T>(j.get<bool>() ? 1 : 0), true;
      return false;
    }
  }
  static void Copy(T& d, const T& s, const CopyContext*) { d = s; }
};

template <>
struct FieldTraits<std::string> {
  static Json ToJson(const std::string& v) { return v; }
  static bool FromJson(std::string& v, const Json& j, const LoadContext*) {
    if (!j.is_string()) return false;
    v = j.get<std::string>();
    return true;
  }
  static void Copy(std::string& d, const std::string& s, const CopyContext*) { d = s; }
};

// V must keep its N floats next to each other from v[0] on, because the helpers walk them through
// a plain pointer.
template <int N>
struct FloatVectorTraits {
  template <class V>
  static Json ToJson(const V& v) {
    return detail::WriteFloats(&v[0], N);
  }
  template <class V>
  static bool FromJson(V& v, const Json& j, const LoadContext*) {
    return detail::ReadFloats(j, &v[0], N);
  }
  template <class V>
  static void Copy(V& d, const V& s, const CopyContext*) {
    d = s;
  }
};
template <>
struct FieldTraits<Vector2> : FloatVectorTraits<2> {};
template <>
struct FieldTraits<Vector3> : FloatVectorTraits<3> {};
template <>
struct FieldTraits<Vector4> : FloatVectorTraits<4> {};

// Rotations are written as Euler degrees [x, y, z]; [x, y, z, w] is read as a quaternion.
template <>
struct FieldTraits<Quaternion> {
  static Json ToJson(const Quaternion& q) {
    Vector3 e = Quat::ToEuler(q);
    return detail::WriteFloats(&e[0], 3);
  }
  static bool FromJson(Quaternion& q, const Json& j, const LoadContext*) {
    float f[4];
    // Only a four-element array is a quaternion. ReadFloats would also fill four floats from a
    // number or an object, so without the array test {"y": 90} would be taken as a quaternion
    // instead of 90 degrees about y.
    if (j.is_array() && j.size() == 4 && detail::ReadFloats(j, f, 4)) {
      // The constructor takes w first, while the file puts it last. Normalising turns a
      // hand-written [0, 0, 0, 2] into the unit rotation.
      q = Quat::Normalize(Quaternion(f[3], f[0], f[1], f[2]));
      return true;
    }
    if (!detail::ReadFloats(j, f, 3)) return false;
    q = Quat::Euler(f[0], f[1], f[2]);
    return true;
  }
  static void Copy(Quaternion& d, const Quaternion& s, const CopyContext*) { d = s; }
};

// Colours are [r, g, b], [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldTraits<Color> {
  static Json ToJson(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
  static bool FromJson(Color& c, const Json& j, const LoadContext*) {
    return detail::ReadColor(j, c);
  }
  static void Copy(Color& d, const Color& s, const CopyContext*) { d = s; }
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  EnumNamesOf(e);
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static Json ToJson(const E& v) {
    if constexpr (NamedEnum<E>) {
      auto names = EnumNamesOf(E{});
      // A negative value becomes a huge index here, so it fails the range test and is written as a
      // number.
      auto i = static_cast<std::size_t>(v);
      if (i < names.size()) return names[i];
    }
    return static_cast<long long>(v);
  }
  static bool FromJson(E& v, const Json& j, const LoadContext*) {
    if (j.is_number_integer()) return v = static_cast<E>(j.get<long long>()), true;
    if constexpr (NamedEnum<E>) {
      if (j.is_string()) {
        auto names = EnumNamesOf(E{});
        // The position in the list is the value, and the match is exact, including case.
        for (std::size_t i = 0; i < names.size(); ++i)
          if (j.get<std::string>() == names[i]) return v = static_cast<E>(i), true;
      }
    }
    return false;
  }
  static void Copy(E& d, const E& s, const CopyContext*) { d = s; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static Json ToJson(const std::vector<T>& v) {
    Json out = Json::array();
    for (const auto& e : v)
      out.push_back(FieldTraits<T>::ToJson(e));
    return out;
  }
  static bool FromJson(std::vector<T>& v, const Json& j, const LoadContext* c) {
    if (!j.is_array()) return false;
    // Starts from fresh elements, so nothing of the old list shows through where an entry fails or
    // a record omits a field.
    std::vector<T> result(j.size());
    bool ok = true;
    // FromJson stands before ok so that && cannot skip it: [1, "x", 3] for a list of int stores 1,
    // 0, 3 and returns false.
    for (std::size_t i = 0; i < j.size(); ++i)
      ok = FieldTraits<T>::FromJson(result[i], j[i], c) && ok;
    v = std::move(result);
    return ok;
  }
  static void Copy(std::vector<T>& d, const std::vector<T>& s, const CopyContext* c) {
    // Elements are copied one by one rather than by assigning the list, so that references in them
    // are remapped through c.
    d.resize(s.size());
    for (std::size_t i = 0; i < s.size(); ++i)
      FieldTraits<T>::Copy(d[i], s[i], c);
  }
};

// std::vector<bool> has no element references; keep it simple with a dedicated path.
template <>
struct FieldTraits<std::vector<bool>> {
  static Json ToJson(const std::vector<bool>& v) { return Json(v); }
  static bool FromJson(std::vector<bool>& v, const Json& j, const LoadContext*) {
    if (!j.is_array()) return false;
    v.clear();
    // Entries that are neither boolean nor number count as false without failing the read: [true,
    // 2, "x"] gives true, true, false.
    for (const auto& e : j)
      v.push_back(e.is_boolean() ? e.get<bool>() : (e.is_number() && e.get<double>() != 0));
    return true;
  }
  static void Copy(std::vector<bool>& d, const std::vector<bool>& s, const CopyContext*) { d = s; }
};

template <class T>
struct FieldTraits<Ref<T>> {
  // Only the object's path is written, even for a component; on reading, T decides what to fetch
  // from that object.
  static Json ToJson(const Ref<T>& r) {
    T* t = r.Get();
    if (!t) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>)
      return ObjectPathOf(t);
    else
      return ObjectPathOf(&t->gameObject());
  }
  static bool FromJson(Ref<T>& r, const Json& j, const LoadContext* c) {
    bool ok = true;
    GameObject* go = detail::ResolveRefPath(j, c, ok);
    // The reference is cleared either way, but ok stays true for a deliberate null and is false
    // for a path that did not resolve.
    if (!go) {
      r.Reset();
      return ok;
    }
    if constexpr (std::is_same_v<T, GameObject>)
      r.Reset(go);
    else if constexpr (std::is_same_v<T, Transform>)
      r.Reset(&go->transform());
    else {
      T* comp = go->template GetComponent<T>();
      r.Reset(comp);
      if (!comp) return false;
    }
    return true;
  }
  static void Copy(Ref<T>& d, const Ref<T>& s, const CopyContext* c) {
    T* t = s.Get();
    // Without a context there is no copied tree to map into, so the copy points at the same
    // target.
    if (!t || !c) {
      d.Reset(t);
      return;
    }
    if constexpr (std::is_same_v<T, GameObject>)
      d.Reset(c->MapObject(t));
    else if constexpr (std::is_same_v<T, Transform>)
      d.Reset(&c->MapObject(&t->gameObject())->transform());
    else
      d.Reset(static_cast<T*>(c->MapComponent(t)));
  }
};

// Plain records (waypoints, cinematic pieces) that declare their own fields.
template <class T>
concept DescribedRecord = !std::is_base_of_v<Component, T> && requires(T t, Fields& f) {
  t.Describe(f);
};

namespace detail {
// One declared field. Name and value are borrowed, so a slot is usable only while the described
// object stays alive and in place.
struct FieldSlot {
  const char* name;
  void* value;
  const FieldOps* ops;
};
// Collects the fields of a described object in declaration order.
class FieldCollector final : public Fields {
 public:
  std::vector<FieldSlot> slots;
  // wantsMethods_ and wantsProperties_ keep their default of false, so Method and Property return
  // early and only fields are collected.
  void OnField(const char* name, void* value, const FieldOps& ops) override {
    slots.push_back({name, value, &ops});
  }
};
Json SlotsToJson(const std::vector<FieldSlot>& slots);
bool SlotsFromJson(const std::vector<FieldSlot>& slots, const Json& j, const LoadContext* c,
                   const char* owner);
void CopySlots(const std::vector<FieldSlot>& dst, const std::vector<FieldSlot>& src,
               const CopyContext* c);
}  // namespace detail

template <DescribedRecord T>
struct FieldTraits<T> {
  static std::vector<detail::FieldSlot> Slots(T& t) {
    detail::FieldCollector c;
    t.Describe(c);
    return std::move(c.slots);
  }
  // Describe is not required to be const, so const is cast away; the slots are only read here.
  static Json ToJson(const T& v) { return detail::SlotsToJson(Slots(const_cast<T&>(v))); }
  static bool FromJson(T& v, const Json& j, const LoadContext* c) {
    return detail::SlotsFromJson(Slots(v), j, c, "record");
  }
  static void Copy(T& d, const T& s, const CopyContext* c) {
    detail::CopySlots(Slots(d), Slots(const_cast<T&>(s)), c);
  }
};

// Builds the type-erased table once per T. Its address identifies the type, which CopySlots relies
// on, and the lambdas capture nothing so that they convert to function pointers. The void pointers
// must address a T, since the casts are not checked.
template <class T>
const FieldOps& OpsFor() {
  static const FieldOps ops{
      typeid(T).name(),
      [](const void* v) -> Json { return FieldTraits<T>::ToJson(*static_cast<const T*>(v)); },
      [](void* v, const Json& j, const LoadContext* c) {
        return FieldTraits<T>::FromJson(*static_cast<T*>(v), j, c);
      },
      [](void* d, const void* s, const CopyContext* c) {
        FieldTraits<T>::Copy(*static_cast<T*>(d), *static_cast<const T*>(s), c);
      }};
  return ops;
}

}  // namespace engine
