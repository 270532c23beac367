#pragma once
// The layer on-screen controls publish into: a stick registers the axes it drives ("Horizontal",
// "Roll") and sets their values as it is dragged; an on-screen button registers a button and
// presses it. Readers go through Input::GetAxis / GetButton, which see a registered virtual axis
// before the bindings: while it reads non-zero it is the value, at 0 the keys and pads still act
// (so a keyboard keeps working beside a released on-screen stick).
//
// Registering a name that is already registered logs one line and keeps the existing entry, so
// two sticks cannot silently steal each other's axis.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class VirtualInputLayer {
 public:
  // False (after one log line) when the name is taken.
  bool RegisterAxis(std::string_view name);
  void UnregisterAxis(std::string_view name);
  bool AxisExists(std::string_view name) const;
  // Values are clamped to -1..1; setting an unregistered axis logs once per name and is ignored.
  void SetAxis(std::string_view name, float value);
  std::optional<float> Axis(std::string_view name) const;

  bool RegisterButton(std::string_view name);
  void UnregisterButton(std::string_view name);
  bool ButtonExists(std::string_view name) const;
  void SetButton(std::string_view name, bool pressed);
  // Held in this frame (a press released before the frame began still counts once); edges
  // come from the InputState's frame.
  std::optional<bool> Button(std::string_view name) const;
  // Names of the registered buttons.
  std::vector<std::string> ButtonNames() const;

  // Called by InputState::BeginFrame: presses fed since the last frame become this frame's.
  void BeginFrame();
  void Clear();

 private:
  struct VirtualButton {
    bool raw = false;
    bool pressedSince = false;
    bool held = false;
  };
  std::map<std::string, float, std::less<>> axes_;
  std::map<std::string, VirtualButton, std::less<>> buttons_;
  std::map<std::string, bool, std::less<>> warnedUnregistered_;
};

// Static facade over the current input's virtual layer, for on-screen controls.
class VirtualInput {
 public:
  static bool RegisterAxis(std::string_view name);
  static void UnregisterAxis(std::string_view name);
  static bool AxisExists(std::string_view name);
  static void SetAxis(std::string_view name, float value);
  static bool RegisterButton(std::string_view name);
  static void UnregisterButton(std::string_view name);
  static bool ButtonExists(std::string_view name);
  static void SetButtonDown(std::string_view name);
  static void SetButtonUp(std::string_view name);
};

}  // namespace engine
