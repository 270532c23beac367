#pragma once
// The one way the game reads JSON text from outside (scenes, templates, scenario files, key
// bindings, the build list, asset manifests). Every error the JSON library can raise is caught
// here and reported with its line and column: bad syntax, a number too large for its type
// (1e999), and nesting deeper than kMaxJsonDepth, which would otherwise overflow the stack in
// the code that walks or copies the tree.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;

// Arrays and objects nested deeper than this are refused. Hand-written and generated files
// stay far below it (a scene object with children is two levels per generation).
inline constexpr std::size_t kMaxJsonDepth = 256;

struct JsonReadError {
  std::size_t line = 0;    // 1-based
  std::size_t column = 0;  // 1-based, in bytes
  std::string what;        // what is wrong, with any quoted input shortened
  // "line L, column C: what"
  std::string Text() const;
};

// Parses `text` as one JSON document (a UTF-8 byte order mark is skipped). On any error gives
// nothing and, when `error` is given, fills it.
std::optional<Json> ReadJson(std::string_view text, JsonReadError* error = nullptr);

// The same, for callers that name the file: an error logs one line "<source>: line L, column C:
// ..." and gives discarded JSON (`is_discarded()`).
Json ParseJson(std::string_view text, std::string_view source);

// A member's text, or `fallback` when the member is absent or not text (the library's own
// value() throws on a member of another type).
std::string TextOr(const Json& object, std::string_view key, std::string_view fallback);

// Text from a file or a player, made safe for one log line: control characters escaped and
// anything past `maxBytes` replaced by "...".
std::string ShortForLog(std::string_view text, std::size_t maxBytes = 80);

// A JSON value shortened the same way, for "bad value" lines.
std::string ShortForLog(const Json& value, std::size_t maxBytes = 80);
// Texts are texts, not JSON values (a Json can be made from either).
inline std::string ShortForLog(const std::string& text, std::size_t maxBytes = 80) {
  return ShortForLog(std::string_view(text), maxBytes);
}
inline std::string ShortForLog(const char* text, std::size_t maxBytes = 80) {
  return ShortForLog(std::string_view(text), maxBytes);
}

}  // namespace engine
