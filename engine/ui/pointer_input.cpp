/*
 * Keeps one event record per pointer and turns raw input into widget events. Press, Move, Release
 * and Scroll start with Data, which updates the position, movement and widget under the pointer;
 * Hover then handles enter and exit, and Drag handles the drag. Press chooses the objects that own
 * the press and the drag, and later calls keep sending to them wherever the pointer goes, until
 * Release clears them.
 */
#include "engine/ui/pointer_input.h"

#include <algorithm>

namespace engine::ui {

// Handlers run game code that may destroy any object, so no raw pointer to an object is kept
// across a call into a handler: everything is held by reference and read again afterwards.

PointerEventData& PointerInput::Data(int pointerId, Vector2 position) {
  // The first sight of a pointer takes the position as its old one, so its delta is zero instead
  // of a jump from the origin. Map nodes do not move, so the returned reference survives other
  // pointers being added, but not Forget or Clear.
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

// The raw press covers a widget that handles nothing. The drag object is needed too, since Drag
// clears both press fields when the drag belongs to another object.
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
// The nearest object that holds both, or null for separate trees. Moving from A/B/C to A/D gives
// A, so C and B are left, D is entered, and A hears nothing.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
  for (Transform* t = a ? &a->transform() : nullptr; t; t = t->Parent())
    if (IsAncestorOrSelf(&t->gameObject(), b)) return &t->gameObject();
  return nullptr;
}
// The object and its ancestors up to (not including) `stop`.
std::vector<Ref<GameObject>> ChainTo(GameObject* from, GameObject* stop) {
  std::vector<Ref<GameObject>> chain;
  for (Transform* t = from ? &from->transform() : nullptr; t && &t->gameObject() != stop;
       t = t->Parent())
    chain.emplace_back(&t->gameObject());
  return chain;
}
}  // namespace

void PointerInput::Hover(PointerEventData& d, GameObject* newEnterRaw) {
  Ref<GameObject> newEnter(newEnterRaw);
  // Reached also when the widget last entered has been destroyed: what remains of its chain gets
  // an exit, and the new chain is then entered from scratch.
  if (!newEnter || !d.pointerEnter) {
    auto hovered = std::move(d.hovered);
    d.hovered.clear();
    for (const Ref<GameObject>& h : hovered)
      if (GameObject* go = h.Get()) ExecuteEvent(go, PointerEventType::PointerExit, d);
    if (!newEnter) {
      d.pointerEnter.Reset();
      return;
    }
  }
  if (d.pointerEnter.Get() == newEnter.Get()) return;
  GameObject* root = CommonRoot(d.pointerEnter.Get(), newEnter.Get());
  const auto leaving = ChainTo(d.pointerEnter.Get(), root);
  const auto entering = ChainTo(newEnter.Get(), root);
  for (const Ref<GameObject>& r : leaving) {
    GameObject* go = r.Get();
    if (go) ExecuteEvent(go, PointerEventType::PointerExit, d);
    std::erase_if(d.hovered, [&r](const Ref<GameObject>& h) { return !h || h == r; });
  }
  // Changed between the two loops, so exit handlers still see the old widget and enter handlers
  // the new one.
  d.pointerEnter = newEnter;
  for (const Ref<GameObject>& r : entering) {
    if (GameObject* go = r.Get()) ExecuteEvent(go, PointerEventType::PointerEnter, d);
    if (r) d.hovered.push_back(r);
  }
}

void PointerInput::Press(int pointerId, Vector2 position, bool touch) {
  PointerEventData& d = Data(pointerId, position);
  const Ref<GameObject> over = d.currentRaycast;
  d.eligibleForClick = true;
  d.delta = {0, 0};
  d.dragging = false;
  d.useDragThreshold = true;
  d.pressPosition = position;
  if (touch && d.pointerEnter.Get() != over.Get()) Hover(d, over.Get());

  Ref<GameObject> pressed = ExecuteHierarchy(over.Get(), PointerEventType::PointerDown, d);
  // With no down handler, the click handler takes the press, so that Release can match it and send
  // the click.
  if (!pressed) pressed.Reset(EventHandlerFor(over.Get(), PointerEventType::PointerClick));
  const float now = Time::RealtimeSinceStartup();
  // Presses on one object at 1.0, 1.2 and 1.4 seconds count 1, 2, 3 with the default time; one at
  // 2.0 starts again at 1.
  if (pressed && pressed == d.lastPress && now - d.clickTime < doubleClickTime)
    ++d.clickCount;
  else
    d.clickCount = 1;
  d.clickTime = now;
  d.pointerPress = pressed;
  d.rawPointerPress = over;
  d.lastPress = pressed;
  d.pointerDrag.Reset(EventHandlerFor(over.Get(), PointerEventType::Drag));
  if (GameObject* drag = d.pointerDrag.Get())
    ExecuteEvent(drag, PointerEventType::InitializePotentialDrag, d);
}

void PointerInput::Drag(PointerEventData& d) {
  if (!d.pointerDrag || !d.IsPointerMoving()) return;
  if (!d.dragging) {
    const Vector2 moved = d.position - d.pressPosition;
    // Compares squares to avoid a root: a move of (6, 8) gives 36 + 64 = 100, which just reaches
    // the default threshold of 10.
    if (!d.useDragThreshold ||
        moved.x * moved.x + moved.y * moved.y >= dragThreshold * dragThreshold) {
      ExecuteEvent(d.pointerDrag.Get(), PointerEventType::BeginDrag, d);
      d.dragging = true;
    }
  }
  if (!d.dragging) return;
  // The drag belongs to another object, as when a list is dragged by a button in it: the button
  // gets its up event now and no click later.
  if (d.pointerPress != d.pointerDrag) {
    if (GameObject* press = d.pointerPress.Get())
      ExecuteEvent(press, PointerEventType::PointerUp, d);
    d.eligibleForClick = false;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
  }
  if (GameObject* drag = d.pointerDrag.Get()) ExecuteEvent(drag, PointerEventType::Drag, d);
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
  const Ref<GameObject> over = d.currentRaycast;
  if (GameObject* press = d.pointerPress.Get()) ExecuteEvent(press, PointerEventType::PointerUp, d);
  const Ref<GameObject> clickHandler(EventHandlerFor(over.Get(), PointerEventType::PointerClick));
  // The click needs the release to resolve to the object that took the press. If that object also
  // took the drag, it can still be clicked after dragging, and then no drop is sent.
  if (d.pointerPress && d.pointerPress == clickHandler && d.eligibleForClick)
    ExecuteEvent(d.pointerPress.Get(), PointerEventType::PointerClick, d);
  else if (d.pointerDrag && d.dragging)
    ExecuteHierarchy(over.Get(), PointerEventType::Drop, d);
  d.eligibleForClick = false;
  d.pointerPress.Reset();
  d.rawPointerPress.Reset();
  // The end comes after any drop, and `dragging` and `pointerDrag` are cleared only afterwards, so
  // the handler can still read them.
  if (GameObject* drag = d.pointerDrag.Get(); drag && d.dragging)
    ExecuteEvent(drag, PointerEventType::EndDrag, d);
  d.dragging = false;
  d.pointerDrag.Reset();
  if (touch) {
    Hover(d, nullptr);
  } else if (over.Get() != d.pointerEnter.Get()) {
    // Leaving everything first means that parents shared by the old and new widget also get an
    // exit and an enter, unlike in a plain move.
    Hover(d, nullptr);
    Hover(d, over.Get());
  }
}

void PointerInput::Scroll(int pointerId, Vector2 position, Vector2 steps) {
  PointerEventData& d = Data(pointerId, position);
  d.scrollDelta = steps;
  ExecuteHierarchy(d.currentRaycast.Get(), PointerEventType::Scroll, d);
  // Cleared so that later events of this pointer do not carry old wheel steps.
  d.scrollDelta = {0, 0};
}

}  // namespace engine::ui
