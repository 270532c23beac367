/*
 * Sorts SDL events by type and passes them to InputState, converting units and signs on the way.
 * Key and mouse events go straight through, while fingers and gamepads first update maps kept
 * here: one gives each touching finger a small id, the other holds the last axes and buttons of
 * each open pad. Axis and button changes are merged over all pads before they are fed. OpenDevices
 * has to run before the accelerometer can report, and the destructor closes what was opened.
 */
#include "engine/input/sdl_input_feeder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {

// Mouse buttons in the engine's order: 0 left, 1 right, 2 middle.
int MouseButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    case SDL_BUTTON_X1:
      return 3;
    case SDL_BUTTON_X2:
      return 4;
    default:
      return -1;
  }
}

float AxisValue(SDL_GameControllerAxis axis, Sint16 value) {
  // Sint16 reaches -32768, which would give about -1.00003, so the low end is clamped; 32767 gives
  // exactly 1.
  float v = std::max(-1.0f, static_cast<float>(value) / 32767.0f);
  // SDL's stick y grows downward; the engine's grows pushed away from the player.
  if (axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY) v = -v;
  return v;
}

}  // namespace

// Devices are closed before their subsystems, and only subsystems started by OpenDevices are shut
// down, so ones the application started itself keep running.
SdlInputFeeder::~SdlInputFeeder() {
  for (auto& [id, pad] : pads_)
    if (pad.controller) SDL_GameControllerClose(pad.controller);
  if (accelerometer_) SDL_SensorClose(accelerometer_);
  if (subsystemsStarted_) SDL_QuitSubSystem(subsystemsStarted_);
}

void SdlInputFeeder::OpenDevices() {
  const Uint32 wanted = SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR;
  const Uint32 missing = wanted & ~SDL_WasInit(wanted);
  if (missing) {
    if (SDL_InitSubSystem(missing) == 0) {
      subsystemsStarted_ |= missing;
    } else {
      Log::Info(std::string("Gamepads and sensors unavailable: ") + SDL_GetError());
      return;
    }
  }
  // Stops at the first accelerometer that opens; one that fails lets the search go on, and a
  // second call finds accelerometer_ set and skips the loop.
  for (int i = 0; i < SDL_NumSensors() && !accelerometer_; ++i) {
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
      accelerometer_ = SDL_SensorOpen(i);
      if (accelerometer_) Log::Info("Tilt input from the accelerometer");
    }
  }
}

void SdlInputFeeder::SetWindowSize(int pointsWidth, int pointsHeight, int pixelsWidth,
                                   int pixelsHeight) {
  // A point size of zero or less turns the fixed size off again, which also keeps the divisions
  // below from dividing by zero.
  fixedSize_ = pointsWidth > 0 && pointsHeight > 0;
  if (!fixedSize_) return;
  fixed_.pixelsW = static_cast<float>(pixelsWidth);
  fixed_.pixelsH = static_cast<float>(pixelsHeight);
  fixed_.scaleX = fixed_.pixelsW / static_cast<float>(pointsWidth);
  fixed_.scaleY = fixed_.pixelsH / static_cast<float>(pointsHeight);
}

// Picks the fixed size, then the set window, then the event's window, then the one with keyboard
// focus. With no window, or one of zero size, the result is scale 1 and pixel size 0, which
// callers must handle.
SdlInputFeeder::Metrics SdlInputFeeder::MetricsFor(Uint32 windowId) const {
  if (fixedSize_) return fixed_;
  SDL_Window* window = window_;
  if (!window && windowId) window = SDL_GetWindowFromID(windowId);
  if (!window) window = SDL_GetKeyboardFocus();
  Metrics m;
  if (!window) return m;
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window, &w, &h);
#if SDL_VERSION_ATLEAST(2, 26, 0)
  SDL_GetWindowSizeInPixels(window, &pw, &ph);
#else
  SDL_GL_GetDrawableSize(window, &pw, &ph);
#endif
  if (w <= 0 || h <= 0) return m;
  if (pw <= 0 || ph <= 0) pw = w, ph = h;
  m.pixelsW = static_cast<float>(pw);
  m.pixelsH = static_cast<float>(ph);
  m.scaleX = m.pixelsW / static_cast<float>(w);
  m.scaleY = m.pixelsH / static_cast<float>(h);
  return m;
}

// For a window of 800x600 points and 1600x1200 pixels, point (10, 0) becomes (20, 1199). With an
// unknown height y is only negated, so upward movement still increases it.
Vector2 SdlInputFeeder::PointToPixels(float x, float y, Uint32 windowId) const {
  const Metrics m = MetricsFor(windowId);
  const float px = x * m.scaleX;
  const float fromTop = y * m.scaleY;
  // The bottom row is 0 and the top row height - 1.
  return {px, m.pixelsH > 0 ? m.pixelsH - 1.0f - fromTop : -fromTop};
}

Vector2 SdlInputFeeder::NormalizedToPixels(float x, float y, Uint32 windowId) const {
  const Metrics m = MetricsFor(windowId);
  // At least 1 each, so the clamps below keep a valid range; an unknown size then maps every
  // finger to (0, 0).
  const float w = std::max(m.pixelsW, 1.0f), h = std::max(m.pixelsH, 1.0f);
  // SDL gives finger positions as 0 to 1, and 1 would land just outside: at width 800 it is held
  // to 799.
  const float px = std::clamp(x * w, 0.0f, w - 1.0f);
  const float fromTop = std::clamp(y * h, 0.0f, h - 1.0f);
  return {px, h - 1.0f - fromTop};
}

bool SdlInputFeeder::Feed(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      FeedKey(e.key);
      return true;

    case SDL_MOUSEMOTION:
      input_.SetMousePosition(PointToPixels(static_cast<float>(e.motion.x),
                                            static_cast<float>(e.motion.y), e.motion.windowID));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      input_.SetMousePosition(PointToPixels(static_cast<float>(e.button.x),
                                            static_cast<float>(e.button.y), e.button.windowID));
      const int index = MouseButtonIndex(e.button.button);
      if (index >= 0) input_.SetMouseButton(index, e.type == SDL_MOUSEBUTTONDOWN);
      return true;
    }
    case SDL_MOUSEWHEEL: {
      float x = e.wheel.preciseX, y = e.wheel.preciseY;
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) x = -x, y = -y;
      input_.AddScroll({x, y});
      return true;
    }

    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      FeedFinger(e.tfinger);
      return true;

    case SDL_CONTROLLERDEVICEADDED:
      // SDL puts a device index in this field for an added pad, but an instance id for a removed
      // one and for axis and button events.
      PadAdded(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      PadRemoved(e.cdevice.which);
      return true;
    case SDL_CONTROLLERAXISMOTION: {
      auto it = pads_.find(e.caxis.which);
      if (it == pads_.end() || e.caxis.axis >= kGamepadAxisCount) return true;
      const auto axis = static_cast<SDL_GameControllerAxis>(e.caxis.axis);
      it->second.axes[e.caxis.axis] = AxisValue(axis, e.caxis.value);
      PublishPads();
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      auto it = pads_.find(e.cbutton.which);
      if (it == pads_.end() || e.cbutton.button >= kGamepadButtonCount) return true;
      it->second.buttons[e.cbutton.button] = e.type == SDL_CONTROLLERBUTTONDOWN;
      PublishPads();
      return true;
    }

    case SDL_SENSORUPDATE:
      if (accelerometer_ && e.sensor.which == SDL_SensorGetInstanceID(accelerometer_)) {
        // SDL reports m/s² pointing away from the ground; the tilt vector is in g along the
        // pull of gravity, as phones report it to games ((0, 0, -1) lying face up).
        const float g = SDL_STANDARD_GRAVITY;
        input_.SetAcceleration(
            {-e.sensor.data[0] / g, -e.sensor.data[1] / g, -e.sensor.data[2] / g});
      }
      return true;

    case SDL_WINDOWEVENT:
      // Acted on, but left for the window owner too (it may pause the game).
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        input_.ReleaseAll();
        // Later motion or lift events of these fingers find no entry and are ignored until they
        // touch down again.
        fingerIds_.clear();
      }
      return false;

    default:
      return false;
  }
}

void SdlInputFeeder::FeedKey(const SDL_KeyboardEvent& key) {
  if (key.repeat) return;
  const KeyCode code = KeyCodeFromSdl(key.keysym.sym, key.keysym.scancode);
  if (code != KeyCode::None) input_.SetKey(code, key.state == SDL_PRESSED);
}

void SdlInputFeeder::FeedFinger(const SDL_TouchFingerEvent& f) {
  const auto key = std::make_pair(f.touchId, f.fingerId);
  const Vector2 at = NormalizedToPixels(f.x, f.y, f.windowID);
  auto it = fingerIds_.find(key);
  if (f.type == SDL_FINGERDOWN) {
    // A second down for a known finger is fed as a move, so it keeps its id and does not begin
    // twice.
    if (it != fingerIds_.end()) {
      input_.TouchMove(it->second, at);
      return;
    }
    int id = 0;
    auto taken = [&](int candidate) {
      return std::any_of(fingerIds_.begin(), fingerIds_.end(),
                         [&](const auto& entry) { return entry.second == candidate; });
    };
    // With ids 0 and 1 in use this gives 2; once finger 0 lifts, the next one gets 0 again.
    while (taken(id))
      ++id;
    fingerIds_.emplace(key, id);
    input_.TouchBegin(id, at);
    return;
  }
  if (it == fingerIds_.end()) return;  // a finger that came down before we were listening
  if (f.type == SDL_FINGERMOTION) {
    input_.TouchMove(it->second, at);
  } else {
    input_.TouchEnd(it->second, at);
    fingerIds_.erase(it);
  }
}

void SdlInputFeeder::PadAdded(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  // A pad announced twice must not be opened twice, since PadRemoved closes it once.
  if (pads_.contains(id)) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    Log::Warning(std::string("Cannot open the gamepad: ") + SDL_GetError());
    return;
  }
  const char* name = SDL_GameControllerName(controller);
  Log::Info(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
  pads_[id].controller = controller;
}

void SdlInputFeeder::PadRemoved(SDL_JoystickID id) {
  auto it = pads_.find(id);
  if (it == pads_.end()) return;
  if (it->second.controller) SDL_GameControllerClose(it->second.controller);
  pads_.erase(it);
  Log::Info("Gamepad disconnected");
  // Publishing after the erase lets go of whatever only this pad was holding.
  PublishPads();
}

// Indices are cast straight to GamepadAxis and GamepadButton, so those enums must keep SDL's
// numbering.
void SdlInputFeeder::PublishPads() {
  for (std::size_t a = 0; a < kGamepadAxisCount; ++a) {
    float v = 0;
    // Compared by size with the sign kept: 0.3 and -0.8 give -0.8.
    for (const auto& [id, pad] : pads_)
      if (std::fabs(pad.axes[a]) > std::fabs(v)) v = pad.axes[a];
    input_.SetGamepadAxis(static_cast<GamepadAxis>(a), v);
  }
  for (std::size_t b = 0; b < kGamepadButtonCount; ++b) {
    bool down = false;
    // A button held on two pads stays down until both let go.
    for (const auto& [id, pad] : pads_)
      down = down || pad.buttons[b];
    // Only changes are fed: a repeated "down" would count as a fresh press.
    if (down != publishedButtons_[b]) input_.SetGamepadButton(static_cast<GamepadButton>(b), down);
    publishedButtons_[b] = down;
  }
}

}  // namespace engine
