#include "engine/core/json_read.h"

#include <cstdio>
#include <type_traits>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

using DomBuilder = nlohmann::detail::json_sax_dom_parser<Json>;

// Builds the tree as the library does, but counts nesting so a hostile file cannot make the
// tree deeper than the code that walks it can bear, and keeps the error's byte position, which
// the library's exceptions (a number overflow, say) do not always carry.
class BoundedBuilder {
 public:
  explicit BoundedBuilder(Json& root) : dom_(root, /*allow_exceptions=*/false) {}

  bool null() { return dom_.null(); }
  bool boolean(bool v) { return dom_.boolean(v); }
  bool number_integer(Json::number_integer_t v) { return dom_.number_integer(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return dom_.number_unsigned(v); }
  bool number_float(Json::number_float_t v, const Json::string_t& s) {
    return dom_.number_float(v, s);
  }
  bool string(Json::string_t& v) { return dom_.string(v); }
  bool binary(Json::binary_t& v) { return dom_.binary(v); }
  bool key(Json::string_t& v) { return dom_.key(v); }
  bool start_object(std::size_t n) { return Deeper() && dom_.start_object(n); }
  bool end_object() { return --depth_, dom_.end_object(); }
  bool start_array(std::size_t n) { return Deeper() && dom_.start_array(n); }
  bool end_array() { return --depth_, dom_.end_array(); }

  template <class Exception>
  bool parse_error(std::size_t position, const std::string& lastToken, const Exception& ex) {
    failed_ = true;
    // The position is just past the character that went wrong; for a number too large the
    // number's start is where a reader looks.
    if constexpr (std::is_same_v<Exception, nlohmann::detail::out_of_range>)
      position_ = position >= lastToken.size() ? position - lastToken.size() : 0;
    else
      position_ = position > 0 ? position - 1 : 0;
    what_ = ex.what();
    return false;
  }

  bool TooDeep() const { return tooDeep_; }
  bool Failed() const { return failed_; }
  std::size_t Position() const { return position_; }
  const std::string& What() const { return what_; }

 private:
  bool Deeper() {
    if (++depth_ <= kMaxJsonDepth) return true;
    tooDeep_ = true;
    return false;
  }

  DomBuilder dom_;
  std::size_t depth_ = 0;
  bool tooDeep_ = false;
  bool failed_ = false;
  std::size_t position_ = 0;
  std::string what_;
};

// Where the first bracket past the depth limit opens (brackets inside strings do not count).
std::size_t TooDeepAt(std::string_view text) {
  std::size_t depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (inString) {
      if (ch == '\\')
        ++i;
      else if (ch == '"')
        inString = false;
    } else if (ch == '"') {
      inString = true;
    } else if (ch == '[' || ch == '{') {
      if (++depth > kMaxJsonDepth) return i;
    } else if ((ch == ']' || ch == '}') && depth > 0) {
      --depth;
    }
  }
  return text.size();
}

// The library's message without its "[json.exception.x.n]" tag or its own position (ours is
// given in full next to it).
std::string PlainMessage(std::string what) {
  if (!what.empty() && what.front() == '[') {
    if (const auto close = what.find("] "); close != std::string::npos) what.erase(0, close + 2);
  }
  if (what.rfind("parse error at line", 0) == 0) {
    if (const auto colon = what.find(": "); colon != std::string::npos) what.erase(0, colon + 2);
  } else if (what.rfind("parse error: ", 0) == 0) {
    what.erase(0, 13);
  }
  return ShortForLog(what, 160);
}

JsonReadError ErrorAt(std::string_view text, std::size_t position, std::string what) {
  JsonReadError error;
  error.line = 1;
  error.column = 1;
  const std::size_t end = std::min(position, text.size());
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++error.line;
      error.column = 1;
    } else {
      ++error.column;
    }
  }
  error.what = std::move(what);
  return error;
}

}  // namespace

std::string JsonReadError::Text() const {
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
}

std::optional<Json> ReadJson(std::string_view text, JsonReadError* error) {
  Json root;
  BoundedBuilder builder(root);
  bool ok = false;
  try {
    ok = Json::sax_parse(text.begin(), text.end(), &builder);
  } catch (const std::exception& ex) {
    // The builder asks for no exceptions; this only guards against a library that throws anyway
    // (out of memory on a huge file, say).
    if (error) *error = ErrorAt(text, text.size(), PlainMessage(ex.what()));
    return std::nullopt;
  }
  if (ok && !builder.Failed() && !builder.TooDeep()) return root;
  if (error) {
    if (builder.TooDeep())
      *error = ErrorAt(text, TooDeepAt(text),
                       "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    else
      *error = ErrorAt(text, builder.Position(), PlainMessage(builder.What()));
  }
  return std::nullopt;
}

Json ParseJson(std::string_view text, std::string_view source) {
  JsonReadError error;
  if (auto json = ReadJson(text, &error)) return std::move(*json);
  Log::Error(ShortForLog(source, 200) + " is not valid JSON: " + error.Text());
  return Json(Json::value_t::discarded);
}

std::string TextOr(const Json& object, std::string_view key, std::string_view fallback) {
  if (object.is_object())
    if (const auto it = object.find(key); it != object.end() && it->is_string())
      return it->get<std::string>();
  return std::string(fallback);
}

std::string ShortForLog(std::string_view text, std::size_t maxBytes) {
  std::string out;
  const bool cut = text.size() > maxBytes;
  if (cut) {
    text = text.substr(0, maxBytes);
    // Never end in the middle of a UTF-8 sequence.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
      text.remove_suffix(1);
    if (!text.empty() && static_cast<unsigned char>(text.back()) >= 0xC0) text.remove_suffix(1);
  }
  out.reserve(text.size() + 4);
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x20 || byte == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      out += escaped;
    } else {
      out += ch;
    }
  }
  if (cut) out += "...";
  return out;
}

std::string ShortForLog(const Json& value, std::size_t maxBytes) {
  return ShortForLog(value.dump(-1, ' ', false, Json::error_handler_t::replace), maxBytes);
}

}  // namespace engine
