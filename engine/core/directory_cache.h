#pragma once
// Finds a file under a root folder when the letter case of the request and of the files differ
// ("Levels/Coast" asked, "levels/coast" on disk). An exact match costs one stat; the
// case-insensitive walk reads each folder's listing once and keeps it, so repeated look-ups do not
// touch the disk. Listings are not refreshed: call Clear() after writing files at run time.
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class DirectoryCache {
 public:
  // `segments` are checked resource path segments; `extension` is appended to the last one
  // (".txt"). Exact case wins; among names that differ only in case the smallest in byte order
  // is taken, so the choice does not depend on listing order.
  std::optional<std::filesystem::path> Find(const std::filesystem::path& root,
                                            const std::vector<std::string>& segments,
                                            std::string_view extension);
  void Clear() { listings_.clear(); }

 private:
  struct Entry {
    std::string name;
    std::string lowerName;
    bool isDirectory = false;
    bool isFile = false;
  };
  const std::vector<Entry>& Listing(const std::filesystem::path& folder);
  std::optional<std::string> Match(const std::filesystem::path& folder, const std::string& name,
                                   bool wantDirectory);

  std::unordered_map<std::string, std::vector<Entry>> listings_;
};

}  // namespace engine
