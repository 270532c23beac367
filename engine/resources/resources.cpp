/*
 * Forwards packaged-data look-ups to the current engine's DataFiles and adds the JSON loader, the
 * streaming-assets folder and the frame counter on top. The streaming folder and the counter live
 * in one process-wide state, apart from DataFiles, so a change of the current DataFiles does not
 * reset them.
 */
#include "engine/resources/resources.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/data_files.h"
#include "engine/core/file_text.h"
#include "engine/core/json_read.h"
#include "engine/core/log.h"
#include "engine/resources/streaming_folder.h"

namespace engine::Resources {
namespace {
struct ResourcesState {
  std::filesystem::path streamingPath;
  std::uint64_t ticks = 0;
};

ResourcesState& State() {
  // Built on first use, so a call made during static initialisation still finds it ready.
  static ResourcesState state;
  return state;
}

DataFiles& Files() {
  return DataFiles::Current();
}

}  // namespace

void SetDataRoot(const std::filesystem::path& root) {
  Files().SetDataRoot(root);
}

void AddDataRoot(const std::filesystem::path& root) {
  Files().AddDataRoot(root);
}

std::vector<std::filesystem::path> DataRoots() {
  return Files().DataRoots();
}

std::filesystem::path DataRoot() {
  const auto& roots = Files().DataRoots();
  // With no root set, the relative folder "data" stands in, which also makes data/streaming the
  // default streaming folder.
  return roots.empty() ? std::filesystem::path("data") : roots.front();
}

std::optional<std::filesystem::path> FindData(std::string_view path, std::string_view extension) {
  return Files().Find(path, extension);
}

std::optional<std::string> LoadTextWithExtension(std::string_view path,
                                                 std::string_view extension) {
  return Files().Read(path, extension);
}

std::optional<std::string> LoadText(std::string_view path) {
  return LoadTextWithExtension(path, ".txt");
}

std::optional<nlohmann::json> LoadJson(std::string_view path) {
  // The file is located before it is read so that the warning can name the real path; a path that
  // is not found gives nothing, with no warning from here.
  const auto file = FindData(path, ".json");
  if (!file) return std::nullopt;
  auto text = ReadWholeFile(*file);
  if (!text) return std::nullopt;
  StripByteOrderMark(*text);
  JsonReadError error;
  auto json = ReadJson(*text, &error);
  if (!json)
    Log::Warning("Resources: " + file->string() + " is not valid JSON (" + error.Text() + ")");
  return json;
}

std::string StreamingAssetsPath() {
  const ResourcesState& s = State();
  // Worked out on each call, so the default follows a later SetDataRoot until
  // SetStreamingAssetsPath is given a folder.
  return AbsoluteFolder(s.streamingPath.empty() ? DataRoot() / "streaming" : s.streamingPath)
      .string();
}

void SetStreamingAssetsPath(const std::filesystem::path& folder) {
  State().streamingPath = folder;
}

std::optional<std::string> ReadStreamingText(const std::filesystem::path& path) {
  std::string refusal;
  const auto file = InsideStreamingFolder(path, refusal);
  if (!file) {
    Log::Warning("Resources: " + refusal);
    return std::nullopt;
  }
  auto text = ReadWholeFile(*file);
  if (text) StripByteOrderMark(*text);
  return text;
}

std::string AssetsPath() {
  return Files().AssetsFolder().string();
}

void SetAssetsPath(const std::filesystem::path& folder) {
  Files().SetAssetsFolder(folder);
}

std::optional<std::filesystem::path> FindAsset(std::string_view path) {
  return Files().FindAsset(path);
}

void Tick() {
  // Each step lets requests started before it count as done.
  ++State().ticks;
}
std::uint64_t TickCount() {
  return State().ticks;
}

void ClearCache() {
  Files().ClearCache();
}

}  // namespace engine::Resources
