#include "engine/resources/resources.h"

#include <cstdlib>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/json_read.h"
#include "engine/core/log.h"
#include "engine/resources/directory_cache.h"
#include "engine/resources/file_text.h"
#include "engine/resources/resource_path.h"
#include "engine/resources/streaming_folder.h"

namespace engine::Resources {
namespace {
struct ResourcesState {
  // Empty until set: then the roots come from the environment.
  std::vector<std::filesystem::path> dataRoots;
  std::filesystem::path streamingPath;
  std::filesystem::path assetsPath;
  DirectoryCache cache;
  std::uint64_t ticks = 0;
};

ResourcesState& State() {
  static ResourcesState state;
  return state;
}

std::filesystem::path FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return {};
  return value;
}

std::filesystem::path Absolute(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  if (ec) absolute = path;
  absolute = absolute.lexically_normal();
  // "a/b/" normalises to "a/b/" with an empty last part; callers join with "/" themselves.
  if (!absolute.has_filename() && absolute.has_parent_path() && absolute != absolute.root_path())
    absolute = absolute.parent_path();
  return absolute;
}

std::vector<std::filesystem::path> DefaultDataRoots() {
  std::vector<std::filesystem::path> roots;
  const auto repository = FromEnvironment("ROTORCITY_ROOT");
  roots.push_back(repository.empty() ? std::filesystem::path("data") : repository / "data");
  if (auto generated = FromEnvironment("ROTORCITY_GENERATED_DATA"); !generated.empty())
    roots.push_back(generated);
  return roots;
}

std::optional<std::filesystem::path> FindChecked(const std::vector<std::filesystem::path>& roots,
                                                 std::string_view path,
                                                 std::string_view extension) {
  const ResourcePathCheck check = CheckResourcePath(path);
  if (!check.Accepted()) {
    Log::Warning("Resources: refused path \"" + PrintablePath(path) + "\" (" + check.refusal + ")");
    return std::nullopt;
  }
  for (const auto& root : roots)
    if (auto found = State().cache.Find(root, check.segments, extension)) return found;
  return std::nullopt;
}

}  // namespace

void SetDataRoot(const std::filesystem::path& root) {
  State().dataRoots = {root};
  State().cache.Clear();
}

void AddDataRoot(const std::filesystem::path& root) {
  ResourcesState& s = State();
  if (s.dataRoots.empty()) s.dataRoots = DefaultDataRoots();
  s.dataRoots.push_back(root);
}

std::vector<std::filesystem::path> DataRoots() {
  const ResourcesState& s = State();
  return s.dataRoots.empty() ? DefaultDataRoots() : s.dataRoots;
}

std::filesystem::path DataRoot() {
  return DataRoots().front();
}

std::optional<std::filesystem::path> FindData(std::string_view path, std::string_view extension) {
  return FindChecked(DataRoots(), path, extension);
}

std::optional<std::string> LoadTextWithExtension(std::string_view path,
                                                 std::string_view extension) {
  const auto file = FindData(path, extension);
  if (!file) return std::nullopt;
  auto text = ReadWholeFile(*file);
  if (text) StripByteOrderMark(*text);
  return text;
}

std::optional<std::string> LoadText(std::string_view path) {
  return LoadTextWithExtension(path, ".txt");
}

std::optional<nlohmann::json> LoadJson(std::string_view path) {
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
  return Absolute(s.streamingPath.empty() ? DataRoot() / "streaming" : s.streamingPath).string();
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
  if (auto overridden = FromEnvironment("ROTORCITY_ASSETS"); !overridden.empty())
    return Absolute(overridden).string();
  const ResourcesState& s = State();
  return Absolute(s.assetsPath.empty() ? std::filesystem::path("assets") : s.assetsPath).string();
}

void SetAssetsPath(const std::filesystem::path& folder) {
  State().assetsPath = folder;
  State().cache.Clear();
}

std::optional<std::filesystem::path> FindAsset(std::string_view path) {
  return FindChecked({AssetsPath()}, path, "");
}

void Tick() {
  ++State().ticks;
}
std::uint64_t TickCount() {
  return State().ticks;
}

void ClearCache() {
  State().cache.Clear();
}

}  // namespace engine::Resources
