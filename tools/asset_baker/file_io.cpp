/*
 * Moves whole files between disk and byte vectors, reporting failure through the return value.
 * Text goes through ToBytes first, so that it can be written the same way as binary data.
 */
#include "tools/asset_baker/file_io.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace asset_baker {

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  // An empty file gives an empty vector, not nullopt, so callers that need content check for both.
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool WriteFileBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::error_code error;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  if (error) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Flushing before the test brings out errors on bytes still held in the stream's buffer.
  return static_cast<bool>(out.flush());
}

std::vector<std::uint8_t> ToBytes(std::string_view text) {
  return {text.begin(), text.end()};
}

}  // namespace asset_baker
