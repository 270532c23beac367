#pragma once
// A callback list that data files can bind: each persistent call names a target object, an
// optional component type and an operation, with an optional fixed argument. Widgets (button
// clicks, toggle and slider changes, press and release) hold one Event per callback.
//
//   "onClick": [{"target": "Menu/Canvas", "component": "MenuScript", "method": "onButtonExit"}]
//   "onValueChanged": [{"target": "HUD", "method": "SetVolume"}]   // passes the widget's value
//   "onClick": [{"target": "Menu", "method": "SelectMission", "arg": 3}]   // fixed argument
#include <functional>
#include <string>
#include <vector>

#include "engine/core/field_traits.h"
#include "engine/core/message.h"
#include "engine/core/ref.h"

namespace engine {

struct EventCall {
  Ref<GameObject> target;
  std::string component;  // empty: every component of the target that has the operation
  std::string method;
  MessageArg arg;  // monostate: pass the value the widget gives
};

class Event {
 public:
  std::vector<EventCall> calls;

  // Code-side listeners (not copied by Instantiate, not saved).
  void AddListener(std::function<void(const MessageArg&)> fn) {
    listeners_.push_back(std::move(fn));
  }
  void RemoveAllListeners() { listeners_.clear(); }
  // Runs every persistent call, then every listener. A call whose target is gone or has no such
  // operation logs one line and the rest still run.
  void Invoke(const MessageArg& value = {}) const;
  bool Empty() const { return calls.empty() && listeners_.empty(); }

 private:
  std::vector<std::function<void(const MessageArg&)>> listeners_;
};

template <>
struct FieldTraits<Event> {
  static Json ToJson(const Event& e);
  static bool FromJson(Event& e, const Json& j, const LoadContext* c);
  static void Copy(Event& d, const Event& s, const CopyContext* c);
};

}  // namespace engine
