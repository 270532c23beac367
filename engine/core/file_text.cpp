/*
 * Reads a whole file as raw bytes and strips a UTF-8 byte order mark.
 */
#include "engine/core/file_text.h"

#include <fstream>
#include <sstream>

namespace engine {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  // An empty file sets failbit on buffer only, so it still returns an empty string.
  if (in.bad()) return std::nullopt;
  return std::move(buffer).str();
}

void StripByteOrderMark(std::string& text) {
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
}

}  // namespace engine
