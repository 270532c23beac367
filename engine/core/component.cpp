/*
 * Implements the calls a component makes on itself, mostly by forwarding to its object's world:
 * timers for Invoke, the scheduler for routines. Operations named by string are found by running
 * the component's own Describe with a visitor that picks out the matching method. Named routines
 * also rely on lastStarted_, through which the handle gets back to the caller.
 */
#include "engine/core/component.h"

#include <utility>

#include "engine/core/coroutine.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {
// Finds one operation by name among a component's declared methods.
class MethodFinder final : public Fields {
 public:
  MethodFinder(Component* target, std::string_view name) : name_(name) {
    target_ = target;
    wantsMethods_ = true;
  }
  MessageFn found;

 protected:
  void OnField(const char*, void*, const FieldOps&) override {}
  void OnMethod(const char* name, MessageFn fn) override {
    // The first declaration of a name wins; later ones with the same name are ignored.
    if (!found && name_ == name) found = std::move(fn);
  }

 private:
  std::string_view name_;
};

// Runs the whole Describe on every lookup and returns an empty function when nothing matches,
// which callers must test before calling.
MessageFn FindMethod(Component* c, std::string_view name) {
  MethodFinder finder(c, name);
  c->Describe(finder);
  // The explicit move is needed because a member of a local object is not moved implicitly on
  // return.
  return std::move(finder.found);
}
}  // namespace

namespace detail {
// Usable where Coroutine is only forward-declared. Going through StartCoroutine also records the
// handle in lastStarted_.
CoroutineHandle StartRoutineFor(Component* owner, Coroutine&& routine) {
  return owner->StartCoroutine(std::move(routine));
}
}  // namespace detail

Component::~Component() = default;

Transform& Component::transform() const {
  return gameObject_->transform();
}
const std::string& Component::Name() const {
  return gameObject_->Name();
}
bool Component::CompareTag(std::string_view tag) const {
  return gameObject_->CompareTag(tag);
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored before the world is told, so its handler already sees the new state. Setting the same
  // value again returns above and notifies nobody.
  enabled_ = enabled;
  if (gameObject_) gameObject_->world().OnEnabledChanged(this);
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->ActiveInHierarchy() && !destroying_;
}

void Component::Invoke(const std::string& method, float delay) {
  MessageFn fn = FindMethod(this, method);
  if (!fn) {
    Log::Error(std::string("Invoke: ") + TypeName() + " has no operation " + method);
    return;
  }
  // The operation is looked up now, not when the timer fires, so a wrong name is reported at the
  // call. With a delay of 2 at time 10 it is due at 12.
  gameObject_->world().Timers().Add(this, method, std::move(fn), Time::NowPrecise() + delay, -1);
}

void Component::InvokeRepeating(const std::string& method, float delay, float rate) {
  MessageFn fn = FindMethod(this, method);
  if (!fn) {
    Log::Error(std::string("InvokeRepeating: ") + TypeName() + " has no operation " + method);
    return;
  }
  // A negative rate becomes 0 because Invoke passes -1 in this same place for a call that does not
  // repeat.
  gameObject_->world().Timers().Add(this, method, std::move(fn), Time::NowPrecise() + delay,
                                    rate < 0 ? 0 : rate);
}

void Component::CancelInvoke() {
  gameObject_->world().Timers().Cancel(this);
}
void Component::CancelInvoke(const std::string& method) {
  gameObject_->world().Timers().Cancel(this, method);
}
bool Component::IsInvoking() const {
  return gameObject_->world().Timers().IsPending(this);
}
bool Component::IsInvoking(const std::string& method) const {
  return gameObject_->world().Timers().IsPending(this, method);
}

CoroutineHandle Component::StartCoroutine(Coroutine routine) {
  // A refused routine never runs any of its body: its frame is destroyed with the parameter on
  // return.
  if (!gameObject_ || !gameObject_->ActiveInHierarchy() || destroying_) {
    // Matches the usual engine rule: an inactive object cannot run routines.
    Log::Warning(std::string("Coroutine couldn't be started because the game object '") + Name() +
                 "' is inactive");
    return {};
  }
  // Start runs the routine up to its first wait, so one that finishes without waiting gives an
  // empty handle. The assignment happens after that run, so routines started from inside it are
  // overwritten by this outer one.
  lastStarted_ = {gameObject_->world().Routines().Start(this, std::move(routine),
                                                        Engine::Current().TimeData())};
  return lastStarted_;
}

CoroutineHandle Component::StartCoroutine(const std::string& method) {
  MessageFn fn = FindMethod(this, method);
  if (!fn) {
    Log::Error(std::string("StartCoroutine: ") + TypeName() + " has no routine " + method);
    return {};
  }
  // The named operation returns its routine, which is started on its way out of the call: that
  // is the one the caller gets a handle to.
  lastStarted_ = {};
  fn({});
  return std::exchange(lastStarted_, {});
}

void Component::StopCoroutine(CoroutineHandle handle) {
  if (handle) gameObject_->world().Routines().Stop(handle.id);
}
void Component::StopAllCoroutines() {
  gameObject_->world().Routines().StopAll(this);
}

bool Component::CallMethod(std::string_view method, const MessageArg& arg) {
  MessageFn fn = FindMethod(this, method);
  if (!fn) return false;
  try {
    fn(arg);
  } catch (const std::exception& e) {
    Log::Error(std::string("Error in ") + TypeName() + "." + std::string(method) + ": " + e.what());
  }
  // True means the operation exists, even if it threw. Only exceptions derived from std::exception
  // are caught and logged; others reach the caller.
  return true;
}

bool Component::HasMethod(std::string_view method) {
  return static_cast<bool>(FindMethod(this, method));
}

void Component::SendMessage(std::string_view method, const MessageArg& arg) const {
  gameObject_->SendMessage(method, arg);
}

}  // namespace engine
