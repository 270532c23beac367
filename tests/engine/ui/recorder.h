/*
 * Offers named methods that widgets can call, and keeps what they were called with in call order.
 * Describe publishes the names, so a binding finds a method by its string, and renaming one there
 * breaks the bindings that use it.
 */
#pragma once
// A component that records the widget callbacks bound to it by name.
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/ui/button.h"

namespace uitest {

class Recorder : public engine::Component {
  RC_COMPONENT(Recorder)

 public:
  std::vector<std::string> calls;
  std::vector<float> values;
  // Not owned: valid only while that button exists.
  engine::ui::Button* lastSender = nullptr;

  void Describe(engine::Fields& f) override {
    f.Method("Hit", &Recorder::Hit);
    f.Method("Pressed", &Recorder::Pressed);
    f.Method("Value", &Recorder::Value);
    f.Method("Sender", &Recorder::Sender);
    f.Method("At", &Recorder::At);
  }
  void Hit() { calls.push_back("Hit"); }
  void Pressed(bool down) { calls.push_back(down ? "down" : "up"); }
  void Value(float v) { values.push_back(v); }
  void Sender(engine::ui::Button* b) {
    lastSender = b;
    calls.push_back("Sender");
  }
  // Adds two entries, x and then y; z is dropped.
  void At(engine::Vector3 p) {
    values.push_back(p.x);
    values.push_back(p.y);
  }
};

}  // namespace uitest
