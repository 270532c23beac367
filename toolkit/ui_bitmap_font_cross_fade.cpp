#include "toolkit/ui_bitmap_font_cross_fade.h"

namespace toolkit {

RC_REGISTER_COMPONENT(UIBitmapFontCrossFade);

void UIBitmapFontCrossFade::Describe(engine::Fields& f) {
  f.Field("canvasGroup", canvasGroup);
  f.Field("startAlpha", startAlpha);
  f.Field("endAlpha", endAlpha);
  f.Field("duration", duration);
  f.Field("step", step);
  f.Field("ignoreTimeScale", ignoreTimeScale);
}

void UIBitmapFontCrossFade::CrossFadeAlpha(engine::ui::CanvasGroup* group, float alpha,
                                           float seconds, bool realTime) {
  if (!group) return;
  canvasGroup = group;
  endAlpha = alpha;
  duration = seconds;
  ignoreTimeScale = realTime;
  step = engine::Time::DeltaTime();
  startAlpha = group->alpha;
  // Two fades of one group would fight each other; the newer one wins.
  if (routine_) StopCoroutine(routine_);
  routine_ = {};
  if (!IsActiveAndEnabled() || duration <= 0) {
    group->alpha = endAlpha;
    return;
  }
  routine_ = StartCoroutine(Fade());
}

engine::Coroutine UIBitmapFontCrossFade::Fade() {
  float t = 0;
  while (t <= duration) {
    if (!canvasGroup) co_return;
    canvasGroup->alpha =
        engine::Math::Lerp(startAlpha, endAlpha, engine::Math::Clamp01(t / duration));
    if (ignoreTimeScale) {
      t += engine::Time::UnscaledDeltaTime();
      co_await engine::NextFrame{};
    } else {
      // A fade begun while the game stood still would never move: it takes its pace from the
      // first frame that has time in it.
      if (step <= 0) step = engine::Time::DeltaTime();
      t += step;
      co_await engine::WaitForEndOfFrame{};
    }
  }
  if (canvasGroup) canvasGroup->alpha = endAlpha;
  routine_ = {};
}

}  // namespace toolkit
