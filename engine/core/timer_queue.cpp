#include "engine/core/timer_queue.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/log.h"

namespace engine {

void TimerQueue::Add(Component* owner, std::string method, MessageFn call, double at,
                     double repeat) {
  Timer t{owner, std::move(method), std::move(call), at, repeat};
  if (running_)
    added_.push_back(std::move(t));
  else
    timers_.push_back(std::move(t));
}

void TimerQueue::Cancel(const Component* owner) {
  for (auto* list : {&timers_, &added_})
    for (auto& t : *list)
      if (t.owner == owner && !t.cancelled) {
        t.cancelled = true;
        if (list == &timers_) ++cancelled_;
      }
  if (!running_) Compact();
}

void TimerQueue::Cancel(const Component* owner, const std::string& method) {
  for (auto* list : {&timers_, &added_})
    for (auto& t : *list)
      if (t.owner == owner && !t.cancelled && t.method == method) {
        t.cancelled = true;
        if (list == &timers_) ++cancelled_;
      }
  if (!running_) Compact();
}

bool TimerQueue::IsPending(const Component* owner) const {
  for (const auto* list : {&timers_, &added_})
    for (const auto& t : *list)
      if (t.owner == owner && !t.cancelled) return true;
  return false;
}

bool TimerQueue::IsPending(const Component* owner, const std::string& method) const {
  for (const auto* list : {&timers_, &added_})
    for (const auto& t : *list)
      if (t.owner == owner && !t.cancelled && t.method == method) return true;
  return false;
}

void TimerQueue::Run(double now) {
  running_ = true;
  // Index loop: calls may cancel timers (flags only) but never reallocate timers_.
  for (std::size_t i = 0; i < timers_.size(); ++i) {
    // Bounded catch-up so a long stall cannot call one operation thousands of times.
    for (int fired = 0; fired < 16; ++fired) {
      Timer& t = timers_[i];
      if (t.cancelled || t.at > now + 1e-9) break;
      MessageFn call = t.call;  // the call may cancel (and so clear) this timer
      if (t.repeat < 0) {
        t.cancelled = true;
        ++cancelled_;
      } else {
        // A zero period repeats every frame rather than forever within one.
        t.at = t.repeat > 0 ? t.at + t.repeat : now + 1e-9;
      }
      if (call) call({});
    }
  }
  running_ = false;
  for (auto& t : added_)
    if (!t.cancelled) timers_.push_back(std::move(t));
  added_.clear();
  Compact();
}

void TimerQueue::Compact() {
  if (cancelled_ == 0) return;
  timers_.erase(
      std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.cancelled; }),
      timers_.end());
  cancelled_ = 0;
}

}  // namespace engine
