#pragma once
// Tweens: a value driven from where it is to where it should be over a time, with an easing
// curve, an optional delay, loops and a completion callback. The engine's TweenSystem advances
// every tween once per frame, after the frame's Update and LateUpdate and before drawing.
//
//   Tween::Move(transform(), {0, 10, 0}, 2.0f).SetEase(Ease::InOutSine);
//   Tween::Scale(button, {1.25f, 1.25f, 1}, 0.5f).SetLoops(-1, LoopType::PingPong);
//   Tween::PunchScale(slider, {1, 1, 1}, 2.0f);
//   Tween::FadeCamera(1.0f, 1.0f).OnComplete([this] { ShowRevivePanel(); });
//
// Timing: a tween starts counting on the frame after the one that made it, in game seconds
// (a time scale of 0 holds it) unless SetRealTime() is asked for; it reaches its end value
// exactly on the first frame at which its delay plus duration times loops have passed. Start
// values are read when the delay is over, so a tween begun while another is finishing starts
// from where that one ended.
//
// Targets: a tween on a transform (or on a component, for fades) dies quietly, without its
// callbacks, once its target is destroyed. Kill, Pause and Resume act on every tween of an
// object, whichever of its components they drive.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/field_traits.h"
#include "engine/core/message.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/tween/easing.h"

namespace engine {

class Object;
class GameObject;
class Transform;
namespace ui {
class Graphic;
class CanvasGroup;
}  // namespace ui

// Restart: each loop runs from the start value to the end value. PingPong: odd loops run back
// from the end value to the start value (so 2 loops end where the tween began).
enum class LoopType {
  Restart,
  PingPong
};
RC_ENUM_NAMES(LoopType, "Restart", "PingPong")

// A running tween, by id. Every call on a handle whose tween has ended does nothing.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(unsigned long long id) : id_(id) {}
  unsigned long long Id() const { return id_; }
  // True while the tween exists: waiting out its delay, running or paused.
  bool IsActive() const;

  TweenHandle& SetDelay(float seconds);
  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetEase(std::string_view name);  // "easeInOutSine"; unknown: one log line, linear
  // count: how many times the tween plays (1 by default); -1 plays for ever.
  TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
  // Real seconds instead of game seconds: runs while the game is paused.
  TweenHandle& SetRealTime(bool on = true);
  // Ties the tween to an object's life and to Kill/Pause of that object (Value tweens have none
  // of their own).
  TweenHandle& SetTarget(const Object& owner);
  // Called once, after the end value is applied; not called when the tween is killed or its
  // target dies. Several may be added; they run in the order given.
  TweenHandle& OnComplete(std::function<void()> callback);
  // SendMessage(method, arg) on the receiver at completion, skipped if the receiver is gone.
  TweenHandle& OnComplete(const GameObject& receiver, std::string method, MessageArg arg = {});
  // An event bound in a data file, invoked at completion.
  TweenHandle& OnComplete(const Event& event);

  // Ends the tween now; with complete, first jumps to its end value and runs its callbacks.
  void Kill(bool complete = false);
  void Pause();
  void Resume();

 private:
  unsigned long long id_ = 0;
};

// The transform a tween drives, taken from a transform or an object (a null one makes the tween
// a no-op with one log line).
class TweenTarget {
 public:
  TweenTarget(Transform& t) : transform_(&t) {}
  TweenTarget(Transform* t) : transform_(t) {}
  TweenTarget(const Ref<Transform>& t) : transform_(t.Get()) {}
  TweenTarget(GameObject& g);
  TweenTarget(GameObject* g);
  TweenTarget(const Ref<GameObject>& g) : TweenTarget(g.Get()) {}
  Transform* Get() const { return transform_; }

 private:
  Transform* transform_ = nullptr;
};

// How a fade reads and writes the alpha (0..1) of whatever it fades.
struct AlphaAccess {
  std::function<float()> get;
  std::function<void(float)> set;
};

class Tween {
 public:
  // World position; MoveLocal: position relative to the parent.
  static TweenHandle Move(TweenTarget target, const Vector3& to, float seconds);
  static TweenHandle MoveLocal(TweenTarget target, const Vector3& to, float seconds);
  // One world (or local) axis; the other two stay free for other code to move.
  static TweenHandle MoveX(TweenTarget target, float to, float seconds);
  static TweenHandle MoveY(TweenTarget target, float to, float seconds);
  static TweenHandle MoveZ(TweenTarget target, float to, float seconds);
  static TweenHandle MoveLocalX(TweenTarget target, float to, float seconds);
  static TweenHandle MoveLocalY(TweenTarget target, float to, float seconds);
  static TweenHandle MoveLocalZ(TweenTarget target, float to, float seconds);

  // Local Euler angles (degrees) to the given ones, each axis the short way round.
  static TweenHandle Rotate(TweenTarget target, const Vector3& eulerTo, float seconds);
  // One local Euler angle to the given one, the short way round; the others keep their start.
  static TweenHandle RotateX(TweenTarget target, float degrees, float seconds);
  static TweenHandle RotateY(TweenTarget target, float degrees, float seconds);
  static TweenHandle RotateZ(TweenTarget target, float degrees, float seconds);
  // Adds the given local Euler angles over the time (720 about y turns twice).
  static TweenHandle RotateBy(TweenTarget target, const Vector3& eulerAmount, float seconds);

  // Local scale.
  static TweenHandle Scale(TweenTarget target, const Vector3& to, float seconds);
  // The scale swings out by `amount` and back, `vibrato` times over the time, ending exactly
  // where it began. A punch that starts while another runs on the same transform takes over its
  // resting scale, so repeated punches never leave the object grown or shrunk.
  static TweenHandle PunchScale(TweenTarget target, const Vector3& amount, float seconds,
                                float vibrato = 5.0f);

  // A value handed to onUpdate every frame (and once with `to` at the end).
  static TweenHandle Value(float from, float to, float seconds,
                           std::function<void(float)> onUpdate);
  static TweenHandle Value(const Vector3& from, const Vector3& to, float seconds,
                           std::function<void(const Vector3&)> onUpdate);
  static TweenHandle Value(const Color& from, const Color& to, float seconds,
                           std::function<void(const Color&)> onUpdate);

  // Alpha from where it is to `to` (0..1) through the given access, for the life of `owner`.
  static TweenHandle Alpha(const Object& owner, AlphaAccess access, float to, float seconds);
  // The alpha of a UI picture's or text's `color`, or of a canvas group (and so of everything
  // under it).
  static TweenHandle Fade(ui::Graphic& graphic, float toAlpha, float seconds);
  static TweenHandle Fade(ui::CanvasGroup& group, float toAlpha, float seconds);

  // The full-screen camera fade (see camera_fade.h): its alpha from where it is to `toAlpha`,
  // its colour set to `color` when the fade starts. A camera fade that starts ends any other
  // that is running.
  static TweenHandle FadeCamera(float toAlpha, float seconds, const Color& color = Color::Black());

  // Every tween of the object (a component stands for its object). Returns how many.
  static int Kill(const Object* target, bool complete = false);
  static void KillAll(bool complete = false);
  static int Pause(const Object* target);
  static int Resume(const Object* target);
  static bool IsTweening(const Object* target);
};

}  // namespace engine
