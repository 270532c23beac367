#pragma once
// Whole-file reads shared by the resource loaders and web requests.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The file's bytes; empty when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);
// Text editors may start a UTF-8 file with a byte order mark; it is not part of the text.
void StripByteOrderMark(std::string& text);

}  // namespace engine
