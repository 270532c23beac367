/*
 * Splits a relative path at each '/' into named segments, or refuses it with a reason, working on
 * the text alone without asking the file system. Whole-string tests run first, then one pass
 * collects the segments.
 */
#include "engine/core/resource_path.h"

#include <cstdio>

namespace engine {

ResourcePathCheck CheckResourcePath(std::string_view path) {
  ResourcePathCheck check;
  // Drops the segments gathered so far, so a refusal carries no partial list: "a/../b" has already
  // stored "a" when ".." is met.
  auto refuse = [&check](std::string reason) {
    check.segments.clear();
    check.refusal = std::move(reason);
    return check;
  };
  if (path.empty()) return refuse("empty path");
  if (path.find('\0') != std::string_view::npos) return refuse("NUL byte in path");
  if (path.find('\\') != std::string_view::npos) return refuse("backslash in path");
  if (path.find(':') != std::string_view::npos) return refuse("drive or scheme prefix");
  if (path.front() == '/') return refuse("absolute path");
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view segment = path.substr(start, end - start);
    if (segment == "..") return refuse("\"..\" leaves the folder");
    if (!segment.empty() && segment != ".") check.segments.emplace_back(segment);
    start = end + 1;
  }
  if (check.segments.empty()) return refuse("no name in path");
  return check;
}

std::string PrintablePath(std::string_view path) {
  std::string out;
  out.reserve(path.size());
  for (const char c : path) {
    // Where char is signed, bytes from 0x80 up would compare as negative and be escaped; the cast
    // lets UTF-8 text through unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace engine
