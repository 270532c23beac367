#pragma once
// How the bitmap-font widget cuts its text into lines: control characters are trimmed from both
// ends of the whole text and of each line (tab, carriage return, bell, backspace, form feed,
// vertical tab, line feed; never the space), then the text is split at line feeds. So a text
// with leading or trailing line feeds has no empty first or last line, while empty lines inside
// it are kept.
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

// The characters trimmed; form feed is listed twice, as the widget always had it.
inline constexpr char kCharsToTrim[] = {'\t', '\r', '\a', '\b', '\f', '\v', '\f', '\n'};

std::string_view TrimLineControls(std::string_view text);
std::vector<std::string> SplitTextLines(std::string_view text);

}  // namespace toolkit
