/*
 * Owns the running routines and resumes each when its wait is over. Start runs a routine to its
 * first wait, then the three Resume passes, for frames, physics steps and frame ends, pick those
 * that are due. Resuming can start or stop other routines, so entries are found again by id
 * afterwards. Stopped entries are only marked dead, and Compact removes them once no routine is
 * executing.
 */
#include "engine/core/coroutine_scheduler.h"

#include <algorithm>

#include "engine/core/time.h"

namespace engine {

CoroutineScheduler::~CoroutineScheduler() {
  for (auto& r : routines_)
    if (!r.dead && r.handle) r.handle.destroy();
}

CoroutineScheduler::Routine* CoroutineScheduler::FindLive(unsigned long long id) {
  for (auto& r : routines_)
    if (r.id == id && !r.dead) return &r;
  return nullptr;
}

unsigned long long CoroutineScheduler::Start(Component* owner, Coroutine routine,
                                             const TimeState& time) {
  Coroutine::Handle h = routine.Release();
  // An empty routine gets no id; 0 stands for none, both here and as a missing parent.
  if (!h) return 0;
  unsigned long long id = nextId_++;
  routines_.push_back({id, owner, h, 0});
  Resume(id, time);
  // A routine that ended during its first run also reports 0, as there is nothing left to stop.
  return IsRunning(id) ? id : 0;
}

void CoroutineScheduler::Resume(unsigned long long id, const TimeState& time) {
  Routine* r = FindLive(id);
  if (!r) return;
  Coroutine::Handle h = r->handle;
  // While depth_ is above zero a routine is on the call stack, and Stop or StopAll called from it
  // must not erase entries.
  ++depth_;
  h.resume();
  --depth_;
  // If the entry is gone its frame is destroyed too, so h must not be touched before this check.
  r = FindLive(id);  // the routine may have been stopped (or the list grown) meanwhile
  if (!r) return;
  if (h.done()) {
    // Copied out first, because Kill and Compact may invalidate the entry before the parent is
    // resumed.
    unsigned long long parent = r->parent;
    Kill(*r);
    if (depth_ == 0) Compact();
    if (parent) Resume(parent, time);
    return;
  }
  WaitRequest& w = h.promise().wait;
  switch (w.kind) {
    case WaitKind::Seconds:
      // Turns the duration into a deadline: a 2.5 s wait begun at game time 10 ends at 12.5.
      w.deadline = time.time + w.deadline;
      break;
    case WaitKind::Realtime:
      w.deadline = time.realtime + w.deadline;
      break;
    case WaitKind::NextFrame:
      w.frame = time.frameCount;
      break;
    case WaitKind::Child: {
      Coroutine::Handle child = std::exchange(h.promise().pendingChild, {});
      // Read before push_back, which may reallocate the list and leave r dangling. The wait itself
      // lives in the coroutine frame and does not move.
      Component* owner = r->owner;
      unsigned long long childId = nextId_++;
      w.child = childId;
      routines_.push_back({childId, owner, child, id});
      // The child starts at once. If it finishes without waiting, the parent is resumed inside
      // this call.
      Resume(childId, time);
      break;
    }
    default:
      break;
  }
}

void CoroutineScheduler::Kill(Routine& r) {
  if (r.dead) return;
  // Marked dead before anything is destroyed, so a repeated Kill returns early and lookups skip
  // the entry.
  r.dead = true;
  hasDead_ = true;
  Coroutine::Handle h = r.handle;
  r.handle = {};
  unsigned long long id = r.id;
  // A routine waiting for a child owns it: stop the child too. Lookups by id, since the
  // vector is not resized here.
  for (std::size_t i = 0; i < routines_.size(); ++i)
    if (!routines_[i].dead && routines_[i].parent == id) Kill(routines_[i]);
  if (h) h.destroy();
}

void CoroutineScheduler::Stop(unsigned long long id) {
  if (Routine* r = FindLive(id)) Kill(*r);
  if (depth_ == 0) Compact();
}

void CoroutineScheduler::StopAll(const Component* owner) {
  for (std::size_t i = 0; i < routines_.size(); ++i)
    if (!routines_[i].dead && routines_[i].owner == owner) Kill(routines_[i]);
  if (depth_ == 0) Compact();
}

bool CoroutineScheduler::IsRunning(unsigned long long id) const {
  for (const auto& r : routines_)
    if (r.id == id && !r.dead) return true;
  return false;
}

std::size_t CoroutineScheduler::Count() const {
  return static_cast<std::size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const Routine& r) { return !r.dead; }));
}

template <class Pred>
void CoroutineScheduler::ResumeWhere(const TimeState& time, Pred ready) {
  // Collect first: resuming may start or stop routines.
  std::vector<unsigned long long> due;
  // Ids are collected instead of pointers; one stopped by an earlier routine in this pass is
  // skipped by Resume. Routines started during the pass are not in the list and wait for a later
  // one.
  for (const auto& r : routines_)
    if (!r.dead && ready(r.handle.promise().wait)) due.push_back(r.id);
  for (auto id : due)
    Resume(id, time);
  if (depth_ == 0) Compact();
}

void CoroutineScheduler::ResumeFrame(const TimeState& time) {
  ResumeWhere(time, [&](WaitRequest& w) {
    switch (w.kind) {
      case WaitKind::NextFrame:
        // Strictly greater: a wait begun in frame 10 ends in frame 11, and one renewed there holds
        // until 12.
        return time.frameCount > w.frame;
      case WaitKind::Seconds:
        // The small tolerance absorbs rounding, so a clock at 12.4999999999 still meets a deadline
        // of 12.5.
        return time.time + 1e-9 >= w.deadline;
      case WaitKind::Realtime:
        return time.realtime + 1e-9 >= w.deadline;
      case WaitKind::Until:
        return !w.until || w.until();
      // Child waits are not polled; the parent continues when Resume sees its child finish.
      // Physics-step and end-of-frame waits have their own passes.
      default:
        return false;
    }
  });
}

void CoroutineScheduler::ResumeFixedUpdate(const TimeState& time) {
  ResumeWhere(time, [](WaitRequest& w) { return w.kind == WaitKind::FixedUpdate; });
}

void CoroutineScheduler::ResumeEndOfFrame(const TimeState& time) {
  ResumeWhere(time, [](WaitRequest& w) { return w.kind == WaitKind::EndOfFrame; });
}

void CoroutineScheduler::Compact() {
  if (!hasDead_) return;
  routines_.erase(
      std::remove_if(routines_.begin(), routines_.end(), [](const Routine& r) { return r.dead; }),
      routines_.end());
  hasDead_ = false;
}

}  // namespace engine
