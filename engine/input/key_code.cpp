/*
 * Translates between key codes and their spellings through one constant table, scanned from the
 * top in both directions. A name is lowered first and must then match a row exactly; a code takes
 * the first row that carries it, so row order decides which spelling comes back. The word "none"
 * is a name a code can have, but text cannot select it.
 */
#include "engine/input/key_code.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {

// A row pairs one spelling with one code, and a code may fill several rows. The name "enter" finds
// Return, but Return is named "return" because that row stands first.
struct KeyNameEntry {
  KeyCode code;
  // Must be lower case: lookups lower the caller's text and not this one, so a capital here could
  // never match.
  std::string_view name;
};

// The first entry of a code is its canonical name; later ones are accepted spellings.
constexpr std::array kNames = {
    KeyNameEntry{KeyCode::None, "none"},
    KeyNameEntry{KeyCode::A, "a"},
    KeyNameEntry{KeyCode::B, "b"},
    KeyNameEntry{KeyCode::C, "c"},
    KeyNameEntry{KeyCode::D, "d"},
    KeyNameEntry{KeyCode::E, "e"},
    KeyNameEntry{KeyCode::F, "f"},
    KeyNameEntry{KeyCode::G, "g"},
    KeyNameEntry{KeyCode::H, "h"},
    KeyNameEntry{KeyCode::I, "i"},
    KeyNameEntry{KeyCode::J, "j"},
    KeyNameEntry{KeyCode::K, "k"},
    KeyNameEntry{KeyCode::L, "l"},
    KeyNameEntry{KeyCode::M, "m"},
    KeyNameEntry{KeyCode::N, "n"},
    KeyNameEntry{KeyCode::O, "o"},
    KeyNameEntry{KeyCode::P, "p"},
    KeyNameEntry{KeyCode::Q, "q"},
    KeyNameEntry{KeyCode::R, "r"},
    KeyNameEntry{KeyCode::S, "s"},
    KeyNameEntry{KeyCode::T, "t"},
    KeyNameEntry{KeyCode::U, "u"},
    KeyNameEntry{KeyCode::V, "v"},
    KeyNameEntry{KeyCode::W, "w"},
    KeyNameEntry{KeyCode::X, "x"},
    KeyNameEntry{KeyCode::Y, "y"},
    KeyNameEntry{KeyCode::Z, "z"},
    KeyNameEntry{KeyCode::Alpha0, "0"},
    KeyNameEntry{KeyCode::Alpha1, "1"},
    KeyNameEntry{KeyCode::Alpha2, "2"},
    KeyNameEntry{KeyCode::Alpha3, "3"},
    KeyNameEntry{KeyCode::Alpha4, "4"},
    KeyNameEntry{KeyCode::Alpha5, "5"},
    KeyNameEntry{KeyCode::Alpha6, "6"},
    KeyNameEntry{KeyCode::Alpha7, "7"},
    KeyNameEntry{KeyCode::Alpha8, "8"},
    KeyNameEntry{KeyCode::Alpha9, "9"},
    KeyNameEntry{KeyCode::F1, "f1"},
    KeyNameEntry{KeyCode::F2, "f2"},
    KeyNameEntry{KeyCode::F3, "f3"},
    KeyNameEntry{KeyCode::F4, "f4"},
    KeyNameEntry{KeyCode::F5, "f5"},
    KeyNameEntry{KeyCode::F6, "f6"},
    KeyNameEntry{KeyCode::F7, "f7"},
    KeyNameEntry{KeyCode::F8, "f8"},
    KeyNameEntry{KeyCode::F9, "f9"},
    KeyNameEntry{KeyCode::F10, "f10"},
    KeyNameEntry{KeyCode::F11, "f11"},
    KeyNameEntry{KeyCode::F12, "f12"},
    KeyNameEntry{KeyCode::UpArrow, "up"},
    KeyNameEntry{KeyCode::DownArrow, "down"},
    KeyNameEntry{KeyCode::LeftArrow, "left"},
    KeyNameEntry{KeyCode::RightArrow, "right"},
    KeyNameEntry{KeyCode::Space, "space"},
    KeyNameEntry{KeyCode::Return, "return"},
    KeyNameEntry{KeyCode::Return, "enter"},
    KeyNameEntry{KeyCode::Escape, "escape"},
    KeyNameEntry{KeyCode::Escape, "esc"},
    KeyNameEntry{KeyCode::Backspace, "backspace"},
    KeyNameEntry{KeyCode::Tab, "tab"},
    KeyNameEntry{KeyCode::CapsLock, "caps lock"},
    KeyNameEntry{KeyCode::LeftShift, "left shift"},
    KeyNameEntry{KeyCode::LeftShift, "shift"},
    KeyNameEntry{KeyCode::RightShift, "right shift"},
    KeyNameEntry{KeyCode::LeftControl, "left ctrl"},
    KeyNameEntry{KeyCode::LeftControl, "left control"},
    KeyNameEntry{KeyCode::LeftControl, "ctrl"},
    KeyNameEntry{KeyCode::RightControl, "right ctrl"},
    KeyNameEntry{KeyCode::RightControl, "right control"},
    KeyNameEntry{KeyCode::LeftAlt, "left alt"},
    KeyNameEntry{KeyCode::LeftAlt, "alt"},
    KeyNameEntry{KeyCode::RightAlt, "right alt"},
    KeyNameEntry{KeyCode::Insert, "insert"},
    KeyNameEntry{KeyCode::Delete, "delete"},
    KeyNameEntry{KeyCode::Home, "home"},
    KeyNameEntry{KeyCode::End, "end"},
    KeyNameEntry{KeyCode::PageUp, "page up"},
    KeyNameEntry{KeyCode::PageDown, "page down"},
    KeyNameEntry{KeyCode::Slash, "/"},
    KeyNameEntry{KeyCode::Backslash, "\\"},
    KeyNameEntry{KeyCode::Comma, ","},
    KeyNameEntry{KeyCode::Period, "."},
    KeyNameEntry{KeyCode::Minus, "-"},
    KeyNameEntry{KeyCode::Equals, "="},
    KeyNameEntry{KeyCode::Semicolon, ";"},
    KeyNameEntry{KeyCode::Quote, "'"},
    KeyNameEntry{KeyCode::LeftBracket, "["},
    KeyNameEntry{KeyCode::RightBracket, "]"},
    KeyNameEntry{KeyCode::BackQuote, "`"},
    KeyNameEntry{KeyCode::Keypad0, "[0]"},
    KeyNameEntry{KeyCode::Keypad1, "[1]"},
    KeyNameEntry{KeyCode::Keypad2, "[2]"},
    KeyNameEntry{KeyCode::Keypad3, "[3]"},
    KeyNameEntry{KeyCode::Keypad4, "[4]"},
    KeyNameEntry{KeyCode::Keypad5, "[5]"},
    KeyNameEntry{KeyCode::Keypad6, "[6]"},
    KeyNameEntry{KeyCode::Keypad7, "[7]"},
    KeyNameEntry{KeyCode::Keypad8, "[8]"},
    KeyNameEntry{KeyCode::Keypad9, "[9]"},
    KeyNameEntry{KeyCode::KeypadPlus, "[+]"},
    KeyNameEntry{KeyCode::KeypadMinus, "[-]"},
    KeyNameEntry{KeyCode::KeypadMultiply, "[*]"},
    KeyNameEntry{KeyCode::KeypadDivide, "[/]"},
    KeyNameEntry{KeyCode::KeypadPeriod, "[.]"},
    KeyNameEntry{KeyCode::KeypadEnter, "[enter]"},
};

// Changes letter case only, so "Left Shift" becomes "left shift", while a doubled space would
// still prevent a match.
std::string Lowered(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char matters because std::tolower is undefined for negative values other
  // than EOF, which a plain char from non-ASCII text can hold.
  for (char& c : out)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  const std::string wanted = Lowered(name);
  // The table has a row for None so that KeyName can spell it; without this test the scan would
  // report it as a found key instead of nullopt.
  if (wanted == "none") return std::nullopt;
  for (const auto& entry : kNames)
    if (entry.name == wanted) return entry.code;
  // Empty text ends up here too, since no row has an empty name.
  return std::nullopt;
}

// The returned view refers to a string literal, so callers may keep it without copying.
std::string_view KeyName(KeyCode code) {
  for (const auto& entry : kNames)
    if (entry.code == code) return entry.name;
  // Covers values with no row, such as KeyCode::Count; a code added to the enum without a row
  // would come out as "none" as well.
  return "none";
}

}  // namespace engine
