/*
 * Ties a canvas to the UI system for as long as it is enabled: enabling takes a fresh serial,
 * registers it and lays it out, and disabling unregisters it. Walks up the parents tell whether it
 * heads its tree, and disabled canvases on the way don't count.
 */
#include "engine/ui/canvas.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

RC_REGISTER_COMPONENT(Canvas);

void Canvas::Describe(Fields& f) {
  f.Field("renderMode", renderMode);
  f.Field("sortingOrder", sortingOrder);
  f.Field("scaleFactor", scaleFactor);
}

RectTransform* Canvas::rectTransform() const {
  return GetComponent<RectTransform>();
}

bool Canvas::IsRootCanvas() const {
  for (const Transform* t = transform().Parent(); t; t = t->Parent())
    if (const Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->IsEnabled()) return false;
  return true;
}

Canvas* Canvas::RootCanvas() {
  Canvas* root = this;
  // The walk goes on to the top and overwrites `root` at each enabled canvas, so the outermost one
  // wins.
  for (const Transform* t = transform().Parent(); t; t = t->Parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->IsEnabled()) root = c;
  return root;
}

void Canvas::ForceUpdateCanvases() {
  if (UiSystem* ui = UiSystem::Find()) ui->LayoutNow();
}

void Canvas::Awake() {
  // The layout walk skips a root canvas that has no RectTransform.
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
  InvalidateUiNode(gameObject());
}

void Canvas::OnEnable() {
  if (UiSystem* ui = UiSystem::Find()) {
    enableSerial_ = ui->NextCanvasSerial();
    ui->RegisterCanvas(this);
    // Lay the new tree out at once, so scripts that start this frame read real positions.
    ui->LayoutCanvas(*this);
  } else {
    UiSystem::WarnMissing();
  }
}

void Canvas::OnDisable() {
  if (UiSystem* ui = UiSystem::Find()) ui->UnregisterCanvas(this);
}

}  // namespace engine::ui
