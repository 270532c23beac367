#include "engine/ui/pointer_input.h"

#include <algorithm>

namespace engine::ui {

PointerEventData& PointerInput::Data(int pointerId, Vector2 position) {
  auto [it, fresh] = pointers_.try_emplace(pointerId);
  PointerEventData& d = it->second;
  if (fresh) {
    d.pointerId = pointerId;
    d.position = position;
  }
  d.delta = position - d.position;
  d.position = position;
  d.currentRaycast.Reset(raycast_(position));
  return d;
}

const PointerEventData* PointerInput::Find(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second;
}

bool PointerInput::IsPressed(int pointerId) const {
  const PointerEventData* d = Find(pointerId);
  return d && (d->pointerPress || d->rawPointerPress || d->pointerDrag);
}

namespace {
bool IsAncestorOrSelf(const GameObject* a, const GameObject* b) {
  for (const Transform* t = b ? &b->transform() : nullptr; t; t = t->Parent())
    if (&t->gameObject() == a) return true;
  return false;
}
GameObject* CommonRoot(GameObject* a, GameObject* b) {
  for (Transform* t = a ? &a->transform() : nullptr; t; t = t->Parent())
    if (IsAncestorOrSelf(&t->gameObject(), b)) return &t->gameObject();
  return nullptr;
}
}  // namespace

void PointerInput::Hover(PointerEventData& d, GameObject* newEnter) {
  if (!newEnter || !d.pointerEnter) {
    auto hovered = d.hovered;
    d.hovered.clear();
    for (const Ref<GameObject>& h : hovered) ExecuteEvent(h.Get(), PointerEventType::PointerExit, d);
    if (!newEnter) {
      d.pointerEnter.Reset();
      return;
    }
  }
  if (d.pointerEnter.Get() == newEnter) return;
  GameObject* root = CommonRoot(d.pointerEnter.Get(), newEnter);
  if (GameObject* old = d.pointerEnter.Get()) {
    for (Transform* t = &old->transform(); t && &t->gameObject() != root; t = t->Parent()) {
      GameObject* go = &t->gameObject();
      ExecuteEvent(go, PointerEventType::PointerExit, d);
      std::erase_if(d.hovered, [go](const Ref<GameObject>& h) { return h.Get() == go || !h; });
    }
  }
  d.pointerEnter.Reset(newEnter);
  for (Transform* t = &newEnter->transform(); t && &t->gameObject() != root; t = t->Parent()) {
    ExecuteEvent(&t->gameObject(), PointerEventType::PointerEnter, d);
    d.hovered.emplace_back(&t->gameObject());
  }
}

void PointerInput::Press(int pointerId, Vector2 position, bool touch) {
  PointerEventData& d = Data(pointerId, position);
  GameObject* over = d.currentRaycast.Get();
  d.eligibleForClick = true;
  d.delta = {0, 0};
  d.dragging = false;
  d.useDragThreshold = true;
  d.pressPosition = position;
  if (touch && d.pointerEnter.Get() != over) Hover(d, over);

  GameObject* pressed = ExecuteHierarchy(over, PointerEventType::PointerDown, d);
  if (!pressed) pressed = EventHandlerFor(over, PointerEventType::PointerClick);
  const float now = Time::RealtimeSinceStartup();
  if (pressed && pressed == d.lastPress.Get() && now - d.clickTime < doubleClickTime)
    ++d.clickCount;
  else
    d.clickCount = 1;
  d.clickTime = now;
  d.pointerPress.Reset(pressed);
  d.rawPointerPress.Reset(over);
  d.lastPress.Reset(pressed);
  d.pointerDrag.Reset(EventHandlerFor(over, PointerEventType::Drag));
  if (GameObject* drag = d.pointerDrag.Get()) ExecuteEvent(drag, PointerEventType::InitializePotentialDrag, d);
}

void PointerInput::Drag(PointerEventData& d) {
  GameObject* drag = d.pointerDrag.Get();
  if (!drag || !d.IsPointerMoving()) return;
  if (!d.dragging) {
    const Vector2 moved = d.position - d.pressPosition;
    if (!d.useDragThreshold || moved.x * moved.x + moved.y * moved.y >= dragThreshold * dragThreshold) {
      ExecuteEvent(drag, PointerEventType::BeginDrag, d);
      d.dragging = true;
    }
  }
  if (!d.dragging) return;
  if (d.pointerPress.Get() != drag) {
    if (GameObject* press = d.pointerPress.Get()) ExecuteEvent(press, PointerEventType::PointerUp, d);
    d.eligibleForClick = false;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
  }
  ExecuteEvent(drag, PointerEventType::Drag, d);
}

void PointerInput::Move(int pointerId, Vector2 position, bool touch) {
  PointerEventData& d = Data(pointerId, position);
  // A touch is over what it pressed until it lifts; the mouse is over whatever it moves onto.
  if (!touch) Hover(d, d.currentRaycast.Get());
  Drag(d);
}

void PointerInput::Release(int pointerId, Vector2 position, bool touch) {
  PointerEventData& d = Data(pointerId, position);
  // The last move before the release still drags.
  Drag(d);
  GameObject* over = d.currentRaycast.Get();
  if (GameObject* press = d.pointerPress.Get()) ExecuteEvent(press, PointerEventType::PointerUp, d);
  GameObject* clickHandler = EventHandlerFor(over, PointerEventType::PointerClick);
  GameObject* press = d.pointerPress.Get();
  if (press && press == clickHandler && d.eligibleForClick)
    ExecuteEvent(press, PointerEventType::PointerClick, d);
  else if (d.pointerDrag && d.dragging)
    ExecuteHierarchy(over, PointerEventType::Drop, d);
  d.eligibleForClick = false;
  d.pointerPress.Reset();
  d.rawPointerPress.Reset();
  if (GameObject* drag = d.pointerDrag.Get(); drag && d.dragging) ExecuteEvent(drag, PointerEventType::EndDrag, d);
  d.dragging = false;
  d.pointerDrag.Reset();
  if (touch) {
    Hover(d, nullptr);
  } else if (over != d.pointerEnter.Get()) {
    Hover(d, nullptr);
    Hover(d, over);
  }
}

void PointerInput::Scroll(int pointerId, Vector2 position, Vector2 steps) {
  PointerEventData& d = Data(pointerId, position);
  d.scrollDelta = steps;
  ExecuteHierarchy(d.currentRaycast.Get(), PointerEventType::Scroll, d);
  d.scrollDelta = {0, 0};
}

}  // namespace engine::ui
