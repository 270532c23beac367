/*
 * Covers the whole screen with a tinted picture and moves its opacity up or down to hide and
 * reveal scenes. Fade and FadeOut only set the starting alpha, the step and the status; Pass, run
 * in each LateUpdate, does the movement and returns to idle at the end. The static functions act
 * on the last instance to wake and do nothing when there is none. The visible colour is the
 * product of overlayColor and the moving color.
 */
#include "toolkit/screen_fade.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace toolkit {

RC_REGISTER_COMPONENT(ScreenFade);

namespace {
// Above every canvas the game makes.
constexpr int kOverlaySortingOrder = 30000;

engine::Ref<ScreenFade>& InstanceRef() {
  static engine::Ref<ScreenFade> instance;
  return instance;
}
}  // namespace

// Five pixels larger than the screen on each side, measured from the centre, so rounding leaves no
// gap at the edges: 1280 by 720 gives x -645, y -365, width 1290 and height 730.
OverlayRect ScreenFadeRect(int screenWidth, int screenHeight) {
  return {-((screenWidth + 10) / 2), -((screenHeight + 10) / 2), screenWidth + 10,
          screenHeight + 10};
}

void ScreenFade::Describe(engine::Fields& f) {
  f.Field("overlay", overlay);
  f.Field("overlayColor", overlayColor);
  f.Field("currentCamera", currentCamera);
  f.Field("eventTarget", eventTarget);
  f.Field("eventTargetFunction", eventTargetFunction);
  f.Field("alphaVariation", alphaVariation);
  f.Field("variation", variation);
  f.Field("status", status);
  f.Field("color", color);
  f.Field("speed", speed);
  f.Method("SetSize", &ScreenFade::SetSize);
}

ScreenFade* ScreenFade::instance() {
  return InstanceRef().Get();
}

void ScreenFade::Awake() {
  if (gameObject().IsTemplate()) return;  // templates are copied, never run
  engine::DontDestroyOnLoad(&gameObject());
  InstanceRef().Reset(this);
  EnsureOverlay();
  // Dark until the first FadeOut reveals the scene.
  color = engine::Color::White();
  ApplyTint();
}

void ScreenFade::Start() {
  SetSize();
}

void ScreenFade::LateUpdate() {
  Pass();
}

// Builds the picture only when none was assigned. Its canvas hangs below this object, so it is
// kept across scene loads along with it.
void ScreenFade::EnsureOverlay() {
  if (overlay) return;
  engine::World& world = gameObject().world();
  engine::GameObject* canvasObject = world.CreateObject("ScreenFadeCanvas", &transform());
  canvasObject->AddComponent<engine::ui::RectTransform>();
  canvasObject->AddComponent<engine::ui::Canvas>()->sortingOrder = kOverlaySortingOrder;
  engine::GameObject* picture = world.CreateObject("ScreenFadeOverlay", &canvasObject->transform());
  picture->AddComponent<engine::ui::RectTransform>();
  auto* image = picture->AddComponent<engine::ui::Image>();
  // The picture lies over everything even when transparent, so it must not catch the clicks meant
  // for the controls beneath.
  image->raycastTarget = false;
  overlay = image;
}

void ScreenFade::ApplyTint() {
  if (!overlay) return;
  engine::Color c = engine::ui::Multiply(overlayColor, color);
  // The two alphas multiply, so a half-transparent overlayColor at color.a 0.5 shows at 0.25 and
  // never gets beyond its own 0.5.
  c.a = engine::Math::Clamp01(overlayColor.a * color.a);
  overlay->color = c;
}

void ScreenFade::SetSize() {
  if (!overlay) return;
  auto* rect = overlay->rectTransform();
  if (!rect) return;
  // This size serves when there is no UI system to ask.
  engine::Vector2 screen{1280, 720};
  if (auto* ui = engine::ui::UiSystem::Find()) screen = ui->ScreenSize();
  const OverlayRect r = ScreenFadeRect(static_cast<int>(screen.x), static_cast<int>(screen.y));
  // Anchored at the screen's centre with the pivot in the rectangle's (0, 0) corner, because
  // ScreenFadeRect gives that corner's offset from the centre.
  rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
  rect->pivot = {0, 0};
  rect->anchoredPosition = {static_cast<float>(r.x), static_cast<float>(r.y)};
  rect->sizeDelta = {static_cast<float>(r.width), static_cast<float>(r.height)};
}

void ScreenFade::SetDepth(int depth) {
  ScreenFade* fade = instance();
  if (!fade || !fade->currentCamera) return;
  if (fade->currentCamera->depth != static_cast<float>(depth))
    fade->currentCamera->depth = static_cast<float>(depth);
}

void ScreenFade::FullDark() {
  ScreenFade* fade = instance();
  if (!fade) return;
  // White is the neutral tint, so overlayColor shows unchanged. The status is left alone: a fade
  // that is under way goes on from here.
  fade->color = engine::Color::White();
  fade->ApplyTint();
}

void ScreenFade::Fade(engine::GameObject* target, const std::string& function, float a) {
  ScreenFade* fade = instance();
  if (!fade) return;
  fade->eventTarget = target;
  fade->eventTargetFunction = function;
  // The step is applied once per frame and not scaled by time. With a step of 0.25 the alpha is
  // full after four passes; the fifth tells the target and turns the direction, and four more
  // clear the screen. Without a target it stays covered.
  fade->alphaVariation = fade->speed * a;
  fade->color.a = 0;
  fade->variation = fade->alphaVariation;
  fade->status = Status::fade_in;
}

void ScreenFade::FadeOut(engine::GameObject* target, const std::string& function, float a) {
  ScreenFade* fade = instance();
  if (!fade) return;
  FullDark();
  fade->alphaVariation = fade->speed * a;
  fade->eventTargetFunction = function;
  fade->color.a = 1;
  fade->variation = -fade->alphaVariation;
  fade->status = Status::fade_out;
  // Sent at once, while the screen is still fully covered, and not when the fade has finished. The
  // target is not stored in eventTarget.
  if (target) target->SendMessage(function, {}, true);
}

void ScreenFade::Pass() {
  // An idle overlay costs nothing per frame, but changes to overlayColor or the screen size are
  // not picked up until the next fade.
  if (status == Status::idle) return;
  color.a += variation;
  switch (status) {
    case Status::fade_in:
      if (color.a >= 1) {
        color.a = 1;
        status = Status::fade_max;
      }
      break;
    case Status::fade_max:
      color.a = 1;  // held at full until someone is told or FadeOut comes
      if (eventTarget) {
        eventTarget->SendMessage(eventTargetFunction, {}, true);
        status = Status::fade_out;
        // Turning the sign makes the way down as fast as the way up.
        variation = -variation;
      }
      break;
    case Status::fade_out:
      if (color.a <= 0) {
        color.a = 0;
        status = Status::idle;
      }
      break;
    case Status::idle:
      break;
  }
  ApplyTint();
  // Repeated on every pass so that a change of screen size in the middle of a fade leaves no
  // uncovered strip.
  SetSize();
}

}  // namespace toolkit
