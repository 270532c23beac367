/*
 * Drives a full-screen colour fade through one small state of alpha and colour. A camera fade
 * action shares ownership of the state it is given and writes alpha into it as the tween runs,
 * while the static accessors go through the current TweenSystem.
 */
#include "engine/tween/camera_fade.h"

#include <memory>

#include "engine/tween/tween_system.h"

namespace engine {
namespace tween {
namespace {
class CameraFadeAction final : public Action {
 public:
  CameraFadeAction(std::shared_ptr<CameraFadeState> state, float to, const Color& color)
      : state_(std::move(state)), to_(Math::Clamp01(to)), color_(color) {}
  bool Begin() override {
    // The start is read here, not in the constructor, so the fade leaves from the alpha found when
    // it begins. The colour switches at once, unblended.
    from_ = state_->alpha;
    state_->color = color_;
    return true;
  }
  bool Apply(float e) override {
    // Curves may overshoot: fading 0 to 1 with e = 1.1 gives 1.1, stored as 1.
    state_->alpha = Math::Clamp01(from_ + (to_ - from_) * e);
    return true;
  }
  int Channel() const override { return 2; }
  const void* Key() const override { return state_.get(); }

 private:
  std::shared_ptr<CameraFadeState> state_;
  float to_;
  Color color_;
  float from_ = 0;
};
}  // namespace

std::unique_ptr<Action> MakeCameraFade(const std::shared_ptr<CameraFadeState>& state, float to,
                                       const Color& color) {
  return std::make_unique<CameraFadeAction>(state, to, color);
}
}  // namespace tween

float CameraFade::Alpha() {
  return TweenSystem::Current().FadeState().alpha;
}

Color CameraFade::Color() {
  engine::Color c = TweenSystem::Current().FadeState().color;
  c.a = 1;
  return c;
}

void CameraFade::Set(float alpha, const engine::Color& color) {
  TweenSystem& system = TweenSystem::Current();
  // Fades end first, or a running one could overwrite the new alpha.
  system.KillCameraFades();
  system.FadeState().alpha = Math::Clamp01(alpha);
  system.FadeState().color = color;
}

}  // namespace engine
