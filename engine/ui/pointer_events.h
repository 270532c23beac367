#pragma once
// Pointer events and the interfaces that receive them. A component implements the handlers it
// wants (an on-screen stick: IPointerDownHandler, IDragHandler, IPointerUpHandler):
//
//   class Joystick : public engine::Component, public engine::ui::IDragHandler,
//                    public engine::ui::IPointerUpHandler {
//     void OnDrag(const engine::ui::PointerEventData& e) override { ... e.position ... }
//     void OnPointerUp(const engine::ui::PointerEventData& e) override { ... }
//   };
//
// The widget under a pointer is the topmost graphic with `raycastTarget` (see UiSystem). An
// event goes to the nearest object, from that widget up through its parents, that has an
// enabled component handling it, and to every such component of that object. Enter and exit go
// to every object of the chain that the pointer entered or left.
//
// Positions are screen pixels with the origin at the bottom-left (as engine::Input reports them).
#include "engine/core/core.h"

namespace engine::ui {

enum class PointerEventType {
  PointerEnter,
  PointerExit,
  PointerDown,
  PointerUp,
  PointerClick,
  InitializePotentialDrag,
  BeginDrag,
  Drag,
  EndDrag,
  Drop,
  Scroll
};

// Pointer ids: the mouse is kMousePointer; a finger keeps its touch id (0 and up).
constexpr int kMousePointer = -1;

struct PointerEventData {
  int pointerId = kMousePointer;
  Vector2 position{0, 0};       // now
  Vector2 delta{0, 0};          // since the last event of this pointer
  Vector2 pressPosition{0, 0};  // where the current press began
  Vector2 scrollDelta{0, 0};    // wheel steps (scroll events)
  int clickCount = 0;           // 2 for a double click
  float clickTime = 0;          // real seconds of the last press
  bool dragging = false;
  bool eligibleForClick = false;
  // Whether a drag waits for the pointer to move a few pixels (UiSystem::dragThreshold); a
  // handler of InitializePotentialDrag may clear it to follow the pointer at once.
  bool useDragThreshold = true;

  Ref<GameObject> pointerEnter;     // the object the pointer is over (the hit widget)
  Ref<GameObject> pointerPress;     // the object that took the press (down or click handler)
  Ref<GameObject> rawPointerPress;  // the widget hit at the press
  Ref<GameObject> pointerDrag;      // the object that takes drag events
  Ref<GameObject> lastPress;
  Ref<GameObject> currentRaycast;  // the widget under the pointer now
  std::vector<Ref<GameObject>> hovered;

  bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

class IEventSystemHandler {
 public:
  virtual ~IEventSystemHandler() = default;
  // A handler may decline an event type at run time (an EventTrigger with no call bound for it
  // does not take drags away from the objects above it).
  virtual bool WantsPointerEvent(PointerEventType) const { return true; }
};

class IPointerEnterHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDrag(const PointerEventData& eventData) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};
class IDropHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDrop(const PointerEventData& eventData) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnScroll(const PointerEventData& eventData) = 0;
};

// Sends one event to the object's enabled handlers of that type; true when any received it.
bool ExecuteEvent(GameObject* target, PointerEventType type, PointerEventData& data);
// The nearest object from `start` up that handles the type, or null.
GameObject* EventHandlerFor(GameObject* start, PointerEventType type);
// Sends the event to EventHandlerFor(start); returns that object (reading null if a handler
// destroyed it), or null.
Ref<GameObject> ExecuteHierarchy(GameObject* start, PointerEventType type, PointerEventData& data);

}  // namespace engine::ui
