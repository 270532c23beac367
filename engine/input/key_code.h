#pragma once
// Keyboard keys by what is printed on the keycap, and their names as data files and scenario
// steps spell them ("w", "space", "left shift", "f1", "[5]" for the keypad). Names are matched
// without regard to case.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode : std::uint16_t {
  None = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  Space, Return, Escape, Backspace, Tab, CapsLock,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Insert, Delete, Home, End, PageUp, PageDown,
  Slash, Backslash, Comma, Period, Minus, Equals, Semicolon, Quote, LeftBracket, RightBracket,
  BackQuote,
  Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  KeypadPlus, KeypadMinus, KeypadMultiply, KeypadDivide, KeypadPeriod, KeypadEnter,
  Count
};

inline constexpr std::size_t kKeyCodeCount = static_cast<std::size_t>(KeyCode::Count);

// The key a name stands for; nullopt for a name no key has.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
// The canonical lower-case name ("left shift"); "none" for KeyCode::None.
std::string_view KeyName(KeyCode code);

}  // namespace engine
