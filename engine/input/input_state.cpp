/*
 * Gathers device events as they arrive and turns them into the input state of one frame. The feed
 * methods record raw latches, fed values and fingers; BeginFrame then carries these over to the
 * values that the queries read. Its order matters: latches, pad axes and mouse motion have to be
 * settled before UpdateAxis, which builds each named input from them. Named queries search the
 * bound axes, the virtual controls and, for axes, the scripted values, and a name found in none of
 * them is logged once.
 */
#include "engine/input/input_state.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {

// Applied where values enter, because a NaN would linger in sums and differences such as the fed
// scroll or the mouse delta.
float Finite(float v) {
  return std::isfinite(v) ? v : 0.0f;
}

// Of several sources, the one pushed furthest wins (a resting stick does not mask a key).
float Strongest(float a, float b) {
  // A tie keeps `a`. UpdateAxis passes the key value first, so a held key at 1 beats a stick at
  // -1, and also one at -0.4.
  return std::fabs(b) > std::fabs(a) ? b : a;
}

// Returns exactly -1, 0 or 1, which lets UpdateAxis compare it with its key target using !=.
float SignOf(float v) {
  return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f);
}

// Values inside the dead zone read 0; beyond it the range is stretched back to full travel.
float DeadZone(float v, float dead) {
  // With dead 0.15, a reading of 0.575 gives (0.575 - 0.15) / 0.85 = 0.5, and output starts from 0
  // at the edge of the zone instead of jumping to 0.15. Pad readings are clamped to 1, so a dead
  // zone of 1 returns early and never reaches the division by zero.
  const float m = std::fabs(v);
  if (m <= dead) return 0.0f;
  return SignOf(v) * std::min(1.0f, (m - dead) / (1.0f - dead));
}

// An index out of range, negative ones included, comes back as array.size(), so callers need just
// the one test i < size().
template <class Array>
std::size_t IndexOf(const Array& array, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < array.size() ? static_cast<std::size_t>(i)
                                                              : array.size();
}

}  // namespace

// A release leaves pressedSince set, so a tap that starts and ends between two frames is not lost.
void InputState::Latch::Set(bool down) {
  raw = down;
  if (down) pressedSince = true;
}

// Call once per frame. After a press and release between frames, raw is false but pressedSince is
// true: held is true for this frame and false in the next, so the tap yields one Down and then one
// Up.
void InputState::Latch::Advance() {
  prev = held;
  held = raw || pressedSince;
  pressedSince = false;
}

// Setting the defaults here also creates an entry per bound name, so named inputs can be read
// before the first BeginFrame without a warning.
InputState::InputState() {
  SetBindings(DefaultBindings());
}

// --- Feed ------------------------------------------------------------------------------------

void InputState::SetKey(KeyCode code, bool down) {
  const auto i = static_cast<std::size_t>(code);
  // None is refused so that its slot stays released: KeyByName returns None for an unknown name,
  // and GetKey must then read false.
  if (code == KeyCode::None || i >= keys_.size()) return;
  keys_[i].Set(down);
}

void InputState::SetMouseButton(int button, bool down) {
  const auto i = IndexOf(mouseButtons_, button);
  if (i < mouseButtons_.size()) mouseButtons_[i].Set(down);
}

void InputState::SetMousePosition(Vector2 pixels) {
  mouseFed_ = {Finite(pixels.x), Finite(pixels.y)};
  // The first position becomes its own reference. A pointer first seen at (400, 300) therefore
  // gives a delta of 0, not a jump of 400 by 300.
  if (!mouseKnown_) {
    mouseKnown_ = true;
    mouseLastFrame_ = mouseFed_;
  }
}

void InputState::AddScroll(Vector2 steps) {
  // Adds up, since several wheel events can arrive between frames; BeginFrame takes the total and
  // starts again from 0.
  scrollFed_ += Vector2{Finite(steps.x), Finite(steps.y)};
}

// An ended finger stays listed until its end has been reported, so a quick second tap with the
// same id gets an entry of its own beside the first. The !ended tests here, in TouchMove and in
// TouchEnd keep at most one entry per id open to events.
void InputState::TouchBegin(int fingerId, Vector2 pixels) {
  for (auto& f : fingers_) {
    // A finger id that is still down begins again only after it ended; treat it as a move.
    if (f.id == fingerId && !f.ended) {
      f.position = pixels;
      return;
    }
  }
  Finger f;
  f.id = fingerId;
  f.position = pixels;
  f.lastFramePosition = pixels;
  fingers_.push_back(f);
}

void InputState::TouchMove(int fingerId, Vector2 pixels) {
  for (auto& f : fingers_)
    if (f.id == fingerId && !f.ended) f.position = pixels;
}

// Marks the finger and does not erase it, as UpdateFingers has yet to report the end.
void InputState::TouchEnd(int fingerId, Vector2 pixels, bool canceled) {
  for (auto& f : fingers_) {
    if (f.id == fingerId && !f.ended) {
      f.position = pixels;
      f.ended = true;
      f.canceled = canceled;
    }
  }
}

void InputState::SetAcceleration(Vector3 g) {
  accelerationFed_ = {Finite(g.x), Finite(g.y), Finite(g.z)};
}

void InputState::SetGamepadAxis(GamepadAxis axis, float value) {
  const auto i = static_cast<std::size_t>(axis);
  // Finite comes before the clamp because std::clamp would let a NaN through.
  if (i < padAxesFed_.size()) padAxesFed_[i] = std::clamp(Finite(value), -1.0f, 1.0f);
}

void InputState::SetGamepadButton(GamepadButton button, bool down) {
  const auto i = static_cast<std::size_t>(button);
  if (i < padButtons_.size()) padButtons_[i].Set(down);
}

// The value shows from the next BeginFrame and stays until it is set again or ClearAxisValues is
// called. On a bound name it competes with the real controls, and above 0.5 it also holds the
// button.
void InputState::SetAxisValue(std::string_view name, float value) {
  auto it = scriptedFed_.find(name);
  if (it == scriptedFed_.end()) it = scriptedFed_.emplace(std::string(name), 0.0f).first;
  it->second = Finite(value);
}

void InputState::ClearAxisValues() {
  scriptedFed_.clear();
}

// The held state changes at the next BeginFrame, so game code still sees an Up for what was held
// and Canceled for open touches. A press not yet seen by a frame keeps its pressedSince and shows
// for one frame first.
void InputState::ReleaseAll() {
  for (auto& k : keys_)
    k.raw = false;
  for (auto& b : mouseButtons_)
    b.raw = false;
  for (auto& b : padButtons_)
    b.raw = false;
  for (auto& f : fingers_) {
    if (!f.ended) {
      f.ended = true;
      f.canceled = true;
    }
  }
}

// --- Frame -----------------------------------------------------------------------------------

void InputState::BeginFrame(float dt) {
  // A zero, negative or non-finite dt becomes 0: edges still advance, but smoothed values get no
  // step.
  dt = std::isfinite(dt) && dt > 0 ? dt : 0.0f;
  for (auto& k : keys_)
    k.Advance();
  for (auto& b : mouseButtons_)
    b.Advance();
  for (auto& b : padButtons_)
    b.Advance();
  padAxes_ = padAxesFed_;

  mousePosition_ = mouseFed_;
  // Must come before mouseLastFrame_ is overwritten, or the delta would be 0 in each frame.
  mouseDelta_ = mouseKnown_ ? mouseFed_ - mouseLastFrame_ : Vector2{0, 0};
  mouseLastFrame_ = mouseFed_;
  scroll_ = scrollFed_;
  scrollFed_ = {0, 0};
  acceleration_ = accelerationFed_;
  scripted_ = scriptedFed_;
  UpdateFingers();

  virtual_.BeginFrame();
  for (auto& [name, frame] : axes_) {
    const AxisBinding* binding = bindings_.Find(name);
    if (!binding) continue;
    auto s = scripted_.find(name);
    UpdateAxis(*binding, frame, s == scripted_.end() ? 0.0f : s->second, dt);
    // Follows UpdateAxis, which assigns held afresh. Merging into the stored held also makes the
    // virtual press next frame's prev, so Down and Up work across both sources.
    if (auto v = virtual_.Button(name)) frame.held = frame.held || *v;
  }

  // Virtual buttons whose names no binding has keep their own edges.
  for (auto& [name, frame] : virtualButtons_) {
    // All entries are shifted and cleared first, then set again from the names that still exist. A
    // button that has vanished thus reads released and gets its Up frame.
    frame.prev = frame.held;
    frame.held = false;
  }
  for (const auto& name : virtual_.ButtonNames()) {
    if (axes_.contains(name)) continue;
    auto it = virtualButtons_.find(name);
    if (it == virtualButtons_.end()) it = virtualButtons_.emplace(name, ButtonFrame{}).first;
    it->second.held = virtual_.Button(name).value_or(false);
  }
  // Goes last: an entry with held false and prev true is still needed for GetButtonUp in this
  // frame, and is dropped in the next.
  std::erase_if(virtualButtons_, [](const auto& e) { return !e.second.held && !e.second.prev; });
}

// A tap that began and ended between frames shows Began in the first frame and Ended in the
// second, which sets endReported; the third removes it here. Erasing at the start keeps the Ended
// touch readable for a whole frame.
void InputState::UpdateFingers() {
  std::erase_if(fingers_, [](const Finger& f) { return f.endReported; });
  touches_.clear();
  for (auto& f : fingers_) {
    Touch t;
    t.fingerId = f.id;
    t.position = f.position;
    if (!f.reported) {
      // A finger that came and went between two frames still shows Began, then Ended.
      t.phase = TouchPhase::Began;
      f.reported = true;
    } else {
      t.deltaPosition = f.position - f.lastFramePosition;
      if (f.ended) {
        t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        f.endReported = true;
      } else {
        t.phase = t.deltaPosition == Vector2{0, 0} ? TouchPhase::Stationary : TouchPhase::Moved;
      }
    }
    f.lastFramePosition = f.position;
    touches_.push_back(t);
  }
}

// Keeps a smoothed key value beside the unsmoothed target. With sensitivity 3 and dt 0.1, a held
// key moves keyValue by 0.3 per frame while raw is 1 at once. Holding both directions gives target
// 0, so the value falls back at the gravity rate.
void InputState::UpdateAxis(const AxisBinding& b, AxisFrame& frame, float scripted, float dt) {
  const bool pos = std::any_of(b.positive.begin(), b.positive.end(),
                               [&](const DigitalControl& c) { return Held(c); });
  const bool neg = std::any_of(b.negative.begin(), b.negative.end(),
                               [&](const DigitalControl& c) { return Held(c); });
  const float target = (pos ? 1.0f : 0.0f) - (neg ? 1.0f : 0.0f);
  if (target != 0) {
    // At keyValue 0.6 with the opposite key pressed, snap restarts from 0, and the step of 0.3
    // gives -0.3; without snap the same step gives 0.3.
    if (b.snap && frame.keyValue != 0 && SignOf(frame.keyValue) != target) frame.keyValue = 0;
    frame.keyValue = Math::MoveTowards(frame.keyValue, target, b.sensitivity * dt);
  } else {
    frame.keyValue = Math::MoveTowards(frame.keyValue, 0.0f, b.gravity * dt);
  }
  float value = frame.keyValue;
  float raw = target;
  // Analogue values skip the smoothing and are not limited to 1: 30 pixels of mouse motion at
  // scale 0.1 give 3.
  for (const auto& a : b.analog) {
    const float v = AnalogValue(a, b.dead);
    value = Strongest(value, v);
    raw = Strongest(raw, v);
  }
  frame.value = Strongest(value, scripted);
  frame.raw = Strongest(raw, scripted);
  // prev has to take the old held before the next line replaces it. Sticks and negative controls
  // move the axis but do not hold the button.
  frame.prev = frame.held;
  frame.held = pos || scripted > 0.5f;
}

// Reads the latched state, so it is right for this frame only after the latches have advanced. The
// index is a plain int, hence the range checks.
bool InputState::Held(const DigitalControl& c) const {
  switch (c.kind) {
    case DigitalControl::Kind::Key: {
      const auto i = IndexOf(keys_, c.index);
      return i < keys_.size() && keys_[i].held;
    }
    case DigitalControl::Kind::MouseButton: {
      const auto i = IndexOf(mouseButtons_, c.index);
      return i < mouseButtons_.size() && mouseButtons_[i].held;
    }
    case DigitalControl::Kind::GamepadButton: {
      const auto i = IndexOf(padButtons_, c.index);
      return i < padButtons_.size() && padButtons_[i].held;
    }
  }
  return false;
}

// The dead zone applies before the scale, so it is measured in stick travel whatever the scale.
// Mouse and wheel values bypass it.
float InputState::AnalogValue(const AnalogBinding& a, float dead) const {
  auto pad = [&](GamepadAxis axis) {
    return DeadZone(padAxes_[static_cast<std::size_t>(axis)], dead);
  };
  float v = 0;
  switch (a.control) {
    case AnalogControl::PadLeftX:
      v = pad(GamepadAxis::LeftX);
      break;
    case AnalogControl::PadLeftY:
      v = pad(GamepadAxis::LeftY);
      break;
    case AnalogControl::PadRightX:
      v = pad(GamepadAxis::RightX);
      break;
    case AnalogControl::PadRightY:
      v = pad(GamepadAxis::RightY);
      break;
    case AnalogControl::PadLeftTrigger:
      v = pad(GamepadAxis::LeftTrigger);
      break;
    case AnalogControl::PadRightTrigger:
      v = pad(GamepadAxis::RightTrigger);
      break;
    case AnalogControl::MouseX:
      v = mouseDelta_.x;
      break;
    case AnalogControl::MouseY:
      v = mouseDelta_.y;
      break;
    case AnalogControl::MouseWheel:
      v = scroll_.y;
      break;
  }
  return v * a.scale;
}

// --- Reads -----------------------------------------------------------------------------------

bool InputState::GetKey(KeyCode code) const {
  const auto i = static_cast<std::size_t>(code);
  return i < keys_.size() && keys_[i].held;
}
// Down and Up compare this frame's latch with the previous one, so an edge stays true until the
// next BeginFrame however often it is read.
bool InputState::GetKeyDown(KeyCode code) const {
  const auto i = static_cast<std::size_t>(code);
  return i < keys_.size() && keys_[i].held && !keys_[i].prev;
}
bool InputState::GetKeyUp(KeyCode code) const {
  const auto i = static_cast<std::size_t>(code);
  return i < keys_.size() && !keys_[i].held && keys_[i].prev;
}

// Counts keys and mouse buttons; gamepad buttons are left out.
bool InputState::AnyKey() const {
  auto held = [](const Latch& l) { return l.held; };
  return std::any_of(keys_.begin(), keys_.end(), held) ||
         std::any_of(mouseButtons_.begin(), mouseButtons_.end(), held);
}
bool InputState::AnyKeyDown() const {
  auto down = [](const Latch& l) { return l.held && !l.prev; };
  return std::any_of(keys_.begin(), keys_.end(), down) ||
         std::any_of(mouseButtons_.begin(), mouseButtons_.end(), down);
}

bool InputState::GetMouseButton(int button) const {
  const auto i = IndexOf(mouseButtons_, button);
  return i < mouseButtons_.size() && mouseButtons_[i].held;
}
bool InputState::GetMouseButtonDown(int button) const {
  const auto i = IndexOf(mouseButtons_, button);
  return i < mouseButtons_.size() && mouseButtons_[i].held && !mouseButtons_[i].prev;
}
bool InputState::GetMouseButtonUp(int button) const {
  const auto i = IndexOf(mouseButtons_, button);
  return i < mouseButtons_.size() && !mouseButtons_[i].held && mouseButtons_[i].prev;
}

// A bad index yields a default Touch and, unlike an unknown name, logs on each call.
Touch InputState::GetTouch(int i) const {
  if (i < 0 || i >= TouchCount()) {
    Log::Warning("Input.GetTouch(" + std::to_string(i) + ") with " + std::to_string(TouchCount()) +
                 " touches this frame");
    return Touch{};
  }
  return touches_[static_cast<std::size_t>(i)];
}

KeyCode InputState::KeyByName(std::string_view name) const {
  if (auto code = KeyCodeFromName(name)) return *code;
  // emplace reports true just the first time, which limits the warning to one. The "key:" prefix
  // keeps a key name apart from an axis of the same name in the shared map, so each gets its own
  // warning.
  if (warned_.emplace("key:" + std::string(name), true).second)
    Log::Warning("Input: no key is named \"" + std::string(name) + "\"");
  return KeyCode::None;
}

// The clamped reading as fed, with no dead zone applied.
float InputState::GetGamepadAxis(GamepadAxis axis) const {
  const auto i = static_cast<std::size_t>(axis);
  return i < padAxes_.size() ? padAxes_[i] : 0.0f;
}
bool InputState::GetGamepadButton(GamepadButton button) const {
  const auto i = static_cast<std::size_t>(button);
  return i < padButtons_.size() && padButtons_[i].held;
}

float InputState::GetAxis(std::string_view name) const {
  const auto v = virtual_.Axis(name);
  // A virtual axis at rest falls through, so an idle one does not mask keys or sticks; `v` is
  // still remembered to keep a known name from being logged. Bound names stop at axes_, where
  // UpdateAxis has already merged the scripted value.
  if (v && *v != 0.0f) return *v;
  if (auto it = axes_.find(name); it != axes_.end()) return it->second.value;
  if (auto it = scripted_.find(name); it != scripted_.end()) return it->second;
  if (!v) WarnUnknown(name);
  return 0.0f;
}

float InputState::GetAxisRaw(std::string_view name) const {
  const auto v = virtual_.Axis(name);
  if (v && *v != 0.0f) return *v;
  if (auto it = axes_.find(name); it != axes_.end()) return it->second.raw;
  if (auto it = scripted_.find(name); it != scripted_.end()) return it->second;
  if (!v) WarnUnknown(name);
  return 0.0f;
}

bool InputState::GetButton(std::string_view name) const {
  if (auto it = axes_.find(name); it != axes_.end()) return it->second.held;
  if (auto it = virtualButtons_.find(name); it != virtualButtons_.end()) return it->second.held;
  // An idle virtual button has no entry, because BeginFrame drops it, so its existence is checked
  // before warning.
  if (!virtual_.ButtonExists(name)) WarnUnknown(name);
  return false;
}

bool InputState::GetButtonDown(std::string_view name) const {
  if (auto it = axes_.find(name); it != axes_.end()) return it->second.held && !it->second.prev;
  if (auto it = virtualButtons_.find(name); it != virtualButtons_.end())
    return it->second.held && !it->second.prev;
  if (!virtual_.ButtonExists(name)) WarnUnknown(name);
  return false;
}

bool InputState::GetButtonUp(std::string_view name) const {
  if (auto it = axes_.find(name); it != axes_.end()) return !it->second.held && it->second.prev;
  if (auto it = virtualButtons_.find(name); it != virtualButtons_.end())
    return !it->second.held && it->second.prev;
  if (!virtual_.ButtonExists(name)) WarnUnknown(name);
  return false;
}

void InputState::WarnUnknown(std::string_view name) const {
  if (warned_.emplace(std::string(name), true).second)
    Log::Warning("Input axis or button \"" + std::string(name) + "\" is not set up; it reads 0");
}

// --- Bindings --------------------------------------------------------------------------------

void InputState::SetBindings(InputBindings bindings) {
  bindings_ = std::move(bindings);
  std::map<std::string, AxisFrame, std::less<>> fresh;
  for (const auto& [name, binding] : bindings_.bindings) {
    auto old = axes_.find(name);
    fresh.emplace(name, old == axes_.end() ? AxisFrame{} : old->second);
  }
  axes_ = std::move(fresh);
}

void InputState::LoadBindings(const std::string& path) {
  SetBindings(LoadBindingsFile(path));
}

// Drops warnings, scripted values and virtual controls too, and returns to the default bindings;
// the player's file has to be loaded again afterwards.
void InputState::Reset() {
  *this = InputState();
}

// The one instance behind the Input facade, built on first use. C++ makes that construction
// thread-safe, but not later calls on the object.
InputState& CurrentInput() {
  static InputState input;
  return input;
}

}  // namespace engine
