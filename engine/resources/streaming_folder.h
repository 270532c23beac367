#pragma once
// Confinement of plain-path and `file://` reads to the streaming-assets folder.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The resolved path (symbolic links and ".." followed) when it lies inside the streaming-assets
// folder; a relative path is taken relative to that folder. Otherwise empty, and `refusal` says
// why.
std::optional<std::filesystem::path> InsideStreamingFolder(const std::filesystem::path& path,
                                                           std::string& refusal);

}  // namespace engine
