#pragma once
// Fades a canvas group's alpha for the bitmap-font widget. On game time every step advances by
// the frame time of the frame the fade began in (the fade is paced per frame, as authored);
// with ignoreTimeScale it runs on real frame times and goes on while the game is paused.
#include "engine/core/core.h"
#include "engine/ui/canvas_group.h"

namespace toolkit {

class UIBitmapFontCrossFade final : public engine::Component {
  RC_COMPONENT(UIBitmapFontCrossFade)

 public:
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  float startAlpha = 1;
  float endAlpha = 1;
  float duration = 0;
  float step = 0;  // seconds: the frame time when the fade began
  bool ignoreTimeScale = false;

  void Describe(engine::Fields& f) override;

  // Starts a fade of `group` to `alpha` over `duration` seconds, replacing one running.
  void CrossFadeAlpha(engine::ui::CanvasGroup* group, float alpha, float duration,
                      bool ignoreTimeScale);
  bool IsFading() const { return static_cast<bool>(routine_); }

 private:
  engine::Coroutine Fade();
  engine::CoroutineHandle routine_;
};

}  // namespace toolkit
