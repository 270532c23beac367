/*
 * Looks for the exact path first and, if that fails, walks down from the root one segment at a
 * time, choosing at each level the entry whose name matches without regard to case. Listing reads
 * a folder once and keeps the result, Match picks from it, and Find strings the picks together.
 */
#include "engine/core/directory_cache.h"

#include <system_error>

namespace engine {
namespace {
// Changes A to Z alone, byte by byte, so the result does not depend on the locale and accented
// letters still differ by case.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}
}  // namespace

const std::vector<DirectoryCache::Entry>& DirectoryCache::Listing(
    const std::filesystem::path& folder) {
  const std::string key = folder.string();
  if (const auto found = listings_.find(key); found != listings_.end()) return found->second;
  std::vector<Entry> entries;
  std::error_code ec;
  // On a folder that cannot be opened the iterator starts at its end; the empty listing is then
  // cached like any other.
  for (const auto& item : std::filesystem::directory_iterator(folder, ec)) {
    Entry entry;
    entry.name = item.path().filename().string();
    entry.lowerName = Lower(entry.name);
    std::error_code statError;
    entry.isDirectory = item.is_directory(statError);
    entry.isFile = item.is_regular_file(statError);
    entries.push_back(std::move(entry));
  }
  return listings_.emplace(key, std::move(entries)).first->second;
}

std::optional<std::string> DirectoryCache::Match(const std::filesystem::path& folder,
                                                 const std::string& name, bool wantDirectory) {
  const std::string lower = Lower(name);
  const std::string* best = nullptr;
  for (const Entry& entry : Listing(folder)) {
    if (!(wantDirectory ? entry.isDirectory : entry.isFile)) continue;
    if (entry.name == name) return entry.name;
    // With "MAIN.json" and "Main.json" present and "main.json" asked, "MAIN.json" is taken, as 'A'
    // (65) sorts before 'a' (97).
    if (entry.lowerName == lower && (best == nullptr || entry.name < *best)) best = &entry.name;
  }
  if (best == nullptr) return std::nullopt;
  return *best;
}

std::optional<std::filesystem::path> DirectoryCache::Find(const std::filesystem::path& root,
                                                          const std::vector<std::string>& segments,
                                                          std::string_view extension) {
  if (segments.empty()) return std::nullopt;
  std::filesystem::path exact = root;
  for (std::size_t i = 0; i + 1 < segments.size(); ++i)
    exact /= segments[i];
  exact /= segments.back() + std::string(extension);
  std::error_code ec;
  // This probe bypasses the listings, so a file written after its folder was cached is still found
  // by its exact name.
  if (std::filesystem::is_regular_file(exact, ec)) return exact;

  std::filesystem::path folder = root;
  for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
    const auto name = Match(folder, segments[i], /*wantDirectory=*/true);
    if (!name) return std::nullopt;
    folder /= *name;
  }
  const auto name =
      Match(folder, segments.back() + std::string(extension), /*wantDirectory=*/false);
  if (!name) return std::nullopt;
  return folder / *name;
}

}  // namespace engine
