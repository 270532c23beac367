#include "engine/prefs/prefs_format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/json_read.h"

namespace engine {
namespace {
using Json = nlohmann::json;

std::optional<PrefValue> ParseEntry(const Json& entry) {
  if (!entry.is_object() || entry.size() != 1) return std::nullopt;
  const auto only = entry.begin();
  const std::string& type = only.key();
  const Json& value = only.value();
  if (type == "int") {
    if (value.is_number_integer() && !value.is_number_unsigned()) {
      const auto v = value.get<std::int64_t>();
      if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return std::nullopt;
      return PrefValue(static_cast<int>(v));
    }
    if (value.is_number_unsigned()) {
      const auto v = value.get<std::uint64_t>();
      if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
      return PrefValue(static_cast<int>(v));
    }
    return std::nullopt;
  }
  if (type == "float") {
    if (!value.is_number()) return std::nullopt;
    const double v = value.get<double>();
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    if (!std::isfinite(v)) return std::nullopt;
    if (std::fabs(v) > kFloatMax) {
      // The largest float is written as 3.4028235e+38, a little above it; only values that
      // would round to infinity are out of range.
      if (std::fabs(v) >= kFloatMax + std::ldexp(1.0, 103)) return std::nullopt;
      return PrefValue(static_cast<float>(std::copysign(kFloatMax, v)));
    }
    return PrefValue(static_cast<float>(v));
  }
  if (type == "string") {
    if (!value.is_string()) return std::nullopt;
    return PrefValue(value.get<std::string>());
  }
  return std::nullopt;
}

// The shortest decimal that reads back as the same float ("0.8", not "0.800000011920929"), so the
// file stays readable; it is stored as the double nearest that decimal. Going through the double
// rounds twice, which for a rare value (7.038531e-26) lands on the neighbouring float; those keep
// their exact double form.
double ReadableFloat(float value) {
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  double result = value;
  if (written.ec != std::errc()) return value;
  std::from_chars(buffer, written.ptr, result);
  return static_cast<float>(result) == value ? result : static_cast<double>(value);
}
}  // namespace

PrefsParseResult ParsePrefsText(std::string_view text) {
  PrefsParseResult result;
  JsonReadError readError;
  const std::optional<Json> parsed = ReadJson(text, &readError);
  if (!parsed) {
    result.error = "not valid JSON: " + readError.Text();
    return result;
  }
  const Json& document = *parsed;
  if (!document.is_object()) {
    result.error = "the top level is not an object";
    return result;
  }
  if (const auto version = document.find("version"); version != document.end()) {
    if (!version->is_number_integer() || version->get<long long>() < 1 ||
        version->get<long long>() > std::numeric_limits<int>::max()) {
      result.error = "the version is not a positive whole number";
      return result;
    }
    result.version = version->get<int>();
  }
  const auto keys = document.find("keys");
  if (keys == document.end() || !keys->is_object()) {
    result.error = "no \"keys\" object";
    return result;
  }
  PrefMap values;
  for (const auto& [key, entry] : keys->items()) {
    if (auto value = ParseEntry(entry)) {
      values.emplace(key, std::move(*value));
    } else {
      if (result.skippedEntries == 0) result.firstSkippedKey = key;
      ++result.skippedEntries;
    }
  }
  result.values = std::move(values);
  return result;
}

std::string SerializePrefs(const PrefMap& values) {
  // Ordered so the version comes first; the keys follow in the map's sorted order.
  using OrderedJson = nlohmann::ordered_json;
  OrderedJson keys = OrderedJson::object();
  for (const auto& [key, value] : values) {
    if (const int* i = std::get_if<int>(&value)) {
      keys[key] = {{"int", *i}};
    } else if (const float* f = std::get_if<float>(&value)) {
      keys[key] = {{"float", ReadableFloat(*f)}};
    } else {
      keys[key] = {{"string", std::get<std::string>(value)}};
    }
  }
  OrderedJson document = OrderedJson::object();
  document["version"] = kPrefsFormatVersion;
  document["keys"] = std::move(keys);
  // Values are checked on the way in; the replacing handler only guards against throwing here.
  return document.dump(2, ' ', false, OrderedJson::error_handler_t::replace) + "\n";
}

bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    std::uint32_t codePoint = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      codePoint = lead & 0x07;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past the Unicode range are not valid UTF-8.
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < kSmallest[length] || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF))
      return false;
    i += length;
  }
  return true;
}

}  // namespace engine
