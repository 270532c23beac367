/*
 * Turns scene JSON into live objects in two passes. The first creates the objects, children and
 * components, and only queues component fields and template overrides. The second writes those
 * queued values, when the objects that references may name have been built. The queues point into
 * the caller's JSON, which must stay alive and unchanged until the second pass ends. Awake is
 * suspended around both passes.
 */
#include "engine/core/scene_file.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/field_path.h"
#include "engine/core/field_traits.h"
#include "engine/core/json_read.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

struct PendingFields {
  Component* component;
  const Json* json;
};

class FileContext final : public LoadContext {
 public:
  World* world = nullptr;
  std::vector<GameObject*> roots;
  // Looks among this file's roots before the whole world, so a file's own "Car" wins over one
  // already in the scene. "Car/COM" splits into root name "Car" and child path "COM"; if that root
  // has no such child, the search goes on to the next root called "Car", and finally to the world
  // with the full path.
  GameObject* ResolveObject(std::string_view path) const override {
    // 9 is the length of "template:", so what is passed on is the text after the prefix.
    if (path.rfind("template:", 0) == 0) return Engine::Current().TemplateObject(path.substr(9));
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* r : roots) {
      if (r->Name() != first) continue;
      if (slash == std::string_view::npos) return r;
      if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return world->FindByPath(path);
  }
};

class Builder {
 public:
  Builder(World& world, std::string_view source) : world_(world), source_(source) {
    context_.world = &world;
  }

  // Creates one object, then its components, then its children by recursion. An entry that is not
  // an object, or whose template fails, yields null and its children are skipped with it, while
  // sibling entries still get built.
  GameObject* Build(const Json& j, Transform* parent) {
    if (!j.is_object()) {
      Log::Error("Scene file " + source_ + ": an object entry is not a JSON object");
      return nullptr;
    }
    GameObject* go = nullptr;
    if (auto t = j.find("template"); t != j.end()) {
      go = FromTemplate(j, *t, parent);
      if (!go) return nullptr;
    } else {
      go = world_.CreateObject(TextOr(j, "name", "GameObject"), parent);
    }
    // Runs for template instances too, so values in the entry replace those copied from the
    // template.
    ApplyObjectValues(*go, j);
    if (auto comps = j.find("components"); comps != j.end()) {
      if (!comps->is_array()) {
        Log::Error("Scene file " + source_ + ": components of " + go->Name() + " is not a list");
      } else {
        for (const Json& cj : *comps)
          AddComponent(*go, cj);
      }
    }
    if (auto kids = j.find("children"); kids != j.end() && kids->is_array())
      for (const Json& kj : *kids)
        Build(kj, &go->transform());
    return go;
  }

  // The second pass. Component fields go first and "set" overrides after them, so where both write
  // the same field, the override stays. An unknown name or bad value is logged and skipped, and
  // the remaining values are still applied.
  void ApplyFields() {
    for (const auto& p : pending_) {
      detail::FieldCollector slots;
      p.component->Describe(slots);
      std::string owner =
          std::string(p.component->TypeName()) + " on " + ObjectPathOf(&p.component->gameObject());
      for (auto it = p.json->begin(); it != p.json->end(); ++it) {
        // AddComponent has already used these two keys; without the skip they could be reported as
        // unknown fields.
        if (it.key() == "type" || it.key() == "enabled") continue;
        const detail::FieldSlot* slot = nullptr;
        for (const auto& s : slots.slots)
          if (it.key() == s.name) slot = &s;
        if (!slot) {
          Log::Warning("Scene file " + source_ + ": unknown field " + ShortForLog(it.key()) +
                       " of " + owner);
          continue;
        }
        // The context lets a reference field turn its path into an object through ResolveObject.
        if (!slot->ops->fromJson(slot->value, it.value(), &context_))
          Log::Warning("Scene file " + source_ + ": bad value for " + owner + "." +
                       ShortForLog(it.key()) + ": " + ShortForLog(it.value()));
      }
    }
    for (const auto& [root, sets] : overrides_) {
      for (auto it = sets->begin(); it != sets->end(); ++it) {
        std::string error;
        if (!WriteFieldPath(*root, it.key(), it.value(), &context_, &error))
          Log::Warning("Scene file " + source_ + ": cannot set " + ShortForLog(it.key()) + " on " +
                       root->Name() + ": " + error);
      }
    }
  }

  FileContext& Context() { return context_; }

 private:
  GameObject* FromTemplate(const Json& j, const Json& name, Transform* parent) {
    if (!name.is_string()) {
      Log::Error("Scene file " + source_ + ": template name is not text");
      return nullptr;
    }
    GameObject* tpl = Engine::Current().Template(name.get<std::string>());
    if (!tpl) {
      Log::Error("Scene file " + source_ + ": no template " + ShortForLog(name.get<std::string>()));
      return nullptr;
    }
    GameObject* go = world_.Instantiate(*tpl, parent);
    // Gives the instance the template's own name as a default; a "name" in the entry replaces it
    // in ApplyObjectValues.
    go->SetName(tpl->Name());
    // Only queued here, since an override may refer to an object that a later entry creates.
    if (auto s = j.find("set"); s != j.end() && s->is_object()) overrides_.emplace_back(go, &*s);
    return go;
  }

  // A missing key leaves the current value alone, which is how a template instance keeps what it
  // does not override. A name, tag, layer or active value of the wrong type is passed over
  // silently, while a bad position, rotation or scale is logged. Vectors and quaternions name no
  // objects, so they are read without a context.
  void ApplyObjectValues(GameObject& go, const Json& j) {
    if (auto n = j.find("name"); n != j.end() && n->is_string()) go.SetName(n->get<std::string>());
    if (auto t = j.find("tag"); t != j.end() && t->is_string()) go.SetTag(t->get<std::string>());
    if (auto l = j.find("layer"); l != j.end() && l->is_number_integer())
      go.SetLayer(l->get<int>());
    Transform& tr = go.transform();
    Vector3 v;
    if (auto p = j.find("position"); p != j.end()) {
      if (FieldTraits<Vector3>::FromJson(v, *p, nullptr))
        tr.SetLocalPosition(v);
      else
        Log::Warning("Scene file " + source_ + ": bad position of " + go.Name());
    }
    if (auto r = j.find("rotation"); r != j.end()) {
      Quaternion q;
      if (FieldTraits<Quaternion>::FromJson(q, *r, nullptr))
        tr.SetLocalRotation(q);
      else
        Log::Warning("Scene file " + source_ + ": bad rotation of " + go.Name());
    }
    if (auto s = j.find("scale"); s != j.end()) {
      if (FieldTraits<Vector3>::FromJson(v, *s, nullptr))
        tr.SetLocalScale(v);
      else
        Log::Warning("Scene file " + source_ + ": bad scale of " + go.Name());
    }
    if (auto a = j.find("active"); a != j.end() && a->is_boolean()) go.SetActive(a->get<bool>());
  }

  void AddComponent(GameObject& go, const Json& cj) {
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
      Log::Error("Scene file " + source_ + ": a component of " + go.Name() + " has no type");
      return;
    }
    std::string type = cj["type"].get<std::string>();
    // An object already has its Transform, so an entry of that type configures the existing one
    // instead of adding a second.
    Component* c = type == "Transform" ? &go.transform() : go.AddComponent(type);
    if (!c) return;  // AddComponent logged the unknown type
    if (auto e = cj.find("enabled"); e != cj.end() && e->is_boolean())
      c->SetEnabled(e->get<bool>());
    pending_.push_back({c, &cj});
  }

  World& world_;
  std::string source_;
  FileContext context_;
  std::vector<PendingFields> pending_;
  std::vector<std::pair<GameObject*, const Json*>> overrides_;
};

}  // namespace

std::vector<GameObject*> BuildObjects(World& world, const Json& objects, std::string_view source,
                                      Transform* parent) {
  // Held until the fields are set, so that Awake does not run on a half-filled component or see
  // unresolved references.
  world.SuspendAwake();
  Builder builder(world, source);
  std::vector<GameObject*> roots;
  auto buildOne = [&](const Json& j) {
    if (GameObject* go = builder.Build(j, parent)) roots.push_back(go);
  };
  if (objects.is_array())
    for (const Json& j : objects)
      buildOne(j);
  else
    buildOne(objects);
  // ResolveObject searches this list, so it must be complete before ApplyFields. It has only the
  // top-level objects; deeper ones are reached by path from them.
  builder.Context().roots = roots;
  builder.ApplyFields();
  world.ResumeAwake();
  return roots;
}

}  // namespace engine
