/*
 * Drives the UI with scripted presses and drags. The immediate helpers find the UiSystem, refresh
 * the layout, raycast for the return value and then send down, move and up straight to it. The
 * Simulate functions only feed touches to the input state, which the UI reads in its next
 * BeginFrame.
 */
#include "engine/ui/ui_simulate.h"

#include <algorithm>

#include "engine/input/input_state.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {
namespace {

UiSystem* System(std::string_view action) {
  UiSystem* ui = UiSystem::Find();
  if (!ui) Log::Warning("UI: cannot " + std::string(action) + ": the engine has no UiSystem");
  return ui;
}

// Climbs from the hit to the root, so that hitting a label inside a button counts as hitting the
// button; no hit gives false.
bool IsInside(const GameObject* hit, const GameObject& object) {
  for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->Parent())
    if (&t->gameObject() == &object) return true;
  return false;
}

// The centre of an object able to take the pointer, or nothing (with a log line).
std::optional<Vector2> Target(GameObject& object, std::string_view action) {
  if (!object.ActiveInHierarchy()) {
    Log::Warning("UI: cannot " + std::string(action) + " " + ObjectPathOf(&object) +
                 ": it is not active");
    return std::nullopt;
  }
  const RectTransform* rt = object.GetComponent<RectTransform>();
  if (!rt) {
    Log::Warning("UI: cannot " + std::string(action) + " " + ObjectPathOf(&object) +
                 ": it has no RectTransform");
    return std::nullopt;
  }
  return ScreenCenterOf(*rt);
}

bool Landed(UiSystem& ui, Vector2 at, GameObject& object, std::string_view action) {
  // Only reports where the pointer would land; the callers send the press even when something else
  // is on top.
  GameObject* hit = ui.Raycast(at);
  if (IsInside(hit, object)) return true;
  Log::Warning("UI: " + std::string(action) + " on " + ObjectPathOf(&object) + " reached " +
               (hit ? ObjectPathOf(hit) : std::string("nothing")));
  return false;
}

}  // namespace

Vector2 ScreenCenterOf(const RectTransform& rect) {
  const UiRect r = rect.Rect();
  // The world position is used as pixels directly, with no camera projection.
  const Vector4 p = rect.transform().LocalToWorldMatrix() * Vector4(r.Center(), 0.0f, 1.0f);
  return {p.x, p.y};
}

GameObject* PointerAt(Vector2 screen) {
  UiSystem* ui = System("look under the pointer");
  if (!ui) return nullptr;
  ui->LayoutNow();
  return ui->Raycast(screen);
}

bool ClickAt(Vector2 screen) {
  UiSystem* ui = System("click");
  if (!ui) return false;
  ui->LayoutNow();
  // Asked before the press, whose handlers may hide or move the widget that was there.
  const bool any = ui->Raycast(screen) != nullptr;
  ui->PointerDown(kScriptedPointer, screen);
  ui->PointerUp(kScriptedPointer, screen);
  return any;
}

bool ClickObject(GameObject& object) {
  UiSystem* ui = System("click");
  if (!ui) return false;
  ui->LayoutNow();
  const auto at = Target(object, "click");
  if (!at) return false;
  const bool landed = Landed(*ui, *at, object, "click");
  ui->PointerDown(kScriptedPointer, *at);
  ui->PointerUp(kScriptedPointer, *at);
  return landed;
}

bool DragFromTo(Vector2 from, Vector2 to, int steps) {
  UiSystem* ui = System("drag");
  if (!ui) return false;
  ui->LayoutNow();
  const bool any = ui->Raycast(from) != nullptr;
  // Zero or negative steps become one, which keeps the division below valid.
  steps = std::max(1, steps);
  ui->PointerDown(kScriptedPointer, from);
  for (int i = 1; i <= steps; ++i) {
    ui->LayoutNow();  // the dragged widget may have moved
    // The last step has ratio 1 and lands on the end point: 0 to 200 in 4 steps visits 50, 100,
    // 150 and 200.
    ui->PointerMove(kScriptedPointer, from + (to - from) * (float(i) / float(steps)));
  }
  ui->PointerUp(kScriptedPointer, to);
  return any;
}

bool DragObject(GameObject& object, Vector2 screenDelta, int steps) {
  UiSystem* ui = System("drag");
  if (!ui) return false;
  ui->LayoutNow();
  const auto at = Target(object, "drag");
  if (!at) return false;
  const bool landed = Landed(*ui, *at, object, "drag");
  // The result is dropped, since it tells only whether some widget was there, not whether it was
  // this object.
  DragFromTo(*at, *at + screenDelta, steps);
  return landed;
}

void SimulatePointerDown(Vector2 screen) {
  CurrentInput().TouchBegin(kScriptedFinger, screen);
}
void SimulatePointerMove(Vector2 screen) {
  CurrentInput().TouchMove(kScriptedFinger, screen);
}
void SimulatePointerUp(Vector2 screen) {
  CurrentInput().TouchEnd(kScriptedFinger, screen);
}

}  // namespace engine::ui
