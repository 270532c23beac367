/*
 * Finds which components take a pointer event and delivers it to them. EventHandlerFor walks up
 * the parents to the nearest object with a willing component, and ExecuteEvent sends to the
 * willing components of one object; ExecuteHierarchy joins the two. Handles and Send are matching
 * switches over the event type, the first asking and the second calling, so a new event type needs
 * a case in both and a name in TypeName.
 */
#include "engine/ui/pointer_events.h"

namespace engine::ui {
namespace {

// The handler of a type on a component, if it has one and wants the event now.
template <class H>
H* As(Component* c, PointerEventType type) {
  // The handler interfaces are not bases of Component, so only a cast at run time can tell whether
  // this object has one.
  auto* h = dynamic_cast<H*>(c);
  return h && h->WantsPointerEvent(type) ? h : nullptr;
}

bool Handles(Component* c, PointerEventType type) {
  switch (type) {
    case PointerEventType::PointerEnter:
      return As<IPointerEnterHandler>(c, type) != nullptr;
    case PointerEventType::PointerExit:
      return As<IPointerExitHandler>(c, type) != nullptr;
    case PointerEventType::PointerDown:
      return As<IPointerDownHandler>(c, type) != nullptr;
    case PointerEventType::PointerUp:
      return As<IPointerUpHandler>(c, type) != nullptr;
    case PointerEventType::PointerClick:
      return As<IPointerClickHandler>(c, type) != nullptr;
    case PointerEventType::InitializePotentialDrag:
      return As<IInitializePotentialDragHandler>(c, type) != nullptr;
    case PointerEventType::BeginDrag:
      return As<IBeginDragHandler>(c, type) != nullptr;
    case PointerEventType::Drag:
      return As<IDragHandler>(c, type) != nullptr;
    case PointerEventType::EndDrag:
      return As<IEndDragHandler>(c, type) != nullptr;
    case PointerEventType::Drop:
      return As<IDropHandler>(c, type) != nullptr;
    case PointerEventType::Scroll:
      return As<IScrollHandler>(c, type) != nullptr;
  }
  return false;
}

// Call only when Handles has just returned true for the same component and type, since the result
// of As is used without a null check. The data is passed as mutable because a handler of
// InitializePotentialDrag may change it.
void Send(Component* c, PointerEventType type, PointerEventData& d) {
  switch (type) {
    case PointerEventType::PointerEnter:
      As<IPointerEnterHandler>(c, type)->OnPointerEnter(d);
      break;
    case PointerEventType::PointerExit:
      As<IPointerExitHandler>(c, type)->OnPointerExit(d);
      break;
    case PointerEventType::PointerDown:
      As<IPointerDownHandler>(c, type)->OnPointerDown(d);
      break;
    case PointerEventType::PointerUp:
      As<IPointerUpHandler>(c, type)->OnPointerUp(d);
      break;
    case PointerEventType::PointerClick:
      As<IPointerClickHandler>(c, type)->OnPointerClick(d);
      break;
    case PointerEventType::InitializePotentialDrag:
      As<IInitializePotentialDragHandler>(c, type)->OnInitializePotentialDrag(d);
      break;
    case PointerEventType::BeginDrag:
      As<IBeginDragHandler>(c, type)->OnBeginDrag(d);
      break;
    case PointerEventType::Drag:
      As<IDragHandler>(c, type)->OnDrag(d);
      break;
    case PointerEventType::EndDrag:
      As<IEndDragHandler>(c, type)->OnEndDrag(d);
      break;
    case PointerEventType::Drop:
      As<IDropHandler>(c, type)->OnDrop(d);
      break;
    case PointerEventType::Scroll:
      As<IScrollHandler>(c, type)->OnScroll(d);
      break;
  }
}

// Indexed by the enum's value, so the names must stay in the order of PointerEventType.
const char* TypeName(PointerEventType type) {
  static const char* const names[] = {"PointerEnter", "PointerExit",  "PointerDown",
                                      "PointerUp",    "PointerClick", "InitializePotentialDrag",
                                      "BeginDrag",    "Drag",         "EndDrag",
                                      "Drop",         "Scroll"};
  return names[static_cast<int>(type)];
}

bool HasHandler(GameObject& go, PointerEventType type) {
  for (Component* c : go.AllComponents())
    if (c->IsActiveAndEnabled() && Handles(c, type)) return true;
  return false;
}

}  // namespace

bool ExecuteEvent(GameObject* target, PointerEventType type, PointerEventData& data) {
  if (!target || !target->ActiveInHierarchy()) return false;
  // References, not pointers: a handler may destroy the object or its other components.
  std::vector<Ref<Component>> receivers;
  // Receivers are gathered before the first call, so a component that a handler adds during the
  // event does not get it.
  for (Component* c : target->AllComponents())
    if (c->IsActiveAndEnabled() && Handles(c, type)) receivers.emplace_back(c);
  bool any = false;
  for (const Ref<Component>& r : receivers) {
    Component* c = r.Get();
    // Asked again just before sending, because an earlier receiver may have destroyed or disabled
    // this one, or changed what it wants.
    if (!c || !c->IsActiveAndEnabled() || !Handles(c, type)) continue;
    // Set before the call: a handler that throws still counts as having received the event, and
    // the remaining receivers still get theirs.
    any = true;
    try {
      Send(c, type, data);
    } catch (const std::exception& e) {
      Log::Error(std::string("Error in ") + c->TypeName() + ".On" + TypeName(type) + " on " +
                 c->Name() + ": " + e.what());
    }
  }
  return any;
}

// Starts with `start` itself. For an icon without a click handler inside a button that has one, a
// click resolves to the button. A null start gives null.
GameObject* EventHandlerFor(GameObject* start, PointerEventType type) {
  for (Transform* t = start ? &start->transform() : nullptr; t; t = t->Parent())
    if (HasHandler(t->gameObject(), type)) return &t->gameObject();
  return nullptr;
}

Ref<GameObject> ExecuteHierarchy(GameObject* start, PointerEventType type, PointerEventData& data) {
  // Held by reference before sending, so the caller can tell afterwards whether the handler
  // destroyed its own object.
  Ref<GameObject> target(EventHandlerFor(start, type));
  if (GameObject* go = target.Get()) ExecuteEvent(go, type, data);
  return target;
}

}  // namespace engine::ui
