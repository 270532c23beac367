/*
 * Keeps an on/off switch and its group in agreement. A click or SetIsOn goes through Toggle::Set,
 * which settles the value with the group, updates the check mark and then runs the listeners; the
 * group turns the other toggles off by writing their state directly. Toggles list themselves in
 * their group while enabled, and registeredIn_ records the list that holds them, which may differ
 * from the public group field.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/ui/graphic.h"

namespace engine::ui {

RC_REGISTER_COMPONENT(Toggle);
RC_REGISTER_COMPONENT(ToggleGroup);

void Toggle::Describe(Fields& f) {
  Selectable::Describe(f);
  f.Field("isOn", isOn);
  f.Field("toggleTransition", toggleTransition);
  f.Field("graphic", graphic);
  f.Field("group", group);
  f.Field("onValueChanged", onValueChanged);
  f.Method("SetIsOn", &Toggle::SetIsOn);
  f.Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

void Toggle::ShowCheck(bool instant) {
  if (Graphic* g = graphic.Get())
    g->CrossFadeAlpha(isOn ? 1.0f : 0.0f,
                      instant || toggleTransition == ToggleTransition::None ? 0.0f : 0.1f, true);
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
  // Leaves the list it is really in, since the public group field may have been reassigned. While
  // disabled only the field is stored; OnEnable does the joining.
  if (ToggleGroup* g = registeredIn_.Get()) g->Unregister(*this);
  group.Reset(newGroup);
  if (newGroup && IsActiveAndEnabled()) {
    newGroup->Register(*this);
    if (isOn) newGroup->NotifyToggleOn(*this, true);
  }
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group.Get()) {
    g->Register(*this);
    if (isOn) g->NotifyToggleOn(*this, true);
  }
  ShowCheck(true);
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = registeredIn_.Get()) g->Unregister(*this);
  Selectable::OnDisable();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = registeredIn_.Get()) g->Unregister(*this);
}

void Toggle::Set(bool value, bool notify) {
  if (isOn == value) return;
  isOn = value;
  ToggleGroup* g = group.Get();
  if (g && g->IsActiveAndEnabled() && IsActiveAndEnabled()) {
    // AnyTogglesOn already sees this toggle as off, so switching off the only one that is on finds
    // none left and turns it back on unless allowSwitchOff is set. The listeners of the others run
    // in NotifyToggleOn, before this toggle's own.
    if (isOn || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
      isOn = true;
      g->NotifyToggleOn(*this, notify);
    }
  }
  ShowCheck(false);
  // When the group refused (the last toggle on stays on) listeners still hear the click, with
  // the value kept: a panel bound to its toggles then sees every press.
  if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn);
}

void ToggleGroup::Describe(Fields& f) {
  f.Field("allowSwitchOff", allowSwitchOff);
  f.Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
}

void ToggleGroup::Register(Toggle& toggle) {
  if (ToggleGroup* old = toggle.registeredIn_.Get(); old && old != this) old->Unregister(toggle);
  toggle.registeredIn_.Reset(this);
  // Registering twice keeps the first position, which decides the order of ActiveToggles and which
  // toggle EnsureValidState picks.
  if (std::none_of(toggles_.begin(), toggles_.end(),
                   [&](const Ref<Toggle>& t) { return t.Get() == &toggle; }))
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
  if (toggle.registeredIn_.Get() == this) toggle.registeredIn_.Reset();
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
  // Works on a copy, because a listener may enable, disable or regroup toggles and so change
  // toggles_ during the loop.
  auto others = toggles_;
  for (const Ref<Toggle>& r : others)
    if (Toggle* t = r.Get(); t && t != &toggle) {
      // Switching the others off is always allowed: one toggle is on.
      const bool wasOn = t->isOn;
      t->isOn = false;
      t->ShowCheck(false);
      if (notify && wasOn) t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(),
                     [](const Ref<Toggle>& t) { return t && t->isOn; });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (const Ref<Toggle>& t : toggles_)
    if (t && t->isOn) out.push_back(t.Get());
  return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  for (const Ref<Toggle>& t : toggles_)
    if (t && t->isOn) return t.Get();
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool old = allowSwitchOff;
  // Lifts the refusal in Set while the loop runs; otherwise the last toggle would turn itself back
  // on.
  allowSwitchOff = true;
  auto all = toggles_;
  for (const Ref<Toggle>& t : all)
    if (t) t->Set(false, notify);
  allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
  // Dead references go first, so that front() below can be dereferenced.
  std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
  if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) {
    Toggle& first = *toggles_.front();
    first.isOn = true;
    first.ShowCheck(true);
    NotifyToggleOn(first, true);
  }
  // Keeps the first in joining order and turns the rest off without running their listeners: if B
  // and C are on out of A, B, C, only B stays on.
  const auto on = ActiveToggles();
  for (std::size_t i = 1; i < on.size(); ++i) {
    on[i]->isOn = false;
    on[i]->ShowCheck(true);
  }
}

}  // namespace engine::ui
