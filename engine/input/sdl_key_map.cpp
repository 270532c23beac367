// SDL keys to the engine's KeyCode.
#include <array>
#include <utility>

#include "engine/input/sdl_input_feeder.h"

namespace engine {
namespace {

// Searched from the front, so the first row with a matching SDL key wins. Several SDL keys may
// share one KeyCode, as the two Escape rows do. The row count is part of the type: a new row needs
// a larger count, while a count above the rows given would leave zeroed pairs at the end, and
// those would catch a sym of 0 before the scancode fallback.
constexpr std::array<std::pair<SDL_Keycode, KeyCode>, 60> kSymbols = {{
    {SDLK_F1, KeyCode::F1},
    {SDLK_F2, KeyCode::F2},
    {SDLK_F3, KeyCode::F3},
    {SDLK_F4, KeyCode::F4},
    {SDLK_F5, KeyCode::F5},
    {SDLK_F6, KeyCode::F6},
    {SDLK_F7, KeyCode::F7},
    {SDLK_F8, KeyCode::F8},
    {SDLK_F9, KeyCode::F9},
    {SDLK_F10, KeyCode::F10},
    {SDLK_F11, KeyCode::F11},
    {SDLK_F12, KeyCode::F12},
    {SDLK_UP, KeyCode::UpArrow},
    {SDLK_DOWN, KeyCode::DownArrow},
    {SDLK_LEFT, KeyCode::LeftArrow},
    {SDLK_RIGHT, KeyCode::RightArrow},
    {SDLK_SPACE, KeyCode::Space},
    {SDLK_RETURN, KeyCode::Return},
    {SDLK_ESCAPE, KeyCode::Escape},
    {SDLK_AC_BACK, KeyCode::Escape},  // a phone's back key
    {SDLK_BACKSPACE, KeyCode::Backspace},
    {SDLK_TAB, KeyCode::Tab},
    {SDLK_CAPSLOCK, KeyCode::CapsLock},
    {SDLK_LSHIFT, KeyCode::LeftShift},
    {SDLK_RSHIFT, KeyCode::RightShift},
    {SDLK_LCTRL, KeyCode::LeftControl},
    {SDLK_RCTRL, KeyCode::RightControl},
    {SDLK_LALT, KeyCode::LeftAlt},
    {SDLK_RALT, KeyCode::RightAlt},
    {SDLK_INSERT, KeyCode::Insert},
    {SDLK_DELETE, KeyCode::Delete},
    {SDLK_HOME, KeyCode::Home},
    {SDLK_END, KeyCode::End},
    {SDLK_PAGEUP, KeyCode::PageUp},
    {SDLK_PAGEDOWN, KeyCode::PageDown},
    {SDLK_SLASH, KeyCode::Slash},
    {SDLK_BACKSLASH, KeyCode::Backslash},
    {SDLK_COMMA, KeyCode::Comma},
    {SDLK_PERIOD, KeyCode::Period},
    {SDLK_MINUS, KeyCode::Minus},
    {SDLK_EQUALS, KeyCode::Equals},
    {SDLK_SEMICOLON, KeyCode::Semicolon},
    {SDLK_QUOTE, KeyCode::Quote},
    {SDLK_LEFTBRACKET, KeyCode::LeftBracket},
    {SDLK_RIGHTBRACKET, KeyCode::RightBracket},
    {SDLK_BACKQUOTE, KeyCode::BackQuote},
    {SDLK_KP_0, KeyCode::Keypad0},
    {SDLK_KP_1, KeyCode::Keypad1},
    {SDLK_KP_2, KeyCode::Keypad2},
    {SDLK_KP_3, KeyCode::Keypad3},
    {SDLK_KP_4, KeyCode::Keypad4},
    {SDLK_KP_5, KeyCode::Keypad5},
    {SDLK_KP_6, KeyCode::Keypad6},
    {SDLK_KP_7, KeyCode::Keypad7},
    {SDLK_KP_8, KeyCode::Keypad8},
    {SDLK_KP_9, KeyCode::Keypad9},
    {SDLK_KP_PLUS, KeyCode::KeypadPlus},
    {SDLK_KP_MINUS, KeyCode::KeypadMinus},
    {SDLK_KP_MULTIPLY, KeyCode::KeypadMultiply},
    {SDLK_KP_DIVIDE, KeyCode::KeypadDivide},
}};

// Relies on the KeyCode values after first being consecutive, for A to Z as for the digits: A with
// offset 2 is C. Nothing is range-checked here, so callers test the bounds first.
KeyCode Offset(KeyCode first, int offset) {
  return static_cast<KeyCode>(static_cast<int>(first) + offset);
}

}  // namespace

// The symbol the layout produces is tried first and the physical place second, so on an AZERTY
// board the key that types "a" gives A although it sits where Q is on QWERTY.
KeyCode KeyCodeFromSdl(SDL_Keycode sym, SDL_Scancode scancode) {
  if (sym >= SDLK_a && sym <= SDLK_z) return Offset(KeyCode::A, sym - SDLK_a);
  if (sym >= SDLK_0 && sym <= SDLK_9) return Offset(KeyCode::Alpha0, sym - SDLK_0);
  if (sym == SDLK_KP_PERIOD) return KeyCode::KeypadPeriod;
  if (sym == SDLK_KP_ENTER) return KeyCode::KeypadEnter;
  for (const auto& [sdl, code] : kSymbols)
    if (sdl == sym) return code;
  // A symbol with no name here (a Cyrillic letter, say): go by the key's place on the board.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return Offset(KeyCode::A, scancode - SDL_SCANCODE_A);
  // SDL's scancodes put 0 after 9, so the run starts at Alpha1 and 0 needs its own test. The 1 key
  // of a layout that yields "&" there arrives here and becomes Alpha1.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return Offset(KeyCode::Alpha1, scancode - SDL_SCANCODE_1);
  if (scancode == SDL_SCANCODE_0) return KeyCode::Alpha0;
  return KeyCode::None;
}

}  // namespace engine
