/*
 * Reads, writes and calls game state by a text path such as "World/Tank/Body.offset.x". Reads and
 * writes try a few built-in names, then the registered statics, and last an object and component
 * in the running scene; the overload taking a root object starts from that object instead. Values
 * travel as JSON: a field is found by name through Describe and converted by its FieldOps, and a
 * part inside it is reached by Navigate. Failure shows in the return value, with a reason in error
 * where one is given.
 */
#include "engine/core/field_path.h"

#include <cstdlib>
#include <map>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Neither pointer is owned; both must stay valid as long as the registry is used.
struct StaticSlot {
  void* value;
  const FieldOps* ops;
};
std::map<std::string, StaticSlot, std::less<>>& Statics() {
  // Built on first use, so registrations made while other globals are being initialised find a
  // constructed map.
  static std::map<std::string, StaticSlot, std::less<>> statics;
  return statics;
}

// Fields and properties of one component, by name.
class SlotFinder final : public Fields {
 public:
  explicit SlotFinder(std::string_view name) : name_(name) { wantsProperties_ = true; }
  void* value = nullptr;
  const FieldOps* ops = nullptr;
  std::function<Json()> get;
  std::function<bool(const Json&)> set;

 protected:
  void OnField(const char* name, void* v, const FieldOps& o) override {
    // The first match is kept. value and ops are set together, so a non-null value implies a
    // usable ops.
    if (!value && name_ == name) value = v, ops = &o;
  }
  void OnProperty(const char* name, std::function<Json()> g,
                  std::function<bool(const Json&)> s) override {
    if (!get && name_ == name) get = std::move(g), set = std::move(s);
  }

 private:
  std::string_view name_;
};

// Splits "field.sub.parts" into the field name and the rest.
std::pair<std::string_view, std::string_view> SplitFirst(std::string_view s, char sep) {
  std::size_t at = s.find(sep);
  // "a.b.c" gives "a" and "b.c"; without a separator the rest is empty, so "a" and "a." come out
  // alike.
  if (at == std::string_view::npos) return {s, {}};
  return {s.substr(0, at), s.substr(at + 1)};
}

// Returns a pointer into j, so a write through it changes j, and it is valid while j lives
// unchanged. An empty sub gives j itself.
Json* Navigate(Json& j, std::string_view sub, std::string* error) {
  Json* cur = &j;
  while (!sub.empty()) {
    auto [part, rest] = SplitFirst(sub, '.');
    sub = rest;
    if (part.empty()) continue;
    static const std::string_view axes[] = {"x", "y", "z", "w"};
    int axis = -1;
    // Both letter sets name an index: "z" and "b" give 2, "w" and "a" give 3.
    for (int i = 0; i < 4; ++i)
      if (part == axes[i] ||
          part == std::string_view("rgba").substr(static_cast<std::size_t>(i), 1))
        axis = i;
    // Axis letters and digits count as indices on arrays; in an object "x" is looked up as a key.
    if (cur->is_array() &&
        (axis >= 0 || (!part.empty() && std::isdigit(static_cast<unsigned char>(part[0]))))) {
      std::size_t index = axis >= 0 ? static_cast<std::size_t>(axis)
                                    : std::strtoul(std::string(part).c_str(), nullptr, 10);
      if (index >= cur->size()) {
        if (error) *error = "index " + std::string(part) + " out of range";
        return nullptr;
      }
      cur = &(*cur)[index];
    } else if (cur->is_object() && cur->contains(std::string(part))) {
      cur = &(*cur)[std::string(part)];
    } else {
      if (error) *error = "no part " + std::string(part);
      return nullptr;
    }
  }
  return cur;
}

Component* ComponentOn(GameObject& go, std::string_view type, std::string* error) {
  Component* c = go.GetComponent(type);
  if (!c && error) *error = "no component " + std::string(type) + " on " + ObjectPathOf(&go);
  return c;
}

// Object state read as if it were a component named GameObject.
std::optional<Json> ReadObjectState(GameObject& go, std::string_view field, std::string* error) {
  if (field == "activeSelf") return Json(go.ActiveSelf());
  if (field == "activeInHierarchy") return Json(go.ActiveInHierarchy());
  if (field == "name") return Json(go.Name());
  if (field == "tag") return Json(go.Tag());
  if (field == "layer") return Json(go.Layer());
  if (error) *error = "no object state " + std::string(field);
  return std::nullopt;
}

bool WriteObjectState(GameObject& go, std::string_view field, const Json& v, std::string* error) {
  // The comma lets a setter run and true be returned in one statement. A known name with a value
  // of the wrong type falls through to the same error as an unknown one, as does
  // activeInHierarchy, which can be read but has no branch here.
  if (field == "activeSelf" && v.is_boolean()) return go.SetActive(v.get<bool>()), true;
  if (field == "name" && v.is_string()) return go.SetName(v.get<std::string>()), true;
  if (field == "tag" && v.is_string()) return go.SetTag(v.get<std::string>()), true;
  if (field == "layer" && v.is_number_integer()) return go.SetLayer(v.get<int>()), true;
  if (error) *error = "cannot write object state " + std::string(field);
  return false;
}

std::optional<Json> ReadComponentField(Component& c, std::string_view fieldPath,
                                       std::string* error) {
  auto [field, sub] = SplitFirst(fieldPath, '.');
  Json value;
  // Handled before Describe, so "enabled" means the component's switch even if a field has that
  // name.
  if (field == "enabled") {
    value = c.IsEnabled();
  } else {
    SlotFinder finder(field);
    c.Describe(finder);
    if (finder.value)
      value = finder.ops->toJson(finder.value);
    else if (finder.get)
      value = finder.get();
    else {
      if (error) *error = "no field " + std::string(field) + " in " + c.TypeName();
      return std::nullopt;
    }
  }
  // Works on a converted copy, so the part is returned by value before that copy goes out of
  // scope.
  Json* part = Navigate(value, sub, error);
  if (!part) return std::nullopt;
  return *part;
}

bool WriteComponentField(Component& c, std::string_view fieldPath, const Json& v,
                         const LoadContext* context, std::string* error) {
  auto [field, sub] = SplitFirst(fieldPath, '.');
  if (field == "enabled") {
    if (!v.is_boolean()) {
      if (error) *error = "enabled takes true or false";
      return false;
    }
    c.SetEnabled(v.get<bool>());
    return true;
  }
  SlotFinder finder(field);
  c.Describe(finder);
  if (!finder.value && !finder.get) {
    if (error) *error = "no field " + std::string(field) + " in " + c.TypeName();
    return false;
  }
  Json whole = v;
  // A part cannot be assigned alone, so the whole field is converted, edited and stored back:
  // writing 5 to "offset.y" of [1, 2, 3] stores [1, 5, 3].
  if (!sub.empty()) {
    whole = finder.value ? finder.ops->toJson(finder.value) : finder.get();
    Json* part = Navigate(whole, sub, error);
    if (!part) return false;
    *part = v;
  }
  bool ok = finder.value ? finder.ops->fromJson(finder.value, whole, context) : finder.set(whole);
  if (!ok && error) *error = "value " + v.dump() + " does not fit " + std::string(field);
  return ok;
}

class SceneContext final : public LoadContext {
 public:
  GameObject* ResolveObject(std::string_view path) const override {
    // Nine characters of prefix are cut: "template:Tank/Hull" asks the template store for
    // "Tank/Hull".
    if (path.rfind("template:", 0) == 0) return Engine::Current().TemplateObject(path.substr(9));
    return Engine::Current().Scene().FindByPath(path);
  }
};

// After success either component is set or objectState is true; object is set in both cases. field
// is a view into the caller's path.
struct Target {
  GameObject* object = nullptr;
  Component* component = nullptr;
  std::string_view field;
  bool objectState = false;
};

// Resolves "ObjectPath/Type.field..." or "@Type.field..." in the running scene.
bool ResolveTarget(std::string_view path, Target& t, std::string* error) {
  std::string_view objectPath, rest;
  if (!path.empty() && path[0] == '@') {
    rest = path.substr(1);
  } else {
    // The component part starts after the last '/' seen before the first '.' that follows one.
    std::size_t slash = std::string_view::npos;
    // "World/Tank/Body.offset.x" splits at the second slash into "World/Tank" and "Body.offset.x".
    // A dot before the first slash does not stop the scan, so the first object's name may hold
    // one; slashes after the stopping dot belong to the field.
    for (std::size_t i = 0; i < path.size(); ++i) {
      if (path[i] == '/') slash = i;
      if (path[i] == '.' && slash != std::string_view::npos) break;
    }
    if (slash == std::string_view::npos) {
      if (error) *error = "path has no object part";
      return false;
    }
    objectPath = path.substr(0, slash);
    rest = path.substr(slash + 1);
  }
  auto [type, field] = SplitFirst(rest, '.');
  t.field = field;
  if (path[0] == '@') {
    Component* c = Engine::Current().Scene().FindComponentByTypeName(type, false);
    if (!c) c = Engine::Current().Scene().FindComponentByTypeName(type, true);
    if (!c) {
      if (error) *error = "no live component " + std::string(type);
      return false;
    }
    t.component = c;
    t.object = &c->gameObject();
    return true;
  }
  t.object = Engine::Current().Scene().FindByPath(objectPath);
  if (!t.object) {
    if (error) *error = "no object " + std::string(objectPath);
    return false;
  }
  // component stays null here, so callers must look at objectState before using it.
  if (type == "GameObject") {
    t.objectState = true;
    return true;
  }
  t.component = ComponentOn(*t.object, type, error);
  return t.component != nullptr;
}

}  // namespace

namespace detail {
void RegisterStatic(std::string name, void* value, const FieldOps& ops) {
  Statics()[std::move(name)] = {value, &ops};
}
}  // namespace detail

std::optional<Json> ReadFieldPath(std::string_view path, std::string* error) {
  // Log queries come first because the searched text may itself hold dots and slashes, which the
  // later steps would split at.
  if (path.rfind("Log.contains:", 0) == 0) return Json(Log::Contains(path.substr(13)));
  if (path.rfind("Log.count:", 0) == 0) return Json(Log::Count(path.substr(10)));
  if (path.rfind("Time.", 0) == 0) {
    const TimeState& s = Engine::Current().TimeData();
    std::string_view f = path.substr(5);
    if (f == "time") return Json(s.time);
    if (f == "frameCount") return Json(s.frameCount);
    if (f == "timeScale") return Json(s.timeScale);
    if (f == "deltaTime") return Json(s.deltaTime);
    if (f == "realtime" || f == "realtimeSinceStartup") return Json(s.realtime);
    if (f == "unscaledTime") return Json(s.unscaledTime);
    if (f == "fixedTime") return Json(s.fixedTime);
    if (error) *error = "no clock " + std::string(f);
    return std::nullopt;
  }
  for (const auto& [name, slot] : Statics()) {
    if (path.rfind(name, 0) != 0) continue;
    std::string_view sub = path.substr(name.size());
    // The name must end at a dot or at the end of the path, so a static "Score.total" does not
    // match "Score.totals".
    if (!sub.empty() && sub[0] != '.') continue;
    Json value = slot.ops->toJson(slot.value);
    Json* part = Navigate(value, sub.empty() ? sub : sub.substr(1), error);
    if (!part) return std::nullopt;
    return *part;
  }
  Target t;
  if (!ResolveTarget(path, t, error)) return std::nullopt;
  if (t.objectState) return ReadObjectState(*t.object, t.field, error);
  return ReadComponentField(*t.component, t.field, error);
}

bool WriteFieldPath(std::string_view path, const Json& value, std::string* error) {
  // The one clock value handled for writing, and it goes through Time rather than the raw state.
  // Other clock names go on to the look-ups below.
  if (path == "Time.timeScale") {
    if (!value.is_number()) return false;
    Time::SetTimeScale(value.get<float>());
    return true;
  }
  for (const auto& [name, slot] : Statics()) {
    // Writing needs the exact name; a part such as ".x" after it, which reading accepts, is not
    // matched.
    if (path != name) continue;
    bool ok = slot.ops->fromJson(slot.value, value, nullptr);
    if (!ok && error) *error = "value does not fit " + name;
    return ok;
  }
  Target t;
  if (!ResolveTarget(path, t, error)) return false;
  if (t.objectState) return WriteObjectState(*t.object, t.field, value, error);
  SceneContext context;
  return WriteComponentField(*t.component, t.field, value, &context, error);
}

bool WriteFieldPath(GameObject& root, std::string_view path, const Json& value,
                    const LoadContext* context, std::string* error) {
  // The first dot ends this scan with or without a slash before it: "Hull/Gun.range" goes to child
  // "Hull", and "Gun.range" to the root itself.
  std::size_t slash = std::string_view::npos;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i] == '/') slash = i;
    if (path[i] == '.' && slash != std::string_view::npos) break;
    if (path[i] == '.' && slash == std::string_view::npos) break;
  }
  GameObject* go = &root;
  std::string_view rest = path;
  if (slash != std::string_view::npos) {
    Transform* t = root.transform().Find(path.substr(0, slash));
    if (!t) {
      if (error) *error = "no child " + std::string(path.substr(0, slash));
      return false;
    }
    go = &t->gameObject();
    rest = path.substr(slash + 1);
  }
  auto [type, field] = SplitFirst(rest, '.');
  if (type == "GameObject") return WriteObjectState(*go, field, value, error);
  Component* c = ComponentOn(*go, type, error);
  return c && WriteComponentField(*c, field, value, context, error);
}

bool CallFieldPath(std::string_view path, const MessageArg& arg, std::string* error) {
  Target t;
  // A path to object state resolves but has no component to call. The message from ResolveTarget
  // is kept if it set one.
  if (!ResolveTarget(path, t, error) || !t.component) {
    if (error && error->empty()) *error = "no component in " + std::string(path);
    return false;
  }
  // The rest after the type is taken whole as the operation: "@Menu.Open" calls "Open".
  if (!t.component->CallMethod(t.field, arg)) {
    if (error)
      *error = std::string(t.component->TypeName()) + " has no operation " + std::string(t.field);
    return false;
  }
  return true;
}

}  // namespace engine
