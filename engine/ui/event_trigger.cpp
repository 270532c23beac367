/*
 * Maps a pointer event kind to the Event that data files fill under its name; the check for
 * whether a kind is wanted and the firing both go through this one mapping, so a kind is taken
 * only when its own Event has a call bound.
 */
#include "engine/ui/event_trigger.h"

namespace engine::ui {

RC_REGISTER_COMPONENT(EventTrigger);

void EventTrigger::Describe(Fields& f) {
  f.Field("pointerEnter", pointerEnter);
  f.Field("pointerExit", pointerExit);
  f.Field("pointerDown", pointerDown);
  f.Field("pointerUp", pointerUp);
  f.Field("pointerClick", pointerClick);
  f.Field("initializePotentialDrag", initializePotentialDrag);
  f.Field("beginDrag", beginDrag);
  f.Field("drag", drag);
  f.Field("endDrag", endDrag);
  f.Field("drop", drop);
  f.Field("scroll", scroll);
}

const Event& EventTrigger::EventFor(PointerEventType type) const {
  // Casting const away holds only while the other overload just picks a member and changes
  // nothing.
  return const_cast<EventTrigger*>(this)->EventFor(type);
}

Event& EventTrigger::EventFor(PointerEventType type) {
  switch (type) {
    case PointerEventType::PointerEnter:
      return pointerEnter;
    case PointerEventType::PointerExit:
      return pointerExit;
    case PointerEventType::PointerDown:
      return pointerDown;
    case PointerEventType::PointerUp:
      return pointerUp;
    case PointerEventType::PointerClick:
      return pointerClick;
    case PointerEventType::InitializePotentialDrag:
      return initializePotentialDrag;
    case PointerEventType::BeginDrag:
      return beginDrag;
    case PointerEventType::Drag:
      return drag;
    case PointerEventType::EndDrag:
      return endDrag;
    case PointerEventType::Drop:
      return drop;
    case PointerEventType::Scroll:
      return scroll;
  }
  // Reached only by a value outside the cases above, which would then share the pointerDown calls.
  return pointerDown;
}

}  // namespace engine::ui
