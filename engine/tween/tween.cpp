/*
 * Turns calls on Tween into records held by TweenSystem, and lets handles reach those records
 * later by id. A transform tween goes through Need, which rejects a null target, then a Make
 * function builds its action and the system queues it with the transform as its target. Building a
 * transform action reads no start value, so setters chained on the returned handle still take
 * effect before the tween begins. A handle owns nothing: its calls look the record up afresh and
 * fall through once the tween has ended.
 */
#include "engine/tween/tween.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tween_system.h"

namespace engine {
namespace {
// Use the pointer at once and do not store it, since a later Tick frees the records of ended
// tweens.
TweenSystem::Record* Lookup(unsigned long long id) {
  return TweenSystem::Current().Find(id);
}

// On null the callers return a default handle. Its id 0 finds no record, so setters chained on it
// do nothing.
Transform* Need(const TweenTarget& target, const char* what) {
  if (!target.Get()) Log::Warning(std::string("Tween ") + what + " has no transform to act on");
  return target.Get();
}

TweenHandle AddTransformTween(Transform& t, std::unique_ptr<tween::Action> action, float seconds) {
  return TweenSystem::Current().Add(std::move(action), &t, seconds);
}

TweenHandle MoveAxes(const TweenTarget& target, tween::MoveSpace space, int axes, const Vector3& to,
                     float seconds, const char* what) {
  Transform* t = Need(target, what);
  if (!t) return {};
  return AddTransformTween(*t, tween::MakeMove(*t, space, axes, to), seconds);
}

TweenHandle RotateAxes(const TweenTarget& target, int axes, const Vector3& amount, bool relative,
                       float seconds, const char* what) {
  Transform* t = Need(target, what);
  if (!t) return {};
  return AddTransformTween(*t, tween::MakeRotate(*t, axes, amount, relative), seconds);
}
}  // namespace

TweenTarget::TweenTarget(GameObject& g) : transform_(&g.transform()) {}
// A null object becomes a null transform, which Need then reports when the tween is made.
TweenTarget::TweenTarget(GameObject* g) : transform_(g ? &g->transform() : nullptr) {}

bool TweenHandle::IsActive() const {
  return Lookup(id_) != nullptr;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  // The comparison also turns a NaN into 0. Tick measures play time as elapsed minus delay, so
  // changing the delay of a running tween shifts its progress too.
  if (auto* r = Lookup(id_)) r->delay = seconds > 0 ? seconds : 0;
  return *this;
}
TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto* r = Lookup(id_)) r->ease = ease;
  return *this;
}
TweenHandle& TweenHandle::SetEase(std::string_view name) {
  // The name is resolved before the handle is checked, so an unknown name is logged even when the
  // tween has already ended.
  return SetEase(Easing::FromNameOrLinear(name));
}
TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
  if (auto* r = Lookup(id_)) {
    // Left alone, 0 would end the tween on its first tick after the delay, and -3 would run for
    // ever, because Tick takes a negative count as endless.
    if (count == 0 || count < -1) {
      Log::Warning("Tween loop count " + std::to_string(count) + " is not valid; playing once");
      count = 1;
    }
    r->loops = count;
    r->loopType = type;
  }
  return *this;
}
TweenHandle& TweenHandle::SetRealTime(bool on) {
  // Elapsed time is kept when the clock changes; only the steps added from now on come from the
  // other one.
  if (auto* r = Lookup(id_)) r->realTime = on;
  return *this;
}
TweenHandle& TweenHandle::SetTarget(const Object& owner) {
  // Replaces both references that the system matches against. The action keeps its own Ref, so a
  // Move tied to another object still ends when its transform goes.
  if (auto* r = Lookup(id_)) {
    r->hasTarget = true;
    r->target.Reset(const_cast<Object*>(&owner));
    const GameObject* go = dynamic_cast<const GameObject*>(&owner);
    // For a component the first cast gives null and the owner is its game object. An object that
    // is neither leaves the owner null and is matched by identity alone.
    if (auto* c = dynamic_cast<const Component*>(&owner)) go = &c->gameObject();
    r->owner.Reset(const_cast<GameObject*>(go));
  }
  return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  // An empty std::function is dropped here, because calling it at completion would throw.
  if (auto* r = Lookup(id_); r && callback) r->onComplete.push_back(std::move(callback));
  return *this;
}
TweenHandle& TweenHandle::OnComplete(const GameObject& receiver, std::string method,
                                     MessageArg arg) {
  // The lambda outlives this call, so it holds a Ref that is tested at completion; a captured
  // reference could dangle by then.
  Ref<GameObject> to(const_cast<GameObject*>(&receiver));
  return OnComplete([to, method = std::move(method), arg = std::move(arg)] {
    if (GameObject* go = to.Get()) go->SendMessage(method, arg, true);
  });
}
TweenHandle& TweenHandle::OnComplete(const Event& event) {
  // The event is captured by value, so the caller's Event object need not live as long as the
  // tween.
  return OnComplete([event] { event.Invoke(); });
}

void TweenHandle::Kill(bool complete) {
  TweenSystem& system = TweenSystem::Current();
  auto* r = system.Find(id_);
  if (!r) return;
  // With complete, the callbacks run inside this call, before it returns. Otherwise the record is
  // only marked and stays allocated until the next Tick.
  if (complete)
    system.CompleteNow(*r);
  else
    r->dead = true;
}
void TweenHandle::Pause() {
  // Tick skips a paused record before adding time, so both its delay and its play position stand
  // still.
  if (auto* r = Lookup(id_)) r->paused = true;
}
void TweenHandle::Resume() {
  if (auto* r = Lookup(id_)) r->paused = false;
}

TweenHandle Tween::Move(TweenTarget target, const Vector3& to, float seconds) {
  return MoveAxes(target, tween::MoveSpace::World, tween::kAllAxes, to, seconds, "Move");
}
TweenHandle Tween::MoveLocal(TweenTarget target, const Vector3& to, float seconds) {
  return MoveAxes(target, tween::MoveSpace::Local, tween::kAllAxes, to, seconds, "MoveLocal");
}
TweenHandle Tween::MoveX(TweenTarget target, float to, float seconds) {
  // The zeros for y and z are fillers; the axis mask keeps MoveAction from applying them.
  return MoveAxes(target, tween::MoveSpace::World, tween::kAxisX, {to, 0, 0}, seconds, "MoveX");
}
TweenHandle Tween::MoveY(TweenTarget target, float to, float seconds) {
  return MoveAxes(target, tween::MoveSpace::World, tween::kAxisY, {0, to, 0}, seconds, "MoveY");
}
TweenHandle Tween::MoveZ(TweenTarget target, float to, float seconds) {
  return MoveAxes(target, tween::MoveSpace::World, tween::kAxisZ, {0, 0, to}, seconds, "MoveZ");
}
TweenHandle Tween::MoveLocalX(TweenTarget target, float to, float seconds) {
  return MoveAxes(target, tween::MoveSpace::Local, tween::kAxisX, {to, 0, 0}, seconds,
                  "MoveLocalX");
}
TweenHandle Tween::MoveLocalY(TweenTarget target, float to, float seconds) {
  return MoveAxes(target, tween::MoveSpace::Local, tween::kAxisY, {0, to, 0}, seconds,
                  "MoveLocalY");
}
TweenHandle Tween::MoveLocalZ(TweenTarget target, float to, float seconds) {
  return MoveAxes(target, tween::MoveSpace::Local, tween::kAxisZ, {0, 0, to}, seconds,
                  "MoveLocalZ");
}

TweenHandle Tween::Rotate(TweenTarget target, const Vector3& eulerTo, float seconds) {
  return RotateAxes(target, tween::kAllAxes, eulerTo, false, seconds, "Rotate");
}
TweenHandle Tween::RotateX(TweenTarget target, float degrees, float seconds) {
  return RotateAxes(target, tween::kAxisX, {degrees, 0, 0}, false, seconds, "RotateX");
}
TweenHandle Tween::RotateY(TweenTarget target, float degrees, float seconds) {
  return RotateAxes(target, tween::kAxisY, {0, degrees, 0}, false, seconds, "RotateY");
}
TweenHandle Tween::RotateZ(TweenTarget target, float degrees, float seconds) {
  return RotateAxes(target, tween::kAxisZ, {0, 0, degrees}, false, seconds, "RotateZ");
}
TweenHandle Tween::RotateBy(TweenTarget target, const Vector3& eulerAmount, float seconds) {
  // Relative amounts are not reduced to the short way round: 720 stays two full turns, while
  // Rotate from 0 to 720 would find nothing to turn.
  return RotateAxes(target, tween::kAllAxes, eulerAmount, true, seconds, "RotateBy");
}

TweenHandle Tween::Scale(TweenTarget target, const Vector3& to, float seconds) {
  Transform* t = Need(target, "Scale");
  if (!t) return {};
  return AddTransformTween(*t, tween::MakeScale(*t, to), seconds);
}
TweenHandle Tween::PunchScale(TweenTarget target, const Vector3& amount, float seconds,
                              float vibrato) {
  Transform* t = Need(target, "PunchScale");
  if (!t) return {};
  return AddTransformTween(*t, tween::MakePunchScale(*t, amount, vibrato), seconds);
}

TweenHandle Tween::Value(float from, float to, float seconds, std::function<void(float)> onUpdate) {
  // With a null target, Kill and Pause for an object cannot reach this tween until SetTarget gives
  // it one; KillAll can.
  return TweenSystem::Current().Add(tween::MakeValue(from, to, std::move(onUpdate)), nullptr,
                                    seconds);
}
TweenHandle Tween::Value(const Vector3& from, const Vector3& to, float seconds,
                         std::function<void(const Vector3&)> onUpdate) {
  return TweenSystem::Current().Add(tween::MakeValue(from, to, std::move(onUpdate)), nullptr,
                                    seconds);
}
TweenHandle Tween::Value(const Color& from, const Color& to, float seconds,
                         std::function<void(const Color&)> onUpdate) {
  return TweenSystem::Current().Add(tween::MakeValue(from, to, std::move(onUpdate)), nullptr,
                                    seconds);
}

TweenHandle Tween::Alpha(const Object& owner, AlphaAccess access, float to, float seconds) {
  // AlphaAction::Begin refuses incomplete access as well, but silently and only after the delay.
  // Testing here logs the problem at the call.
  if (!access.get || !access.set) {
    Log::Warning("Tween Alpha has no alpha to fade");
    return {};
  }
  // Recording the owner as target lets the system drop the tween before it calls access functions
  // that may point into a destroyed object.
  return TweenSystem::Current().Add(tween::MakeAlpha(std::move(access), to), &owner, seconds);
}

TweenHandle Tween::FadeCamera(float toAlpha, float seconds, const Color& color) {
  TweenSystem& system = TweenSystem::Current();
  // The action gets the same shared state that the overlay pass draws from. No object owns the
  // fade.
  return system.Add(tween::MakeCameraFade(system.FadeStateShared(), toAlpha, color), nullptr,
                    seconds);
}

int Tween::Kill(const Object* target, bool complete) {
  // A null target matches nothing and gives 0.
  return TweenSystem::Current().Kill(target, complete);
}
void Tween::KillAll(bool complete) {
  TweenSystem::Current().KillAll(complete);
}
int Tween::Pause(const Object* target) {
  return TweenSystem::Current().SetPaused(target, true);
}
int Tween::Resume(const Object* target) {
  // The count covers each matching tween, including those that were not paused.
  return TweenSystem::Current().SetPaused(target, false);
}
bool Tween::IsTweening(const Object* target) {
  // Tweens that are paused or still waiting out their delay count as well.
  return TweenSystem::Current().IsTweening(target);
}

}  // namespace engine
