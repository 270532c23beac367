/*
 * Switches images and texts on or off by their horizontal position. Start collects the widgets
 * once, so ones added later are not culled, and each FixedUpdate then tests them against min and
 * max.
 */
#include "game/menu/offscreen_widget_culler.h"

#include "engine/render/render_settings.h"

namespace game {

RC_REGISTER_COMPONENT(OffscreenWidgetCuller);

bool WidgetOnScreen(float x, float width, float min, float max) {
  return x >= min - width && x <= max + width;
}

void OffscreenWidgetCuller::Describe(engine::Fields& f) {
  f.Field("canvasScaler", canvasScaler);
  f.Field("imagens", imagens);
  f.Field("textos", textos);
  f.Field("min", min);
  f.Field("max", max);
  f.Field("scWidth", scWidth);
  f.Field("width", width);
}

void OffscreenWidgetCuller::Awake() {
  // Zero means not set; a value from the scene is kept.
  if (max == 0) max = static_cast<float>(engine::Screen::Width());
}

void OffscreenWidgetCuller::Start() {
  imagens.clear();
  textos.clear();
  for (auto* image : gameObject().GetComponentsInChildren<engine::ui::Image>(true))
    imagens.push_back(image);
  for (auto* text : gameObject().GetComponentsInChildren<engine::ui::Text>(true))
    textos.push_back(text);
  if (!canvasScaler) canvasScaler = GetComponentInParent<engine::ui::CanvasScaler>();
}

void OffscreenWidgetCuller::FixedUpdate() {
  if (!canvasScaler) return;
  scWidth = canvasScaler->referenceResolution.x;
  if (scWidth <= 0) return;
  auto cull = [&](engine::ui::Graphic* g) {
    auto* rect = g->GetComponent<engine::ui::RectTransform>();
    if (!rect) return;
    // Scales canvas units to screen pixels: 480 wide on a 1920 reference with max 1280 gives 320,
    // so the widget stays on from x = -320 to 1600.
    width = rect->Rect().width / scWidth * max;
    g->SetEnabled(WidgetOnScreen(g->transform().Position().x, width, min, max));
  };
  for (auto& image : imagens)
    if (image) cull(image.Get());
  for (auto& text : textos)
    if (text) cull(text.Get());
}

}  // namespace game
