#pragma once
// Everything the player is doing with keys, mouse, touches, tilt and gamepads, in two halves:
// - the feed (SetKey, TouchBegin, SetAcceleration, ...), called by the platform layer or by a
//   scenario at any time between frames;
// - the frame state (GetKey, GetKeyDown, GetAxis, ...), which BeginFrame builds from the feed
//   once per frame, so every reader in a frame sees the same values and each edge ("pressed this
//   frame") is seen for exactly one frame.
// A key pressed and released between two frames still reads as down for one frame (and up the
// next), so a quick tap is never lost.
//
// Screen positions are pixels of the drawable area with the origin at the bottom-left: the bottom
// row of pixels is y = 0, the top row y = height - 1.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/controls.h"
#include "engine/input/input_bindings.h"
#include "engine/input/key_code.h"
#include "engine/input/virtual_input.h"
#include "engine/math/math.h"

namespace engine {

enum class TouchPhase {
  Began,
  Moved,
  Stationary,
  Ended,
  Canceled
};

struct Touch {
  int fingerId = -1;
  Vector2 position{0, 0};       // pixels, origin bottom-left
  Vector2 deltaPosition{0, 0};  // pixels moved since the last frame (0 when it began)
  TouchPhase phase = TouchPhase::Canceled;
};

class InputState {
 public:
  InputState();

  // --- Feed -------------------------------------------------------------------------------
  void SetKey(KeyCode code, bool down);
  void SetMouseButton(int button, bool down);  // 0 left, 1 right, 2 middle, 3 and 4 extra
  void SetMousePosition(Vector2 pixels);
  void AddScroll(Vector2 steps);  // wheel steps, y positive away from the player
  void TouchBegin(int fingerId, Vector2 pixels);
  void TouchMove(int fingerId, Vector2 pixels);
  void TouchEnd(int fingerId, Vector2 pixels, bool canceled = false);
  // In g, x right, y up, z out of the screen, as a phone reports it: (0, 0, -1) lying face up.
  void SetAcceleration(Vector3 g);
  void SetGamepadAxis(GamepadAxis axis, float value);  // sticks -1..1 (y up), triggers 0..1
  void SetGamepadButton(GamepadButton button, bool down);
  // A scripted value for a named axis (scenarios, tests): read by GetAxis and GetAxisRaw as it
  // is, like a stick held still; above 0.5 it also holds the button of that name.
  void SetAxisValue(std::string_view name, float value);
  void ClearAxisValues();
  // The window lost focus: every held key, button and finger is let go.
  void ReleaseAll();

  // Turns what was fed since the last call into this frame's state. dt: seconds since the last
  // frame, real time (not game time), so menus still respond while the game is paused.
  void BeginFrame(float dt);

  // --- Frame state ------------------------------------------------------------------------
  bool GetKey(KeyCode code) const;
  bool GetKeyDown(KeyCode code) const;
  bool GetKeyUp(KeyCode code) const;
  bool AnyKey() const;      // any key or mouse button held
  bool AnyKeyDown() const;  // any key or mouse button pressed this frame
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  Vector2 MousePosition() const { return mousePosition_; }
  Vector2 MouseDelta() const { return mouseDelta_; }
  Vector2 MouseScrollDelta() const { return scroll_; }
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  // A touch of this frame, 0 <= i < TouchCount(); out of range logs and returns a Canceled touch.
  Touch GetTouch(int i) const;
  const std::vector<Touch>& Touches() const { return touches_; }
  Vector3 Acceleration() const { return acceleration_; }
  // The key of a name; an unknown name logs once and gives KeyCode::None (never held).
  KeyCode KeyByName(std::string_view name) const;
  float GetGamepadAxis(GamepadAxis axis) const;
  bool GetGamepadButton(GamepadButton button) const;

  // Named inputs: the virtual axis first while it reads non-zero, then the bindings and any
  // scripted value. An unknown name logs once and reads 0.
  float GetAxis(std::string_view name) const;
  float GetAxisRaw(std::string_view name) const;  // keys give -1, 0 or 1, unsmoothed
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;

  // --- Bindings and layers ----------------------------------------------------------------
  void SetBindings(InputBindings bindings);
  const InputBindings& Bindings() const { return bindings_; }
  // Loads the player's bindings file (see LoadBindingsFile: writes the defaults when missing).
  void LoadBindings(const std::string& path);
  VirtualInputLayer& Virtual() { return virtual_; }
  const VirtualInputLayer& Virtual() const { return virtual_; }

  // Back to the state of a fresh start (default bindings, nothing held, no virtual entries).
  void Reset();

 private:
  // A digital control's fed level and its per-frame state.
  struct Latch {
    bool raw = false;
    bool pressedSince = false;  // went down since the last frame, even if already up again
    bool held = false;
    bool prev = false;
    void Set(bool down);
    void Advance();
  };
  struct Finger {
    int id = -1;
    Vector2 position{0, 0};
    Vector2 lastFramePosition{0, 0};
    bool reported = false;  // its Began has been seen
    bool ended = false;
    bool canceled = false;
    bool endReported = false;  // its Ended or Canceled has been seen: dropped next frame
  };
  struct AxisFrame {
    float keyValue = 0;  // smoothed value of the keys alone
    float value = 0;
    float raw = 0;
    bool held = false;
    bool prev = false;
  };
  struct ButtonFrame {
    bool held = false;
    bool prev = false;
  };

  bool Held(const DigitalControl& control) const;
  float AnalogValue(const AnalogBinding& binding, float dead) const;
  void UpdateAxis(const AxisBinding& binding, AxisFrame& frame, float scripted, float dt);
  void UpdateFingers();
  void WarnUnknown(std::string_view name) const;

  InputBindings bindings_;
  VirtualInputLayer virtual_;

  std::array<Latch, kKeyCodeCount> keys_{};
  std::array<Latch, kMouseButtonCount> mouseButtons_{};
  std::array<Latch, kGamepadButtonCount> padButtons_{};
  std::array<float, kGamepadAxisCount> padAxesFed_{};
  std::array<float, kGamepadAxisCount> padAxes_{};

  Vector2 mouseFed_{0, 0};
  bool mouseKnown_ = false;  // no delta from the first position ever seen
  Vector2 mousePosition_{0, 0};
  Vector2 mouseLastFrame_{0, 0};
  Vector2 mouseDelta_{0, 0};
  Vector2 scrollFed_{0, 0};
  Vector2 scroll_{0, 0};

  std::vector<Finger> fingers_;
  std::vector<Touch> touches_;

  Vector3 accelerationFed_{0, 0, -1};
  Vector3 acceleration_{0, 0, -1};

  std::map<std::string, float, std::less<>> scriptedFed_;
  std::map<std::string, float, std::less<>> scripted_;
  std::map<std::string, AxisFrame, std::less<>> axes_;
  std::map<std::string, ButtonFrame, std::less<>> virtualButtons_;  // names with no binding
  mutable std::map<std::string, bool, std::less<>> warned_;
};

// The process-wide input the frame loop feeds and game code reads.
InputState& CurrentInput();

}  // namespace engine
