/*
 * Keeps what drawn widgets share: a cached rectangle, the canvas lookup and the run-time tint.
 * CrossFadeColor records a start and an end colour, and TickFade moves the tint between them on
 * later calls until the duration has passed. SetTint ends a running fade, so the latest request
 * wins.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void Graphic::Describe(Fields& f) {
  f.Field("color", color);
  f.Field("raycastTarget", raycastTarget);
}

void Graphic::Awake() {
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
  InvalidateUiNode(gameObject());
}

void Graphic::OnDestroy() {
  InvalidateUiNode(gameObject());
}

RectTransform* Graphic::rectTransform() const {
  RectTransform* rt = rect_.Get();
  // A rectangle on its way out is not handed on: the lookup runs again and replaces the cache,
  // even with null.
  if (!rt || rt->IsBeingDestroyed()) {
    rt = GetComponent<RectTransform>();
    rect_.Reset(rt);
  }
  return rt;
}

Canvas* Graphic::canvas() const {
  for (const Transform* t = &transform(); t; t = t->Parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->IsEnabled()) return c;
  return nullptr;
}

void Graphic::SetTint(const Color& c) {
  fade_.active = false;
  tint_ = c;
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale,
                             bool useAlpha, bool useRGB) {
  if (!useRGB && !useAlpha) return;
  Color to = tint_;
  if (useRGB) to.r = target.r, to.g = target.g, to.b = target.b;
  if (useAlpha) to.a = target.a;
  if (duration <= 0.0f) {
    SetTint(to);
    return;
  }
  // Starts from the current tint, so interrupting a fade halfway causes no jump. A duration of 0
  // must not get here, because TickFade divides by it.
  fade_ = {true, tint_, to, duration, 0.0f, ignoreTimeScale};
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  CrossFadeColor({1, 1, 1, alpha}, duration, ignoreTimeScale, true, false);
}

void Graphic::TickFade(float deltaTime, float unscaledDeltaTime) {
  if (!fade_.active) return;
  fade_.elapsed += fade_.ignoreTimeScale ? unscaledDeltaTime : deltaTime;
  const float t = Math::Clamp01(fade_.elapsed / fade_.duration);
  tint_ = Lerp(fade_.from, fade_.to, t);
  if (t >= 1.0f) fade_.active = false;
}

}  // namespace engine::ui
