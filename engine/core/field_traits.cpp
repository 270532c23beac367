/*
 * Turns JSON into floats, colours and object references, and saves, loads or copies a described
 * object through its list of slots. The field traits call the value helpers, while the slot
 * functions call back into the traits through each slot's ops, so nested records recurse. Readers
 * answer false when the JSON does not fit.
 */
#include "engine/core/field_traits.h"

#include <cctype>
#include <cstdlib>

#include "engine/core/log.h"

namespace engine {

// Climbs the parents and prepends each name, so COM under Car gives "Car/COM", or
// "template:Car/COM" when the object is a template.
std::string ObjectPathOf(const GameObject* object) {
  if (!object) return {};
  std::string path = object->Name();
  for (const Transform* t = object->transform().Parent(); t; t = t->Parent())
    path = t->gameObject().Name() + "/" + path;
  return object->IsTemplate() ? "template:" + path : path;
}

namespace detail {

bool ReadFloats(const Json& j, float* out, int count) {
  if (j.is_number() && count > 0) {
    // A single number fills every component (a uniform scale, for instance).
    for (int i = 0; i < count; ++i)
      out[i] = j.get<float>();
    return true;
  }
  if (j.is_object()) {
    // Keys that are missing or not numbers read as 0: {"y": 2} with count 3 gives 0, 2, 0. Only
    // four names exist, so count must not exceed 4.
    static const char* keys[] = {"x", "y", "z", "w"};
    for (int i = 0; i < count; ++i) {
      auto it = j.find(keys[i]);
      out[i] = it != j.end() && it->is_number() ? it->get<float>() : 0.0f;
    }
    return true;
  }
  if (!j.is_array() || static_cast<int>(j.size()) != count) return false;
  for (int i = 0; i < count; ++i) {
    if (!j[static_cast<std::size_t>(i)].is_number()) return false;
    out[i] = j[static_cast<std::size_t>(i)].get<float>();
  }
  return true;
}

Json WriteFloats(const float* in, int count) {
  Json a = Json::array();
  for (int i = 0; i < count; ++i)
    a.push_back(in[i]);
  return a;
}

bool ReadColor(const Json& j, Color& c) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    // strtol would accept a sign or a leading space and stop early at a bad digit, so the
    // characters are checked first.
    for (std::size_t i = 1; i < s.size(); ++i)
      if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    auto byte = [&](std::size_t at) {
      return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
    };
    c = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
    return true;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    float f[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) return false;
      f[i] = j[i].get<float>();
    }
    c = {f[0], f[1], f[2], f[3]};
    return true;
  }
  return false;
}

// ok separates a reference meant to be empty (null or "") from a path that failed to resolve,
// since both return nullptr. Without a context no path resolves.
GameObject* ResolveRefPath(const Json& j, const LoadContext* context, bool& ok) {
  ok = true;
  if (j.is_null()) return nullptr;
  if (!j.is_string()) {
    ok = false;
    return nullptr;
  }
  const std::string& path = j.get_ref<const std::string&>();
  if (path.empty()) return nullptr;
  GameObject* go = context ? context->ResolveObject(path) : nullptr;
  if (!go) ok = false;
  return go;
}

Json SlotsToJson(const std::vector<FieldSlot>& slots) {
  Json out = Json::object();
  for (const auto& s : slots)
    out[s.name] = s.ops->toJson(s.value);
  return out;
}

// A bad entry makes the result false, but later keys are still applied. Fields that j does not
// name keep their current values.
bool SlotsFromJson(const std::vector<FieldSlot>& slots, const Json& j, const LoadContext* c,
                   const char* owner) {
  if (!j.is_object()) return false;
  bool ok = true;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const FieldSlot* slot = nullptr;
    for (const auto& s : slots)
      if (it.key() == s.name) slot = &s;
    if (!slot) {
      Log::Warning(std::string("Unknown field ") + it.key() + " in " + owner);
      ok = false;
      continue;
    }
    if (!slot->ops->fromJson(slot->value, it.value(), c)) {
      Log::Warning(std::string("Bad value for ") + owner + "." + it.key() + ": " +
                   it.value().dump());
      ok = false;
    }
  }
  return ok;
}

void CopySlots(const std::vector<FieldSlot>& dst, const std::vector<FieldSlot>& src,
               const CopyContext* c) {
  // Same type, same Describe: the slots line up one to one.
  std::size_t n = std::min(dst.size(), src.size());
  // OpsFor gives one table per type, so equal ops pointers mean both void pointers address the
  // same type.
  for (std::size_t i = 0; i < n; ++i)
    if (dst[i].ops == src[i].ops) dst[i].ops->copy(dst[i].value, src[i].value, c);
}

}  // namespace detail
}  // namespace engine
