#pragma once
// Runs the routines started by components and resumes each when its wait is over.
#include <vector>

#include "engine/core/coroutine.h"

namespace engine {

class Component;
struct TimeState;

class CoroutineScheduler {
 public:
  CoroutineScheduler() = default;
  ~CoroutineScheduler();
  CoroutineScheduler(const CoroutineScheduler&) = delete;
  CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

  // Takes the routine, runs it to its first wait; returns its id (0 if it finished at once).
  unsigned long long Start(Component* owner, Coroutine routine, const TimeState& time);
  void Stop(unsigned long long id);
  void StopAll(const Component* owner);
  bool IsRunning(unsigned long long id) const;
  std::size_t Count() const;

  // Resume points of the frame.
  void ResumeFrame(const TimeState& time);        // after Update: next frame, seconds, until
  void ResumeFixedUpdate(const TimeState& time);  // after a physics step
  void ResumeEndOfFrame(const TimeState& time);   // after rendering

 private:
  struct Routine {
    unsigned long long id;
    Component* owner;
    Coroutine::Handle handle;
    unsigned long long parent;  // routine waiting for this one, or 0
    bool dead = false;
  };
  Routine* FindLive(unsigned long long id);
  // Resumes until the routine waits again; handles finishing and child starts.
  void Resume(unsigned long long id, const TimeState& time);
  void Kill(Routine& r);
  void Compact();
  template <class Pred>
  void ResumeWhere(const TimeState& time, Pred ready);

  std::vector<Routine> routines_;
  unsigned long long nextId_ = 1;
  int depth_ = 0;
  bool hasDead_ = false;
};

}  // namespace engine
