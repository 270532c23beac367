#pragma once
// What game code reads: a static facade over the current frame's input, in the manner of a game
// engine's input class. All of it is stable within a frame (see input_state.h for how the frame
// is built). Positions are pixels with the origin at the bottom-left of the drawable area.
//
// Named inputs of the default bindings (input_bindings.h, default_bindings.cpp): the axes
// "Roll", "Pitch", "yaw", "Throttle", "Horizontal", "Vertical", "elevator", "aileron",
// "rudder", "Mouse X", "Mouse Y", "Mouse ScrollWheel" and the buttons "Jump", "Crouch",
// "Board", "Back", "Camera", "Help", "Spoilers".
#include <string>
#include <string_view>

#include "engine/input/input_state.h"
#include "engine/input/key_code.h"
#include "engine/math/math.h"

namespace engine {

class Input {
 public:
  static bool GetKey(KeyCode code) { return CurrentInput().GetKey(code); }
  static bool GetKeyDown(KeyCode code) { return CurrentInput().GetKeyDown(code); }
  static bool GetKeyUp(KeyCode code) { return CurrentInput().GetKeyUp(code); }
  // By name ("left shift", "/"): an unknown name logs once and reads false.
  static bool GetKey(std::string_view name);
  static bool GetKeyDown(std::string_view name);
  static bool GetKeyUp(std::string_view name);
  static bool AnyKey() { return CurrentInput().AnyKey(); }
  static bool AnyKeyDown() { return CurrentInput().AnyKeyDown(); }

  // 0 left, 1 right, 2 middle.
  static bool GetMouseButton(int button) { return CurrentInput().GetMouseButton(button); }
  static bool GetMouseButtonDown(int button) { return CurrentInput().GetMouseButtonDown(button); }
  static bool GetMouseButtonUp(int button) { return CurrentInput().GetMouseButtonUp(button); }
  static Vector3 MousePosition() {
    const Vector2 p = CurrentInput().MousePosition();
    return {p.x, p.y, 0.0f};
  }
  static Vector2 MouseScrollDelta() { return CurrentInput().MouseScrollDelta(); }

  static int TouchCount() { return CurrentInput().TouchCount(); }
  static Touch GetTouch(int i) { return CurrentInput().GetTouch(i); }

  // The tilt vector in g: x right, y up, z out of the screen; (0, 0, -1) lying face up, which is
  // also what a machine without the sensor reports.
  static Vector3 Acceleration() { return CurrentInput().Acceleration(); }

  static float GetAxis(std::string_view name) { return CurrentInput().GetAxis(name); }
  static float GetAxisRaw(std::string_view name) { return CurrentInput().GetAxisRaw(name); }
  static bool GetButton(std::string_view name) { return CurrentInput().GetButton(name); }
  static bool GetButtonDown(std::string_view name) { return CurrentInput().GetButtonDown(name); }
  static bool GetButtonUp(std::string_view name) { return CurrentInput().GetButtonUp(name); }

  // Reads the player's bindings file, writing the defaults there when it is missing.
  static void LoadBindings(const std::string& path) { CurrentInput().LoadBindings(path); }
};

}  // namespace engine
