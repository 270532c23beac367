#pragma once
// Named timed calls (Invoke, InvokeRepeating). A timer belongs to its component and dies with
// it; game time drives it, so a time scale of 0 holds every timer.
#include <string>
#include <vector>

#include "engine/core/message.h"

namespace engine {

class Component;

class TimerQueue {
 public:
  void Add(Component* owner, std::string method, MessageFn call, double at, double repeat);
  void Cancel(const Component* owner);
  void Cancel(const Component* owner, const std::string& method);
  bool IsPending(const Component* owner) const;
  bool IsPending(const Component* owner, const std::string& method) const;
  // Fires every timer due at game time now. A repeating timer that fell behind catches up by
  // whole periods (its next time is always the last one plus the period).
  void Run(double now);
  std::size_t Count() const { return timers_.size() - cancelled_; }

 private:
  struct Timer {
    Component* owner;
    std::string method;
    MessageFn call;
    double at;
    double repeat;  // < 0: once
    bool cancelled = false;
  };
  void Compact();
  std::vector<Timer> timers_;
  std::vector<Timer> added_;  // timers added while running, merged after
  std::size_t cancelled_ = 0;
  bool running_ = false;
};

}  // namespace engine
