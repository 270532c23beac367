// Any bytes as the preference file: read, written back, and read again to the same values.
#include "engine/prefs/prefs_format.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  const engine::PrefsParseResult parsed = engine::ParsePrefsText(fuzz::Text(data, size));
  if (!parsed.values) return 0;
  const std::string written = engine::SerializePrefs(*parsed.values);
  const engine::PrefsParseResult again = engine::ParsePrefsText(written);
  if (!again.values || again.skippedEntries != 0) fuzz::Broken("a written file does not read back");
  if (*again.values != *parsed.values) fuzz::Broken("values changed on the way through the file");
  return 0;
}
