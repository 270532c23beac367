#pragma once
// What one tween drives. The system owns the timing; an action only reads its start values when
// the tween begins and applies an eased progress (0 = start, 1 = end; back, elastic and spring
// curves overshoot) every frame. Actions reach their target through Refs and answer false when
// it is gone.
#include <functional>
#include <memory>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "engine/tween/tween.h"

namespace engine::tween {

class Action {
 public:
  virtual ~Action() = default;
  virtual bool Begin() = 0;
  virtual bool Apply(float eased) = 0;
  // Tweens of the same non-zero channel on the same key replace each other when they begin:
  // the newer one takes over from the older (TakeOver) and the older ends quietly.
  virtual int Channel() const { return 0; }
  virtual const void* Key() const { return nullptr; }
  virtual void TakeOver(const Action&) {}
};

enum class MoveSpace {
  World,
  Local
};

// Axis mask bits.
inline constexpr int kAxisX = 1;
inline constexpr int kAxisY = 2;
inline constexpr int kAxisZ = 4;
inline constexpr int kAllAxes = kAxisX | kAxisY | kAxisZ;

std::unique_ptr<Action> MakeMove(Transform& t, MoveSpace space, int axes, const Vector3& to);
// Local Euler angles; `relative` adds `amount` instead of heading for it the short way.
std::unique_ptr<Action> MakeRotate(Transform& t, int axes, const Vector3& amount, bool relative);
std::unique_ptr<Action> MakeScale(Transform& t, const Vector3& to);
std::unique_ptr<Action> MakePunchScale(Transform& t, const Vector3& amount, float vibrato);
std::unique_ptr<Action> MakeValue(float from, float to, std::function<void(float)> onUpdate);
std::unique_ptr<Action> MakeValue(const Vector3& from, const Vector3& to,
                                  std::function<void(const Vector3&)> onUpdate);
std::unique_ptr<Action> MakeValue(const Color& from, const Color& to,
                                  std::function<void(const Color&)> onUpdate);
std::unique_ptr<Action> MakeAlpha(AlphaAccess access, float to);

}  // namespace engine::tween

namespace engine::tween {
struct CameraFadeState;
std::unique_ptr<Action> MakeCameraFade(const std::shared_ptr<CameraFadeState>& state, float to,
                                       const Color& color);
}  // namespace engine::tween
