#pragma once
// Packaged read-only data, looked up by path without extension the way a game asks for it:
// LoadText("Levels/coast/easy/Level_0") reads <data root>/levels/coast/easy/Level_0.txt. The data
// roots, the baked-assets folder and the rules of a look-up (case-insensitive segments, paths
// confined to their folder) are the current engine's DataFiles (engine/core/data_files.h); these
// functions are the loaders over it.
//
// The streaming-assets folder holds files read as they are, by plain path or `file://` web
// request: SetStreamingAssetsPath(), else <first data root>/streaming.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine::Resources {

// The current engine's data roots (see DataFiles).
// Replaces the data roots with this one folder.
void SetDataRoot(const std::filesystem::path& root);
// Appends a root searched after the others.
void AddDataRoot(const std::filesystem::path& root);
std::vector<std::filesystem::path> DataRoots();
// The first data root.
std::filesystem::path DataRoot();

// The text of <path>.txt, without a leading UTF-8 byte order mark; empty when missing or refused.
std::optional<std::string> LoadText(std::string_view path);
// The same for another extension, given with its dot (".json", ".csv").
std::optional<std::string> LoadTextWithExtension(std::string_view path, std::string_view extension);
// <path>.json parsed; a file that is not valid JSON logs one line and gives nothing.
std::optional<nlohmann::json> LoadJson(std::string_view path);
// Where <path><extension> is on disk, for loaders that read the file themselves.
std::optional<std::filesystem::path> FindData(std::string_view path, std::string_view extension);

// Absolute path of the streaming-assets folder, without a trailing '/'.
std::string StreamingAssetsPath();
void SetStreamingAssetsPath(const std::filesystem::path& folder);
// Reads a file by its plain path, which must lie inside the streaming-assets folder (a path
// elsewhere is refused with one log line). Empty when missing, unreadable or refused.
std::optional<std::string> ReadStreamingText(const std::filesystem::path& path);

// Absolute path of the baked-assets folder.
std::string AssetsPath();
void SetAssetsPath(const std::filesystem::path& folder);
// Where an asset file is (path with its extension, case-insensitive like LoadText).
std::optional<std::filesystem::path> FindAsset(std::string_view path);

// Called once per frame by the engine; web requests complete on the frame after they start.
void Tick();
// Ticks so far; web requests compare against it.
std::uint64_t TickCount();

// Forgets cached folder listings (after files were written under the data or assets folder).
void ClearCache();

}  // namespace engine::Resources
