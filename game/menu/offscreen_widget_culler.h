#pragma once
// On a canvas panel that slides: hides (disables, keeping them in place) the images and texts
// below it that lie horizontally off screen, once per physics step, so a long strip draws only
// what shows.
#include <vector>

#include "engine/core/core.h"
#include "engine/ui/ui.h"

namespace game {

class OffscreenWidgetCuller : public engine::Component {
  RC_COMPONENT(OffscreenWidgetCuller)
 public:
  engine::Ref<engine::ui::CanvasScaler> canvasScaler;
  std::vector<engine::Ref<engine::ui::Image>> imagens;
  std::vector<engine::Ref<engine::ui::Text>> textos;
  float min = 0;
  float max = 0;  // the screen width in pixels when the component is made
  float scWidth = 0, width = 0;

  void Describe(engine::Fields& f) override;

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
};

// Whether a widget of `width` whose world x is `x` shows between min and max (inclusive, with
// its width of slack on both sides).
bool WidgetOnScreen(float x, float width, float min, float max);

}  // namespace game
