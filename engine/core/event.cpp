/*
 * Runs the bound calls of an event and converts them to and from JSON. Invoke looks up each call's
 * target, offers the operation to its components, then runs the code-side listeners, which take no
 * part in saving or copying. An absent "arg" in JSON and the monostate in memory stand for each
 * other, both meaning that the widget's value is passed.
 */
#include "engine/core/event.h"

#include "engine/core/log.h"

namespace engine {

void Event::Invoke(const MessageArg& value) const {
  // Copies: a call may change this event (a panel rebinding its buttons, say).
  std::vector<EventCall> persistent = calls;
  for (const EventCall& call : persistent) {
    GameObject* go = call.target.Get();
    if (!go) {
      Log::Warning("Event call " + call.method + " has no target");
      continue;
    }
    const MessageArg& arg = std::holds_alternative<std::monostate>(call.arg) ? value : call.arg;
    bool reached = false;
    for (Component* c : go->AllComponents()) {
      if (!call.component.empty() && call.component != c->TypeName()) continue;
      // CallMethod stands on the left so it runs for each matching component; with reached first,
      // the || would stop after one success.
      reached = c->CallMethod(call.method, arg) || reached;
    }
    if (!reached)
      Log::Warning("Event call " + (call.component.empty() ? "" : call.component + ".") +
                   call.method + " found no receiver on " + go->Name());
  }
  // Copied after the persistent calls have run, so a listener they add is called this time, while
  // one added by a listener waits for the next Invoke.
  auto listeners = listeners_;
  for (auto& fn : listeners)
    fn(value);
}

namespace {
Json ArgToJson(const MessageArg& a) {
  if (auto* b = std::get_if<bool>(&a)) return *b;
  if (auto* i = std::get_if<int>(&a)) return *i;
  if (auto* f = std::get_if<float>(&a)) return *f;
  if (auto* s = std::get_if<std::string>(&a)) return *s;
  return nullptr;
}
MessageArg ArgFromJson(const Json& j) {
  if (j.is_boolean()) return j.get<bool>();
  // Tested before is_number, which is true for integers too: 3 becomes an int, 3.0 a float.
  if (j.is_number_integer()) return j.get<int>();
  if (j.is_number()) return j.get<float>();
  if (j.is_string()) return j.get<std::string>();
  return std::monostate{};
}
}  // namespace

Json FieldTraits<Event>::ToJson(const Event& e) {
  Json out = Json::array();
  for (const auto& c : e.calls) {
    Json call = {{"target", FieldTraits<Ref<GameObject>>::ToJson(c.target)}, {"method", c.method}};
    if (!c.component.empty()) call["component"] = c.component;
    if (!std::holds_alternative<std::monostate>(c.arg)) call["arg"] = ArgToJson(c.arg);
    out.push_back(call);
  }
  return out;
}

bool FieldTraits<Event>::FromJson(Event& e, const Json& j, const LoadContext* c) {
  if (!j.is_array()) return false;
  bool ok = true;
  e.calls.clear();
  for (const Json& cj : j) {
    if (!cj.is_object() || !cj.contains("method") || !cj["method"].is_string()) {
      ok = false;
      continue;
    }
    EventCall call;
    // A target that fails to load makes the result false, but the call is kept.
    if (cj.contains("target"))
      ok = FieldTraits<Ref<GameObject>>::FromJson(call.target, cj["target"], c) && ok;
    call.method = cj["method"].get<std::string>();
    if (cj.contains("component") && cj["component"].is_string())
      call.component = cj["component"].get<std::string>();
    if (cj.contains("arg")) call.arg = ArgFromJson(cj["arg"]);
    e.calls.push_back(std::move(call));
  }
  return ok;
}

void FieldTraits<Event>::Copy(Event& d, const Event& s, const CopyContext* c) {
  d.calls.clear();
  for (const auto& call : s.calls) {
    EventCall copy = call;
    // The plain copy still points at the source's target; the context decides what the new call
    // refers to.
    FieldTraits<Ref<GameObject>>::Copy(copy.target, call.target, c);
    d.calls.push_back(std::move(copy));
  }
}

}  // namespace engine
