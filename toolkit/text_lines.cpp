/*
 * Cuts text by narrowing views, so characters are copied only when a finished line is stored. A
 * view returned by TrimLineControls points into the caller's text and must not outlive it.
 */
#include "toolkit/text_lines.h"

#include <algorithm>

namespace toolkit {
namespace {
bool IsTrimmed(char c) {
  return std::find(std::begin(kCharsToTrim), std::end(kCharsToTrim), c) != std::end(kCharsToTrim);
}
}  // namespace

std::string_view TrimLineControls(std::string_view text) {
  while (!text.empty() && IsTrimmed(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && IsTrimmed(text.back()))
    text.remove_suffix(1);
  return text;
}

std::vector<std::string> SplitTextLines(std::string_view text) {
  text = TrimLineControls(text);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    const std::string_view line =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    lines.emplace_back(TrimLineControls(line));
    // Tested after the line is stored, so an empty text still gives one empty line; "\na\n\nb\n"
    // gives "a", "" and "b".
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace toolkit
