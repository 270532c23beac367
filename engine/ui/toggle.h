#pragma once
// An on/off switch: a click flips `isOn` and runs `onValueChanged` with the new value (a bool).
// `graphic` (the check mark) is shown while on. In a ToggleGroup at most one toggle is on:
// turning one on turns the others off (each running its own onValueChanged with false), and
// unless the group allows switching off, clicking the one that is on leaves it on.
#include "engine/ui/selectable.h"

namespace engine::ui {

class ToggleGroup;

enum class ToggleTransition {
  None,
  Fade
};
RC_ENUM_NAMES(ToggleTransition, "None", "Fade")

class Toggle final : public Selectable, public IPointerClickHandler {
  RC_COMPONENT(Toggle)

 public:
  bool isOn = true;
  ToggleTransition toggleTransition = ToggleTransition::Fade;
  Ref<Graphic> graphic;
  Ref<ToggleGroup> group;
  Event onValueChanged;

  void Describe(Fields& f) override;

  bool IsOn() const { return isOn; }
  // Sets the value; runs onValueChanged when it changed.
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }
  // Joins another group (null: none).
  void SetGroup(ToggleGroup* newGroup);

  void OnPointerClick(const PointerEventData& e) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Set(bool value, bool notify);
  void ShowCheck(bool instant);

  Ref<ToggleGroup> registeredIn_;  // the group this toggle is listed in, while enabled
  friend class ToggleGroup;
};

class ToggleGroup final : public Component {
  RC_COMPONENT(ToggleGroup)

 public:
  bool allowSwitchOff = false;

  void Describe(Fields& f) override;

  bool AnyTogglesOn() const;
  // The toggles that are on, in the order they joined.
  std::vector<Toggle*> ActiveToggles() const;
  Toggle* GetFirstActiveToggle() const;
  void SetAllTogglesOff(bool notify = true);
  const std::vector<Ref<Toggle>>& Toggles() const { return toggles_; }

  // Called by toggles.
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  void NotifyToggleOn(Toggle& toggle, bool notify);
  // With switching off refused: one toggle on (the first if none is); never more than one.
  void EnsureValidState();

 protected:
  void Start() override { EnsureValidState(); }
  void OnEnable() override { EnsureValidState(); }

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine::ui
