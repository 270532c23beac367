/*
 * Stores named axes and buttons that on-screen controls write and input readers query. An axis
 * value is readable as soon as it is set, but a button goes through two stages: SetButton records
 * presses as they arrive, and BeginFrame turns them into the held state that Button returns for
 * the whole frame. A name must be registered before it can be set; until then writes are dropped
 * with a warning. The static VirtualInput functions keep no state and forward to the layer of the
 * current input.
 */
#include "engine/input/virtual_input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/input/input_state.h"

namespace engine {

bool VirtualInputLayer::RegisterAxis(std::string_view name) {
  if (axes_.contains(name)) {
    Log::Warning("There is already a virtual axis named " + std::string(name) + " registered.");
    return false;
  }
  axes_.emplace(std::string(name), 0.0f);
  return true;
}

void VirtualInputLayer::UnregisterAxis(std::string_view name) {
  if (auto it = axes_.find(name); it != axes_.end()) axes_.erase(it);
}

bool VirtualInputLayer::AxisExists(std::string_view name) const {
  return axes_.contains(name);
}

void VirtualInputLayer::SetAxis(std::string_view name, float value) {
  auto it = axes_.find(name);
  if (it == axes_.end()) {
    // emplace reports true only for a name not yet in the map, which limits the warning to once
    // per name. Axes and buttons share this map, and Clear empties it.
    if (warnedUnregistered_.emplace(std::string(name), true).second)
      Log::Warning("Virtual axis " + std::string(name) + " is not registered; value ignored");
    return;
  }
  // Clamping would let NaN through, since its comparisons are false, so non-finite values become
  // 0. That includes infinity, which does not turn into 1.
  it->second = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
}

// An empty result means the name is not registered, which a caller can tell apart from an axis
// resting at 0.
std::optional<float> VirtualInputLayer::Axis(std::string_view name) const {
  auto it = axes_.find(name);
  if (it == axes_.end()) return std::nullopt;
  return it->second;
}

bool VirtualInputLayer::RegisterButton(std::string_view name) {
  if (buttons_.contains(name)) {
    Log::Warning("There is already a virtual button named " + std::string(name) + " registered.");
    return false;
  }
  buttons_.emplace(std::string(name), VirtualButton{});
  return true;
}

void VirtualInputLayer::UnregisterButton(std::string_view name) {
  if (auto it = buttons_.find(name); it != buttons_.end()) buttons_.erase(it);
}

bool VirtualInputLayer::ButtonExists(std::string_view name) const {
  return buttons_.contains(name);
}

void VirtualInputLayer::SetButton(std::string_view name, bool pressed) {
  auto it = buttons_.find(name);
  if (it == buttons_.end()) {
    if (warnedUnregistered_.emplace(std::string(name), true).second)
      Log::Warning("Virtual button " + std::string(name) + " is not registered; press ignored");
    return;
  }
  it->second.raw = pressed;
  // A release leaves this flag alone, so a tap that starts and ends between two frames is not
  // lost.
  if (pressed) it->second.pressedSince = true;
}

std::optional<bool> VirtualInputLayer::Button(std::string_view name) const {
  auto it = buttons_.find(name);
  if (it == buttons_.end()) return std::nullopt;
  return it->second.held;
}

std::vector<std::string> VirtualInputLayer::ButtonNames() const {
  std::vector<std::string> names;
  names.reserve(buttons_.size());
  for (const auto& [name, button] : buttons_)
    names.push_back(name);
  return names;
}

void VirtualInputLayer::BeginFrame() {
  for (auto& [name, button] : buttons_) {
    // For such a tap raw is false and pressedSince true, so held is true for this frame and false
    // after the next call. Calling this twice in one frame would therefore cut the tap short.
    button.held = button.raw || button.pressedSince;
    button.pressedSince = false;
  }
}

void VirtualInputLayer::Clear() {
  axes_.clear();
  buttons_.clear();
  warnedUnregistered_.clear();
}

// The current input is looked up on each call, so nothing here holds on to a layer.
bool VirtualInput::RegisterAxis(std::string_view name) {
  return CurrentInput().Virtual().RegisterAxis(name);
}
void VirtualInput::UnregisterAxis(std::string_view name) {
  CurrentInput().Virtual().UnregisterAxis(name);
}
bool VirtualInput::AxisExists(std::string_view name) {
  return CurrentInput().Virtual().AxisExists(name);
}
void VirtualInput::SetAxis(std::string_view name, float value) {
  CurrentInput().Virtual().SetAxis(name, value);
}
bool VirtualInput::RegisterButton(std::string_view name) {
  return CurrentInput().Virtual().RegisterButton(name);
}
void VirtualInput::UnregisterButton(std::string_view name) {
  CurrentInput().Virtual().UnregisterButton(name);
}
bool VirtualInput::ButtonExists(std::string_view name) {
  return CurrentInput().Virtual().ButtonExists(name);
}
void VirtualInput::SetButtonDown(std::string_view name) {
  CurrentInput().Virtual().SetButton(name, true);
}
void VirtualInput::SetButtonUp(std::string_view name) {
  CurrentInput().Virtual().SetButton(name, false);
}

}  // namespace engine
