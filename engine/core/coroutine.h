#pragma once
// Resumable routines written as C++20 coroutines. A routine returns Coroutine and waits with
// co_await on one of the waits below; Component::StartCoroutine runs it.
//
//   Coroutine Door::OpenLater() {
//     co_await WaitForSeconds(2.5f);   // game time: held while the time scale is 0
//     open = true;
//   }
#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
};
struct WaitForSecondsRealtime {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
};
// Resumes on the next frame, after Update.
struct NextFrame {};
// Resumes after the next physics step.
struct WaitForFixedUpdate {};
// Resumes at the end of this frame, after rendering.
struct WaitForEndOfFrame {};
// Resumes on the first frame (after Update) where the condition holds.
struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
};
struct WaitWhile {
  std::function<bool()> condition;
  explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
};

enum class WaitKind {
  None,
  Seconds,
  Realtime,
  NextFrame,
  FixedUpdate,
  EndOfFrame,
  Until,
  Child
};

// What a suspended routine waits for.
struct WaitRequest {
  WaitKind kind = WaitKind::None;
  double deadline = 0;           // Seconds: game time; Realtime: real time
  long long frame = 0;           // NextFrame: frame count when the wait began
  std::function<bool()> until;   // Until: resume when true
  unsigned long long child = 0;  // Child: routine id to wait for
};

class Coroutine {
 public:
  struct promise_type {
    WaitRequest wait;
    // Set by a wait for another routine; the scheduler takes it over.
    std::coroutine_handle<promise_type> pendingChild;

    Coroutine get_return_object() {
      return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForSecondsRealtime w);
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitForFixedUpdate);
    std::suspend_always await_transform(WaitForEndOfFrame);
    std::suspend_always await_transform(WaitUntil w);
    std::suspend_always await_transform(WaitWhile w);
    // Waiting for another routine runs it (owned by the same component) until it finishes.
    std::suspend_always await_transform(Coroutine&& child);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine() = default;
  explicit Coroutine(Handle h) : handle_(h) {}
  Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Coroutine& operator=(Coroutine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Coroutine(const Coroutine&) = delete;
  Coroutine& operator=(const Coroutine&) = delete;
  ~Coroutine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }
  bool Valid() const { return static_cast<bool>(handle_); }

 private:
  Handle handle_;
};

}  // namespace engine
