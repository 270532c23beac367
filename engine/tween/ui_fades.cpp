#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

// The accessors hold plain pointers: the tween system checks that the component is alive
// before every read or write, and ends the tween once it is gone.
TweenHandle Tween::Fade(ui::Graphic& graphic, float toAlpha, float seconds) {
  ui::Graphic* g = &graphic;
  return Alpha(graphic, {[g] { return g->color.a; }, [g](float a) { g->color.a = a; }}, toAlpha,
               seconds);
}

TweenHandle Tween::Fade(ui::CanvasGroup& group, float toAlpha, float seconds) {
  ui::CanvasGroup* c = &group;
  return Alpha(group, {[c] { return c->alpha; }, [c](float a) { c->alpha = a; }}, toAlpha, seconds);
}

}  // namespace engine
