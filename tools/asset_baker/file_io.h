#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace asset_baker {

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path);
// Writes the whole file, creating its folders; false (with nothing thrown) when it cannot.
bool WriteFileBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> ToBytes(std::string_view text);

}  // namespace asset_baker
