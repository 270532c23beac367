#pragma once
// A full-screen overlay that fades in and out, and can tell an object when it is fully dark
// (the moment to switch what is behind it). One per process; it survives scene loads and the
// static calls reach it (they do nothing while there is none).
//
// Fade(target, "Operation", a) fades in by speed * a alpha per drawing pass; at full alpha it
// calls target's operation by name (SendMessage) and fades out again. Without a target it stays
// dark until FadeOut. The overlay is `overlay`, an image under a screen-space canvas without a
// scaler (so its units are pixels); one is made when none is set. What it draws is
// `overlayColor` tinted by `color`, of which only the alpha changes. It starts dark: a scene
// that holds one reveals itself with FadeOut.
#include <string>

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"

namespace toolkit {

enum class ScreenFadeStatus : int {
  idle = 0,
  fade_in = 1,
  fade_max = 2,
  fade_out = 3
};
RC_ENUM_NAMES(ScreenFadeStatus, "idle", "fade_in", "fade_max", "fade_out")

class ScreenFade final : public engine::Component {
  RC_COMPONENT(ScreenFade)

 public:
  using Status = ScreenFadeStatus;

  engine::Ref<engine::ui::Image> overlay;
  engine::Color overlayColor = engine::Color::Black();
  engine::Ref<engine::Camera> currentCamera;
  engine::Ref<engine::GameObject> eventTarget;
  std::string eventTargetFunction;
  float alphaVariation = 0;  // alpha change per pass, speed already applied
  float variation = 0;       // signed change applied per pass
  Status status = Status::idle;
  engine::Color color = engine::Color::White();
  float speed = 3;

  void Describe(engine::Fields& f) override;

  static ScreenFade* instance();
  static void Fade(engine::GameObject* eventTarget, const std::string& eventTargetFunction,
                   float alphaVariation);
  static void FadeOut(engine::GameObject* eventTarget, const std::string& eventTargetFunction,
                      float alphaVariation);
  static void FullDark();
  static void SetDepth(int depth);

  // Fits the overlay over the screen with 5 pixels to spare on every side.
  void SetSize();
  // One drawing pass: moves the alpha and the state (called once per frame).
  void Pass();

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  void ApplyTint();
  void EnsureOverlay();
};

// The overlay rectangle for a screen of that many pixels: x, y of the lower-left corner from
// the screen's centre, width, height.
struct OverlayRect {
  int x, y, width, height;
};
OverlayRect ScreenFadeRect(int screenWidth, int screenHeight);

}  // namespace toolkit
