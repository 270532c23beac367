/*
 * Translates each co_await into a WaitRequest stored in the routine's promise. The overloads only
 * record the request and suspend; the scheduler reads it once resume() returns.
 */
#include "engine/core/coroutine.h"

#include <exception>

#include "engine/core/log.h"

namespace engine {

// Waits record relative amounts; the scheduler turns them into deadlines when the routine
// suspends, since only it knows the clocks.
using P = Coroutine::promise_type;

// Swallowing the exception lets the routine go on to its final suspend point, so the scheduler
// sees it as done, frees it and resumes a waiting parent.
void P::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine stopped by an error: ") + e.what());
  } catch (...) {
    Log::Error("Routine stopped by an unknown error");
  }
}

std::suspend_always P::await_transform(WaitForSeconds w) {
  // For now deadline holds a duration, such as 2.5, not a point in time.
  wait = {WaitKind::Seconds, w.seconds, 0, {}, 0};
  return {};
}
std::suspend_always P::await_transform(WaitForSecondsRealtime w) {
  wait = {WaitKind::Realtime, w.seconds, 0, {}, 0};
  return {};
}
std::suspend_always P::await_transform(NextFrame) {
  wait = {WaitKind::NextFrame, 0, 0, {}, 0};
  return {};
}
std::suspend_always P::await_transform(WaitForFixedUpdate) {
  wait = {WaitKind::FixedUpdate, 0, 0, {}, 0};
  return {};
}
std::suspend_always P::await_transform(WaitForEndOfFrame) {
  wait = {WaitKind::EndOfFrame, 0, 0, {}, 0};
  return {};
}
std::suspend_always P::await_transform(WaitUntil w) {
  wait = {WaitKind::Until, 0, 0, std::move(w.condition), 0};
  return {};
}
std::suspend_always P::await_transform(WaitWhile w) {
  // Stored as a negated Until, so the scheduler needs only one kind of condition.
  auto c = std::move(w.condition);
  wait = {WaitKind::Until, 0, 0, [c] { return !c(); }, 0};
  return {};
}
std::suspend_always P::await_transform(Coroutine&& child) {
  // Release takes the frame from the temporary, whose destructor would otherwise destroy it before
  // it ran.
  pendingChild = child.Release();
  wait = {WaitKind::Child, 0, 0, {}, 0};
  return {};
}

}  // namespace engine
