/*
 * Turns a requested path into a real file. A request is checked by CheckResourcePath, then looked
 * up under each root in turn through a shared cache of folder listings, and a hit counts after its
 * links are resolved and found to stay inside that root. Find, Read and FindAsset go through this
 * one path, differing in the roots they pass and in what they do with the hit. The roots come from
 * the environment or from the setters, and replacing a folder also drops the cached listings.
 */
#include "engine/core/data_files.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "engine/core/engine.h"
#include "engine/core/file_text.h"
#include "engine/core/log.h"
#include "engine/core/resource_path.h"

namespace engine {
namespace {

// A variable set to an empty string counts as unset, so callers test the result with empty()
// alone.
std::filesystem::path FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return {};
  return value;
}

// A symbolic link under a root may point anywhere; what it leads to must still be inside.
bool StaysInside(const std::filesystem::path& root, const std::filesystem::path& file) {
  std::error_code ec;
  // The root is resolved as well as the file: if the root is itself a link, its files resolve to
  // another prefix and would be refused. A path that cannot be resolved counts as outside.
  const auto realRoot = std::filesystem::weakly_canonical(root, ec);
  if (ec) return false;
  const auto realFile = std::filesystem::weakly_canonical(file, ec);
  if (ec) return false;
  // Compared part by part, so "/data2/x" is not taken for inside "/data".
  return std::mismatch(realRoot.begin(), realRoot.end(), realFile.begin(), realFile.end()).first ==
         realRoot.end();
}

}  // namespace

std::shared_ptr<DataFiles> DataFiles::FromEnvironment() {
  auto files = std::make_shared<DataFiles>();
  // Qualified with the namespace because the plain name would find this member function, which
  // takes no argument.
  const auto repository = engine::FromEnvironment("ROTORCITY_ROOT");
  files->roots_.push_back(repository.empty() ? std::filesystem::path("data") : repository / "data");
  if (auto generated = engine::FromEnvironment("ROTORCITY_GENERATED_DATA"); !generated.empty())
    files->roots_.push_back(generated);
  const auto assets = engine::FromEnvironment("ROTORCITY_ASSETS");
  files->assets_ = assets.empty() ? std::filesystem::path("assets") : assets;
  return files;
}

const std::shared_ptr<DataFiles>& DataFiles::Shared() {
  static const std::shared_ptr<DataFiles> shared = FromEnvironment();
  return shared;
}

DataFiles& DataFiles::Current() {
  // HasCurrent() is asked first because Engine::Current() creates a fallback engine when none
  // runs.
  return Engine::HasCurrent() ? Engine::Current().Files() : *Shared();
}

void DataFiles::SetDataRoot(const std::filesystem::path& root) {
  roots_ = {root};
  cache_.Clear();
}

void DataFiles::AddDataRoot(const std::filesystem::path& root) {
  roots_.push_back(root);
}

std::optional<std::filesystem::path> DataFiles::FindUnder(
    const std::vector<std::filesystem::path>& roots, std::string_view path,
    std::string_view extension) {
  const ResourcePathCheck check = CheckResourcePath(path);
  if (!check.Accepted()) {
    Log::Warning("Data files: refused path \"" + PrintablePath(path) + "\" (" + check.refusal +
                 ")");
    return std::nullopt;
  }
  for (const auto& root : roots) {
    auto found = cache_.Find(root, check.segments, extension);
    if (!found) continue;
    // A link that leads out ends the search with a refusal; later roots are not tried, unlike for
    // a file that is merely absent.
    if (!StaysInside(root, *found)) {
      Log::Warning("Data files: refused path \"" + PrintablePath(path) +
                   "\" (a link leads out of " + root.string() + ")");
      return std::nullopt;
    }
    return found;
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> DataFiles::Find(std::string_view path,
                                                     std::string_view extension) {
  return FindUnder(roots_, path, extension);
}

std::optional<std::string> DataFiles::Read(std::string_view path, std::string_view extension) {
  const auto file = Find(path, extension);
  if (!file) return std::nullopt;
  auto text = ReadWholeFile(*file);
  if (text) StripByteOrderMark(*text);
  return text;
}

void DataFiles::SetAssetsFolder(const std::filesystem::path& folder) {
  assets_ = folder;
  cache_.Clear();
}

std::filesystem::path DataFiles::AssetsFolder() const {
  return AbsoluteFolder(assets_);
}

std::optional<std::filesystem::path> DataFiles::FindAsset(std::string_view path) {
  return FindUnder({AssetsFolder()}, path, "");
}

std::filesystem::path AbsoluteFolder(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  if (ec) absolute = path;
  // For example "/a/./b/../c/" becomes "/a/c/" here and "/a/c" below, while "/" stays whole.
  absolute = absolute.lexically_normal();
  // "a/b/" normalises to "a/b/" with an empty last part; callers join with "/" themselves.
  if (!absolute.has_filename() && absolute.has_parent_path() && absolute != absolute.root_path())
    absolute = absolute.parent_path();
  return absolute;
}

std::filesystem::path DefaultUserDataFolder() {
  if (auto dir = FromEnvironment("ROTORCITY_DATA_DIR"); !dir.empty()) return dir;
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (auto dir = FromEnvironment("XDG_DATA_HOME"); dir.is_absolute()) return dir / "rotorcity";
  if (auto home = FromEnvironment("HOME"); !home.empty())
    return home / ".local" / "share" / "rotorcity";
  return std::filesystem::path(".rotorcity");
}

}  // namespace engine
