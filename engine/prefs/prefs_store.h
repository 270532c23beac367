#pragma once
// A key-value preference store kept in one file, "prefs.json", in a folder. Values live in memory;
// Flush() writes them out atomically (old or new content survives a crash, never a mix).
//
// Types: a key holds one of int, float or text. Reading a key as another type than the one it
// holds returns the caller's default, as an absent key does; writing a key with another type
// replaces it.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/prefs/prefs_format.h"

namespace engine {

class PrefsStore {
 public:
  static constexpr std::string_view kFileName = "prefs.json";

  // An empty store with no folder: values stay in memory until Load() names one.
  PrefsStore() = default;
  // Unsaved changes are flushed, so quitting keeps them.
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // Reads the file in `folder` (created when missing), replacing what is in memory (unsaved
  // changes are dropped: flush first to keep them). A missing
  // file gives an empty store. A file that cannot be read or parsed is renamed aside to
  // "prefs.json.corrupt-<UTC time>", one warning line says so, and the store starts empty.
  // Temporary files left by a write that was interrupted are removed.
  void Load(const std::filesystem::path& folder);

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  void SetInt(std::string_view key, int value);
  // A NaN or infinite value cannot be stored (the file could not hold it): logged and ignored.
  void SetFloat(std::string_view key, float value);
  // Keys and texts must be valid UTF-8; anything else is logged and ignored.
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the file when something changed since the last load or flush. Returns false (with one
  // log line) when it could not be written; the changes stay in memory for the next try.
  bool Flush();
  // Flushes, then forgets the folder and the values.
  void Close();

  bool IsDirty() const { return dirty_; }
  bool HasFolder() const { return !folder_.empty(); }
  const std::filesystem::path& Folder() const { return folder_; }
  std::filesystem::path FilePath() const { return folder_ / kFileName; }
  const PrefMap& Values() const { return values_; }

 private:
  bool AcceptKey(std::string_view key) const;
  void MoveAside(const std::string& reason);

  std::filesystem::path folder_;
  PrefMap values_;
  bool dirty_ = false;
};

}  // namespace engine
