#pragma once
// The preference file's text form, apart from any file handling so it can be tested and fuzzed
// on its own. The file is readable JSON with the type written next to each value:
//   {
//     "version": 1,          (kPrefsFormatVersion; absent reads as 1)
//     "keys": {
//       "Control": {"int": 1},
//       "lastLevel": {"string": "level_3"},
//       "volume": {"float": 0.8}
//     }
//   }
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One stored value: a key holds exactly one of the store's three types.
using PrefValue = std::variant<int, float, std::string>;
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

// The version this build writes. A file of a higher version comes from a newer build of the
// game: what it holds may be read, but it must not be written over.
inline constexpr int kPrefsFormatVersion = 1;

struct PrefsParseResult {
  // Empty when the text is not a preference file at all (bad JSON, wrong shape); `error` says why.
  std::optional<PrefMap> values;
  std::string error;
  // The file's "version" (files written before it was added read as 1).
  int version = kPrefsFormatVersion;
  // Entries dropped because their value was malformed; the rest of the file is kept.
  std::size_t skippedEntries = 0;
  std::string firstSkippedKey;
};

PrefsParseResult ParsePrefsText(std::string_view text);
std::string SerializePrefs(const PrefMap& values);

// Keys and text values must be valid UTF-8 to survive a trip through the JSON file.
bool IsValidUtf8(std::string_view text);

}  // namespace engine
