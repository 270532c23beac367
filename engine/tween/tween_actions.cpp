/*
 * Implements what the tweens drive: position, rotation, scale, a scale punch, plain values and
 * alpha. TweenSystem calls Begin once, when the delay is over, to capture the start, and then
 * Apply with an eased progress. Apply computes from the stored start and end, not from the
 * previous frame's result, so errors do not build up and a tween can loop or run backwards.
 * Transform actions answer false once the transform is gone, which ends the tween without
 * callbacks; value and alpha actions rely on the target recorded with the tween, if it has one.
 */
#include <cmath>
#include <utility>

#include "engine/tween/tween_action.h"

namespace engine::tween {
namespace {

// The factor is not clamped, so overshoot passes through: from 0 to 10 with e = 1.1 gives 11.
Vector3 Mix(const Vector3& a, const Vector3& b, float e) {
  return a + (b - a) * e;
}

class MoveAction final : public Action {
 public:
  MoveAction(Transform& t, MoveSpace space, int axes, const Vector3& to)
      : target_(&t), space_(space), axes_(axes), to_(to) {}
  bool Begin() override {
    if (!target_) return false;
    // The start is read in the same space as to_; mixing world and local values would make the
    // first frame jump under a moved parent.
    from_ = Read();
    return true;
  }
  bool Apply(float e) override {
    if (!target_) return false;
    // Only the tweened axes are written; the others keep what other code gives them.
    Vector3 p = (axes_ == kAllAxes) ? Vector3{} : Read();
    // All three axes are mixed although to_ may hold filler zeros. MoveX from (2, 5, 0) to 10 at e
    // = 0.5 gives v = (6, 2.5, 0), and the mask then takes only x, leaving (6, 5, 0).
    Vector3 v = Mix(from_, to_, e);
    if (axes_ & kAxisX) p.x = v.x;
    if (axes_ & kAxisY) p.y = v.y;
    if (axes_ & kAxisZ) p.z = v.z;
    if (space_ == MoveSpace::World)
      target_->SetPosition(p);
    else
      target_->SetLocalPosition(p);
    return true;
  }

 private:
  Vector3 Read() const {
    return space_ == MoveSpace::World ? target_->Position() : target_->LocalPosition();
  }
  Ref<Transform> target_;
  MoveSpace space_;
  int axes_;
  Vector3 to_;
  Vector3 from_{};
};

class RotateAction final : public Action {
 public:
  RotateAction(Transform& t, int axes, const Vector3& amount, bool relative)
      : target_(&t), axes_(axes), amount_(amount), relative_(relative) {}
  bool Begin() override {
    if (!target_) return false;
    // The start angles are kept, not read back each frame: a rotation read back as Euler angles
    // may come out as another, equivalent triple, which would make the untouched axes jump.
    from_ = target_->LocalEulerAngles();
    // Bits 1, 2 and 4 line up with vector indices 0, 1 and 2, so the mask constants must keep this
    // order. Heading from 350 to 10 gives a delta of 20, through 360, instead of going back by
    // 340.
    for (int i = 0; i < 3; ++i) {
      if (!(axes_ & (1 << i)))
        delta_[i] = 0;
      else
        delta_[i] = relative_ ? amount_[i] : Math::DeltaAngle(from_[i], amount_[i]);
    }
    return true;
  }
  bool Apply(float e) override {
    if (!target_) return false;
    // All three angles are written each time, so changes that other code makes to an untouched
    // axis are overwritten. As from_ stays fixed, RotateBy 90 with 3 Restart loops ends 90 from
    // the start, not 270.
    target_->SetLocalEulerAngles(from_ + delta_ * e);
    return true;
  }

 private:
  Ref<Transform> target_;
  int axes_;
  Vector3 amount_;
  bool relative_;
  Vector3 from_{};
  Vector3 delta_{};
};

class ScaleAction final : public Action {
 public:
  ScaleAction(Transform& t, const Vector3& to) : target_(&t), to_(to) {}
  bool Begin() override {
    if (!target_) return false;
    from_ = target_->LocalScale();
    return true;
  }
  bool Apply(float e) override {
    if (!target_) return false;
    // Scale tweens use channel 0 and so do not replace each other; when two run on one transform,
    // the one later in the system's list wins each frame.
    target_->SetLocalScale(Mix(from_, to_, e));
    return true;
  }

 private:
  Ref<Transform> target_;
  Vector3 to_;
  Vector3 from_{};
};

class PunchScaleAction final : public Action {
 public:
  PunchScaleAction(Transform& t, const Vector3& amount, float vibrato)
      : target_(&t), key_(&t), amount_(amount), vibrato_(vibrato) {}
  bool Begin() override {
    if (!target_) return false;
    // This may catch the scale in the middle of an older punch. StartRecord calls TakeOver right
    // after Begin to put that right.
    base_ = target_->LocalScale();
    return true;
  }
  // The eased progress is the punch's time; the wobble itself is the punch curve.
  bool Apply(float e) override {
    if (!target_) return false;
    // The curve is 0 at both ends, so the scale lands back on base_. With base 1 and amount 0.5, a
    // wobble of +1 shows as 1.5.
    target_->SetLocalScale(base_ + amount_ * Easing::Punch(e, vibrato_));
    return true;
  }
  int Channel() const override { return 1; }
  // Only compared as an identity and not dereferenced, so it needs no Ref.
  const void* Key() const override { return key_; }
  void TakeOver(const Action& older) override {
    // The cast holds because StartRecord pairs only actions with equal channel and key. Another
    // action type must not use channel 1 with a transform as its key.
    base_ = static_cast<const PunchScaleAction&>(older).base_;
  }

 private:
  Ref<Transform> target_;
  const void* key_;
  Vector3 amount_;
  float vibrato_;
  Vector3 base_{1, 1, 1};
};

template <class T, class Fn>
class ValueAction final : public Action {
 public:
  ValueAction(T from, T to, Fn fn) : from_(from), to_(to), fn_(std::move(fn)) {}
  bool Begin() override { return true; }
  bool Apply(float e) override {
    // An empty function is allowed: the tween still runs out its time and fires OnComplete, so it
    // can serve as a timer.
    if (fn_) fn_(Lerp(from_, to_, e));
    return true;
  }

 private:
  static float Lerp(float a, float b, float e) { return a + (b - a) * e; }
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float e) { return Mix(a, b, e); }
  static Color Lerp(const Color& a, const Color& b, float e) {
    // Channels are not clamped, so an overshooting curve can hand onUpdate values outside 0..1.
    return {a.r + (b.r - a.r) * e, a.g + (b.g - a.g) * e, a.b + (b.b - a.b) * e,
            a.a + (b.a - a.a) * e};
  }
  T from_;
  T to_;
  Fn fn_;
};

class AlphaAction final : public Action {
 public:
  AlphaAction(AlphaAccess access, float to) : access_(std::move(access)), to_(to) {}
  bool Begin() override {
    if (!access_.get || !access_.set) return false;
    // Read only now, so a fade queued behind another starts from the alpha that one left.
    from_ = access_.get();
    return true;
  }
  bool Apply(float e) override {
    // Overshooting curves must not push an alpha outside 0..1.
    access_.set(Math::Clamp01(from_ + (to_ - from_) * e));
    return true;
  }

 private:
  AlphaAccess access_;
  float to_;
  float from_ = 0;
};

}  // namespace

std::unique_ptr<Action> MakeMove(Transform& t, MoveSpace space, int axes, const Vector3& to) {
  return std::make_unique<MoveAction>(t, space, axes, to);
}
std::unique_ptr<Action> MakeRotate(Transform& t, int axes, const Vector3& amount, bool relative) {
  return std::make_unique<RotateAction>(t, axes, amount, relative);
}
std::unique_ptr<Action> MakeScale(Transform& t, const Vector3& to) {
  return std::make_unique<ScaleAction>(t, to);
}
std::unique_ptr<Action> MakePunchScale(Transform& t, const Vector3& amount, float vibrato) {
  return std::make_unique<PunchScaleAction>(t, amount, vibrato);
}
std::unique_ptr<Action> MakeValue(float from, float to, std::function<void(float)> onUpdate) {
  return std::make_unique<ValueAction<float, std::function<void(float)>>>(from, to,
                                                                          std::move(onUpdate));
}
std::unique_ptr<Action> MakeValue(const Vector3& from, const Vector3& to,
                                  std::function<void(const Vector3&)> onUpdate) {
  return std::make_unique<ValueAction<Vector3, std::function<void(const Vector3&)>>>(
      from, to, std::move(onUpdate));
}
std::unique_ptr<Action> MakeValue(const Color& from, const Color& to,
                                  std::function<void(const Color&)> onUpdate) {
  return std::make_unique<ValueAction<Color, std::function<void(const Color&)>>>(
      from, to, std::move(onUpdate));
}
std::unique_ptr<Action> MakeAlpha(AlphaAccess access, float to) {
  // Clamping the goal keeps the pace right: a fade from 0 to 2 would otherwise reach 1 at half its
  // progress and then sit there.
  return std::make_unique<AlphaAction>(std::move(access), Math::Clamp01(to));
}

}  // namespace engine::tween
