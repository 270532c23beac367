#pragma once
// Turns the presses, moves and releases of each pointer into widget events: enter and exit,
// down, up, click (released over the object that took the press), and drags (begin once the
// pointer has moved `dragThreshold` pixels from the press, unless the drag handler asked to
// follow at once; drag; end; drop on what lies under the release). A drag that starts on an
// object other than the one that took the press sends that one its up event and cancels its
// click. Every pointer keeps its own state, so two fingers can hold two widgets.
#include <functional>
#include <map>

#include "engine/ui/pointer_events.h"

namespace engine::ui {

class PointerInput {
 public:
  // The widget under a screen point (null when none).
  using Raycast = std::function<GameObject*(Vector2)>;

  explicit PointerInput(Raycast raycast) : raycast_(std::move(raycast)) {}

  float dragThreshold = 10.0f;   // pixels
  float doubleClickTime = 0.3f;  // seconds between presses that count as a double click

  // `touch` pointers enter on press and exit on release; the mouse enters and exits as it moves.
  void Press(int pointerId, Vector2 position, bool touch);
  void Move(int pointerId, Vector2 position, bool touch);
  void Release(int pointerId, Vector2 position, bool touch);
  void Scroll(int pointerId, Vector2 position, Vector2 steps);
  // Forgets a pointer (a finger cancelled, a scene unloaded) without sending anything.
  void Forget(int pointerId) { pointers_.erase(pointerId); }
  void Clear() { pointers_.clear(); }

  const PointerEventData* Find(int pointerId) const;
  bool IsPressed(int pointerId) const;
  template <class Fn>
  void ForEach(Fn&& fn) const {
    for (const auto& [id, data] : pointers_)
      fn(data);
  }

 private:
  PointerEventData& Data(int pointerId, Vector2 position);
  void Hover(PointerEventData& data, GameObject* newEnter);
  void Drag(PointerEventData& data);

  Raycast raycast_;
  std::map<int, PointerEventData> pointers_;
};

}  // namespace engine::ui
