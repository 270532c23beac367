#pragma once
// Where the game's files are, and the one way to find them. Every read of packaged data (scenes,
// templates, mission files, aircraft lists) and of baked assets (sounds, pictures, fonts) goes
// through a DataFiles, so the rules hold everywhere:
// - paths are relative and '/'-separated; a path that could leave its folder ("..", absolute,
//   backslash, ':', NUL) is refused with one log line, and so is a file that a symbolic link
//   inside the folder leads out of it;
// - a path segment matches case-insensitively when the exact case is absent ("Scenes/main"
//   finds scenes/Main.json);
// - data roots are searched in order, the first that has the file winning.
//
// The engine is handed one at construction (engines made without one share the process's), and
// the resource loaders read through the current engine's.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/directory_cache.h"

namespace engine {

class DataFiles {
 public:
  // Data roots $ROTORCITY_ROOT/data (else ./data) then $ROTORCITY_GENERATED_DATA when set (what
  // the build generates); baked assets in $ROTORCITY_ASSETS, else ./assets.
  static std::shared_ptr<DataFiles> FromEnvironment();
  // The process's files: what engines made without their own use, and what the loaders use when
  // no engine runs. Made from the environment on first use.
  static const std::shared_ptr<DataFiles>& Shared();
  // The files of the current engine, else the process's.
  static DataFiles& Current();

  // Replaces the data roots with this one folder.
  void SetDataRoot(const std::filesystem::path& root);
  // Appends a root searched after the others.
  void AddDataRoot(const std::filesystem::path& root);
  const std::vector<std::filesystem::path>& DataRoots() const { return roots_; }

  // Where <path><extension> is under the data roots; empty when absent or refused.
  std::optional<std::filesystem::path> Find(std::string_view path, std::string_view extension = {});
  // Its bytes (a leading UTF-8 byte order mark removed); empty when absent, unreadable or refused.
  std::optional<std::string> Read(std::string_view path, std::string_view extension = {});

  // The baked-assets folder (absolute) and look-ups in it, with the same rules.
  void SetAssetsFolder(const std::filesystem::path& folder);
  std::filesystem::path AssetsFolder() const;
  std::optional<std::filesystem::path> FindAsset(std::string_view path);

  // Forgets cached folder listings (after files were written under a root at run time).
  void ClearCache() { cache_.Clear(); }

 private:
  std::optional<std::filesystem::path> FindUnder(const std::vector<std::filesystem::path>& roots,
                                                 std::string_view path, std::string_view extension);

  std::vector<std::filesystem::path> roots_;
  std::filesystem::path assets_;
  DirectoryCache cache_;
};

// `path` made absolute and lexically normal, without a trailing separator (kept as given when
// the working folder cannot be read).
std::filesystem::path AbsoluteFolder(const std::filesystem::path& path);

// The user's own data folder (preferences, key bindings, the log): $ROTORCITY_DATA_DIR, else
// $XDG_DATA_HOME/rotorcity (when absolute), else ~/.local/share/rotorcity, else ./.rotorcity.
std::filesystem::path DefaultUserDataFolder();

}  // namespace engine
