/*
 * Keeps the list of tweens and advances it once per frame. Add appends a record, AfterUpdate hands
 * Tick both clocks, and Tick takes each record through its delay, its start, repeated Apply calls
 * and Finish. Ending a tween only marks it dead; Tick erases records after its loop, so completion
 * callbacks can add or kill tweens while a loop is under way.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/render_system.h"
#include "engine/tween/camera_fade.h"

namespace engine {
namespace {
// Frame times are summed in double from float steps; a tween due "at" its time must not miss
// it by a rounding error and finish one frame late.
constexpr double kTimeEpsilon = 1e-5;

// Gives the game object that stands for a target, or null for an object that is neither a
// component nor a game object.
const GameObject* OwnerOf(const Object* target) {
  if (!target) return nullptr;
  if (auto* c = dynamic_cast<const Component*>(target)) return &c->gameObject();
  return dynamic_cast<const GameObject*>(target);
}
}  // namespace

TweenSystem::TweenSystem() : cameraFade_(std::make_shared<tween::CameraFadeState>()) {}

// The overlay pass (if any) holds the fade state by shared pointer, so it stays valid whichever
// system the engine destroys first.
TweenSystem::~TweenSystem() = default;

// The system is added on first use, so even asking whether a handle is active can create it.
TweenSystem& TweenSystem::Current() {
  Engine& engine = Engine::Current();
  if (auto* s = engine.GetSystem<TweenSystem>()) return *s;
  return *engine.AddSystem(std::make_unique<TweenSystem>());
}

void TweenSystem::AfterUpdate() {
  const TimeState& t = Engine::Current().TimeData();
  Tick(t.deltaTime, t.unscaledDeltaTime);
}

TweenHandle TweenSystem::Add(std::unique_ptr<tween::Action> action, const Object* target,
                             float seconds) {
  auto r = std::make_unique<Record>();
  // Find treats id 0 as no tween, so nextId_ must not hand it out.
  r->id = nextId_++;
  r->action = std::move(action);
  if (target) {
    r->hasTarget = true;
    r->target.Reset(const_cast<Object*>(target));
    r->owner.Reset(const_cast<GameObject*>(OwnerOf(target)));
  }
  // Written as a negated comparison so that NaN is caught along with negative values.
  if (!(seconds >= 0) || !std::isfinite(seconds)) {
    Log::Warning("Tween duration " + std::to_string(seconds) + " is not a time; using 0");
    seconds = 0;
  }
  r->duration = seconds;
  // Tick skips records made in the current frame, which gives the caller time to chain setters.
  r->createdFrame = Time::FrameCount();
  TweenHandle handle(r->id);
  tweens_.push_back(std::move(r));
  return handle;
}

TweenSystem::Record* TweenSystem::Find(unsigned long long id) {
  if (id == 0) return nullptr;
  // Handles are mostly used right after the tween is made, so search from the newest.
  for (auto it = tweens_.rbegin(); it != tweens_.rend(); ++it)
    if ((*it)->id == id) return (*it)->dead || TargetGone(**it) ? nullptr : it->get();
  return nullptr;
}

// A component matches through its game object, so tweens on sibling components match too. The
// identity test serves targets without a game object.
bool TweenSystem::Matches(const Record& r, const Object* target) const {
  if (r.dead || !target) return false;
  const GameObject* owner = OwnerOf(target);
  if (owner && r.owner.Get() == owner) return true;
  return r.target.Get() == target;
}

bool TweenSystem::StartRecord(Record& r) {
  r.started = true;
  if (!r.action->Begin()) {
    r.dead = true;
    return false;
  }
  // Begin has already read the current state, so TakeOver can correct it: a punch begun while an
  // older one shows 1.3 takes back the resting 1. Tweens still in their delay are left alone and
  // will replace this one when they start.
  if (int channel = r.action->Channel()) {
    for (auto& other : tweens_) {
      Record& o = *other;
      if (&o == &r || o.dead || !o.started || o.action->Channel() != channel ||
          o.action->Key() != r.action->Key())
        continue;
      r.action->TakeOver(*o.action);
      o.dead = true;
    }
  }
  return true;
}

void TweenSystem::Finish(Record& r) {
  float last = 1.0f;
  // With PingPong, 2 loops end on a backward run, at 0, and 3 loops end at 1.
  if (r.loops > 0 && r.loopType == LoopType::PingPong && (r.loops - 1) % 2 == 1) last = 0.0f;
  // Marked before Apply and the callbacks, so a callback that kills or completes this same tween
  // finds it ended and cannot run the callbacks twice.
  r.dead = true;
  if (!r.action->Apply(Easing::Evaluate(r.ease, last))) return;
  RunCallbacks(r);
}

void TweenSystem::RunCallbacks(Record& r) {
  // The list is moved out before it is run. Each callback has its own try block, so one that
  // throws stops neither the rest nor the tick.
  auto callbacks = std::move(r.onComplete);
  r.onComplete.clear();
  for (auto& fn : callbacks) {
    try {
      fn();
    } catch (const std::exception& e) {
      Log::Error(std::string("Error in a tween's completion callback: ") + e.what());
    } catch (...) {
      Log::Error("Unknown error in a tween's completion callback");
    }
  }
}

void TweenSystem::Tick(double gameSeconds, double realSeconds) {
  const long long frame = Time::FrameCount();
  // Callbacks may add tweens (they wait for the next frame) or kill any, this one included.
  const std::size_t count = tweens_.size();
  // Indices are used because a callback's Add may reallocate the vector. The records are held by
  // unique_ptr, so r stays valid through that.
  for (std::size_t i = 0; i < count; ++i) {
    Record& r = *tweens_[i];
    if (r.dead || r.paused || r.createdFrame == frame) continue;
    if (TargetGone(r)) {
      r.dead = true;
      continue;
    }
    r.elapsed += r.realTime ? realSeconds : gameSeconds;
    if (r.elapsed < r.delay) continue;
    if (!r.started && !StartRecord(r)) continue;
    double active = r.elapsed - r.delay;
    // Three loops of 0.5 s end once 1.5 s have been played. A zero duration finishes at once, even
    // with endless loops, which also keeps the division below from dividing by zero.
    if (r.duration <= 0 || (r.loops >= 0 && active >= r.loops * r.duration - kTimeEpsilon)) {
      Finish(r);
      continue;
    }
    double position = active / r.duration;
    double cycle = std::floor(position);
    float p = static_cast<float>(position - cycle);
    // At position 3.3 the cycle is 3, which is odd, so p turns from 0.3 into 0.7 and runs
    // backwards.
    if (r.loopType == LoopType::PingPong && std::fmod(cycle, 2.0) == 1.0) p = 1.0f - p;
    if (!r.action->Apply(Easing::Evaluate(r.ease, p))) r.dead = true;
  }
  // This also removes paused tweens whose target is gone, which the loop skipped. A callback must
  // not call Tick itself, as this would free records the outer loop still uses.
  std::erase_if(tweens_,
                [this](const std::unique_ptr<Record>& r) { return r->dead || TargetGone(*r); });
  EnsureOverlay();
}

void TweenSystem::CompleteNow(Record& r) {
  if (r.dead) return;
  // A tween still in its delay is started first, so that its start values are read and an older
  // tween on its channel is replaced before the jump to the end.
  if (TargetGone(r) || (!r.started && !StartRecord(r))) {
    r.dead = true;
    return;
  }
  Finish(r);
}

int TweenSystem::Kill(const Object* target, bool complete) {
  int killed = 0;
  // Tweens that completion callbacks add lie beyond this count, so they survive the call.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Record& r = *tweens_[i];
    if (!Matches(r, target)) continue;
    ++killed;
    if (complete)
      CompleteNow(r);
    else
      r.dead = true;
  }
  return killed;
}

void TweenSystem::KillAll(bool complete) {
  // Fixing the count keeps a callback that starts a new tween from extending the loop without end.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Record& r = *tweens_[i];
    if (complete)
      CompleteNow(r);
    else
      r.dead = true;
  }
}

int TweenSystem::SetPaused(const Object* target, bool paused) {
  int n = 0;
  for (auto& r : tweens_)
    if (Matches(*r, target)) {
      r->paused = paused;
      ++n;
    }
  return n;
}

bool TweenSystem::IsTweening(const Object* target) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const std::unique_ptr<Record>& r) {
    // TargetGone is tested too, because a destroyed component's record can still match through its
    // living game object.
    return !TargetGone(*r) && Matches(*r, target);
  });
}

std::size_t TweenSystem::Count() const {
  // Ended records stay in the list until the next Tick, so the list's size would be too high.
  return static_cast<std::size_t>(std::count_if(
      tweens_.begin(), tweens_.end(),
      [this](const std::unique_ptr<Record>& r) { return !r->dead && !TargetGone(*r); }));
}

// Unlike a takeover in StartRecord, this also ends fades still in their delay. No callbacks run,
// and the alpha stays where it was.
void TweenSystem::KillCameraFades() {
  for (auto& r : tweens_)
    if (r->action->Channel() != 0 && r->action->Key() == cameraFade_.get()) r->dead = true;
}

void TweenSystem::EnsureOverlay() {
  // The pass is added once, when the fade first becomes visible. Later fades reuse it, since it
  // reads the state at each draw.
  if (overlayPass_ != 0 || cameraFade_->alpha <= 0) return;
  auto* renderSystem = Engine::Current().GetSystem<RenderSystem>();
  // With no render system yet, overlayPass_ stays 0 and the next Tick tries again.
  if (!renderSystem) return;
  overlayPass_ = renderSystem->AddOverlayPass(
      engine::CameraFade::kOverlayOrder,
      [state = cameraFade_](render::OverlayList& list, glm::ivec2 size) {
        if (state->alpha <= 0) return;
        const Color& c = state->color;
        list.quads.push_back(render::ScreenQuad::FromRect(
            {0, 0, static_cast<float>(size.x), static_cast<float>(size.y)},
            {c.r, c.g, c.b, Math::Clamp01(state->alpha)}));
      });
}

}  // namespace engine
