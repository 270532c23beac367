#pragma once
// Runs the tweens of one engine. It ticks in the frame's render hooks, ahead of the UI and the
// renderer (so what is drawn is this frame's value): after Update, coroutines and LateUpdate.
// Tween:: calls add one to the current engine when it has none, so the app needs no set-up;
// adding it explicitly is harmless:
//   engine.AddSystem(std::make_unique<TweenSystem>());
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_action.h"

namespace engine {

namespace tween {
struct CameraFadeState {
  Color color = Color::Black();
  float alpha = 0;
};
}  // namespace tween

class TweenSystem final : public EngineSystem {
 public:
  struct Record;
  TweenSystem();
  ~TweenSystem() override;

  // Ticks after Update and before LateUpdate, so chase cameras, the UI layout and the renderer
  // all see this frame's values.
  static constexpr int kOrder = -950;
  int Order() const override { return kOrder; }
  void AfterUpdate() override;

  // The current engine's tween system, adding one when it has none.
  static TweenSystem& Current();

  // Advances every tween by the given game and real seconds.
  void Tick(double gameSeconds, double realSeconds);

  // A new tween around an action; `target` (may be null) is the object whose life it follows.
  TweenHandle Add(std::unique_ptr<tween::Action> action, const Object* target, float seconds);

  int Kill(const Object* target, bool complete);
  // Jumps the tween to its end value and runs its callbacks (unless its target is gone).
  void CompleteNow(Record& r);
  void KillAll(bool complete);
  int SetPaused(const Object* target, bool paused);
  bool IsTweening(const Object* target) const;
  // Tweens alive (waiting, running or paused).
  std::size_t Count() const;

  tween::CameraFadeState& FadeState() { return *cameraFade_; }
  const std::shared_ptr<tween::CameraFadeState>& FadeStateShared() const { return cameraFade_; }
  void KillCameraFades();

  // What a handle reaches (internal to the tween module).
  struct Record {
    unsigned long long id = 0;
    std::unique_ptr<tween::Action> action;
    bool hasTarget = false;
    Ref<Object> target;     // the object whose life the tween follows
    Ref<GameObject> owner;  // the object Kill/Pause per target matches
    double delay = 0;
    double duration = 0;
    double elapsed = 0;
    Ease ease = Ease::Linear;
    int loops = 1;  // -1: for ever
    LoopType loopType = LoopType::Restart;
    bool realTime = false;
    bool paused = false;
    bool started = false;
    bool dead = false;
    long long createdFrame = 0;
    std::vector<std::function<void()>> onComplete;
  };
  Record* Find(unsigned long long id);

 private:
  bool TargetGone(const Record& r) const { return r.hasTarget && !r.target; }
  bool Matches(const Record& r, const Object* target) const;
  bool StartRecord(Record& r);
  void Finish(Record& r);
  void RunCallbacks(Record& r);
  void EnsureOverlay();

  std::vector<std::unique_ptr<Record>> tweens_;
  unsigned long long nextId_ = 1;
  std::shared_ptr<tween::CameraFadeState> cameraFade_;
  int overlayPass_ = 0;
};

}  // namespace engine
