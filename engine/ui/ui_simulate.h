#pragma once
// Scripted pointers for scenarios and tests, through the same hit testing as a real pointer.
//
// Immediate (handled before the call returns, layout refreshed first):
//   ClickObject(button)            press and release at the centre of the object's rectangle
//   DragObject(knob, {250, 0})     press at its centre, move in steps, release
// A click or drag goes to whatever is on top at that point, as a real one would; the result says
// whether that was the object (or something inside it).
//
// Through the input layer (seen by engine::Input as a touch, and by the UI at the next frame's
// BeginFrame, exactly like a finger):
//   SimulatePointerDown(p); ...frames...; SimulatePointerMove(q); ...; SimulatePointerUp(q)
#include "engine/core/core.h"

namespace engine::ui {

class RectTransform;

// The finger id the input-layer helpers use.
constexpr int kScriptedFinger = 900;

// Screen pixels of the centre of the rectangle (after the last layout; call LayoutNow first
// when objects moved this frame).
Vector2 ScreenCenterOf(const RectTransform& rect);
// The topmost widget under a screen point after laying everything out; null when none.
GameObject* PointerAt(Vector2 screen);

bool ClickObject(GameObject& object);
bool ClickAt(Vector2 screen);  // true when a widget was under the point
// Drags from the object's centre by `screenDelta` pixels in `steps` moves.
bool DragObject(GameObject& object, Vector2 screenDelta, int steps = 8);
bool DragFromTo(Vector2 from, Vector2 to, int steps = 8);

void SimulatePointerDown(Vector2 screen);
void SimulatePointerMove(Vector2 screen);
void SimulatePointerUp(Vector2 screen);

}  // namespace engine::ui
