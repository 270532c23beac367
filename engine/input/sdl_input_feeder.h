#pragma once
// Turns SDL events into InputState feed calls. The window owner pumps SDL's events and hands
// each one here before looking at it itself. Game code never includes this header.
//
// - Keys by their keycap symbol (so rebinding follows the player's layout), falling back to the
//   key's position for symbols with no KeyCode (letters of a non-Latin layout); repeats ignored.
// - Mouse and finger positions become drawable pixels with the origin at the bottom-left, which
//   differs from window points on high-DPI screens. Mouse events SDL makes up from touches are
//   kept, so the first finger also drives the mouse as on a phone.
// - Fingers get small ids (0, 1, ...), the lowest free one when a finger comes down.
// - Game controllers (SDL's game controller mapping) feed the gamepad axes and buttons; with
//   several pads the stick pushed furthest and any pressed button win.
// - The accelerometer, where the device has one, feeds the tilt vector in g.
// - Losing window focus lets go of everything held, so no key sticks down.
#include <array>
#include <map>
#include <utility>

#include <SDL2/SDL.h>

#include "engine/input/input_state.h"

namespace engine {

class SdlInputFeeder {
 public:
  explicit SdlInputFeeder(InputState& input) : input_(input) {}
  ~SdlInputFeeder();
  SdlInputFeeder(const SdlInputFeeder&) = delete;
  SdlInputFeeder& operator=(const SdlInputFeeder&) = delete;

  // Starts SDL's game controller and sensor subsystems (after SDL_Init) and opens the
  // accelerometer when there is one; pads are opened as SDL announces them. Failure logs one
  // line and leaves keyboard and mouse working.
  void OpenDevices();

  // True when a device accelerometer feeds the tilt.
  bool HasAccelerometer() const { return accelerometer_ != nullptr; }

  // The window whose size converts positions; without one the event's window is looked up.
  void SetWindow(SDL_Window* window) { window_ = window; }
  // Fixed sizes instead of asking SDL (for tests and for windows SDL cannot be asked about).
  void SetWindowSize(int pointsWidth, int pointsHeight, int pixelsWidth, int pixelsHeight);

  // True when the event was input and has been fed; window events are acted on (focus loss)
  // but return false, so the window owner still sees them.
  bool Feed(const SDL_Event& event);

 private:
  struct Metrics {
    float scaleX = 1, scaleY = 1;  // pixels per point
    float pixelsW = 0, pixelsH = 0;
  };
  struct Pad {
    SDL_GameController* controller = nullptr;
    std::array<float, kGamepadAxisCount> axes{};
    std::array<bool, kGamepadButtonCount> buttons{};
  };

  Metrics MetricsFor(Uint32 windowId) const;
  Vector2 PointToPixels(float x, float y, Uint32 windowId) const;
  Vector2 NormalizedToPixels(float x, float y, Uint32 windowId) const;
  void FeedKey(const SDL_KeyboardEvent& key);
  void FeedFinger(const SDL_TouchFingerEvent& finger);
  void PadAdded(int deviceIndex);
  void PadRemoved(SDL_JoystickID id);
  void PublishPads();

  InputState& input_;
  SDL_Window* window_ = nullptr;
  bool fixedSize_ = false;
  Metrics fixed_;
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingerIds_;
  std::map<SDL_JoystickID, Pad> pads_;
  std::array<bool, kGamepadButtonCount> publishedButtons_{};
  SDL_Sensor* accelerometer_ = nullptr;
  Uint32 subsystemsStarted_ = 0;
};

// The KeyCode of an SDL key; KeyCode::None for keys the game has no name for.
KeyCode KeyCodeFromSdl(SDL_Keycode sym, SDL_Scancode scancode);

}  // namespace engine
