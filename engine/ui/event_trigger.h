#pragma once
// Pointer events bound by name in data files, one Event per kind:
//
//   {"type": "EventTrigger",
//    "pointerDown": [{"target": "Panel", "component": "PanelScript", "method": "holdPressed",
//    "arg": true}], "pointerUp":   [{"target": "Panel", "component": "PanelScript", "method":
//    "holdPressed", "arg": false}]}
//
// Calls without a fixed argument receive the pointer position (a Vector3, pixels, z = 0). A kind
// with no call bound is not handled here, so it reaches the objects above (an empty "drag" does
// not steal drags from a parent).
#include "engine/ui/pointer_events.h"

namespace engine::ui {

class EventTrigger final : public Component,
                           public IPointerEnterHandler,
                           public IPointerExitHandler,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IInitializePotentialDragHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler,
                           public IDropHandler,
                           public IScrollHandler {
  RC_COMPONENT(EventTrigger)

 public:
  Event pointerEnter, pointerExit, pointerDown, pointerUp, pointerClick;
  Event initializePotentialDrag, beginDrag, drag, endDrag, drop, scroll;

  void Describe(Fields& f) override;
  Event& EventFor(PointerEventType type);
  const Event& EventFor(PointerEventType type) const;
  bool WantsPointerEvent(PointerEventType type) const override { return !EventFor(type).Empty(); }

  void OnPointerEnter(const PointerEventData& e) override {
    Fire(PointerEventType::PointerEnter, e);
  }
  void OnPointerExit(const PointerEventData& e) override { Fire(PointerEventType::PointerExit, e); }
  void OnPointerDown(const PointerEventData& e) override { Fire(PointerEventType::PointerDown, e); }
  void OnPointerUp(const PointerEventData& e) override { Fire(PointerEventType::PointerUp, e); }
  void OnPointerClick(const PointerEventData& e) override {
    Fire(PointerEventType::PointerClick, e);
  }
  void OnInitializePotentialDrag(PointerEventData& e) override {
    Fire(PointerEventType::InitializePotentialDrag, e);
  }
  void OnBeginDrag(const PointerEventData& e) override { Fire(PointerEventType::BeginDrag, e); }
  void OnDrag(const PointerEventData& e) override { Fire(PointerEventType::Drag, e); }
  void OnEndDrag(const PointerEventData& e) override { Fire(PointerEventType::EndDrag, e); }
  void OnDrop(const PointerEventData& e) override { Fire(PointerEventType::Drop, e); }
  void OnScroll(const PointerEventData& e) override { Fire(PointerEventType::Scroll, e); }

 private:
  void Fire(PointerEventType type, const PointerEventData& e) {
    EventFor(type).Invoke(Vector3{e.position.x, e.position.y, 0.0f});
  }
};

}  // namespace engine::ui
