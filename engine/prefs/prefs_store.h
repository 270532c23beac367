#pragma once
// A key-value preference store kept in one file, "prefs.json", in a folder. Values live in memory;
// Flush() writes them out atomically (old or new content survives a crash, never a mix).
//
// Types: a key holds one of int, float or text. Reading a key as another type than the one it
// holds returns the caller's default, as an absent key does; writing a key with another type
// replaces it.
#include <cstddef>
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

  // The last file read cleanly, kept beside it: one copy, replaced when the file changed.
  static constexpr std::string_view kBackupSuffix = ".bak";
  // A preference file larger than this is refused when read and never written; no game setting
  // comes near it.
  static constexpr std::size_t kMaxFileBytes = 1 << 20;
  static constexpr std::size_t kMaxKeyBytes = 1024;
  static constexpr std::size_t kMaxTextBytes = 64 * 1024;

  // Reads the file in `folder` (created when missing), replacing what is in memory (unsaved
  // changes are dropped: flush first to keep them). A missing file gives an empty store.
  // - A file that cannot be read or parsed, or is larger than kMaxFileBytes, is renamed aside to
  //   "prefs.json.corrupt-<UTC time>" and the settings come from the backup when it is sound
  //   (written back at once), or the store starts empty; one warning line says which.
  // - A file with entries that had to be skipped is copied to "prefs.json.skipped-<UTC time>"
  //   before anything can write over it; the sound entries are kept.
  // - A file of a newer version is read for what this build understands and never written over.
  // - A symbolic link is followed: writes replace the file it points to, not the link.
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
  // log line) when it could not be written, is of a newer version, or would be larger than
  // kMaxFileBytes; the changes stay in memory for the next try.
  bool Flush();
  // Flushes, then forgets the folder and the values.
  void Close();

  bool IsDirty() const { return dirty_; }
  bool HasFolder() const { return !folder_.empty(); }
  const std::filesystem::path& Folder() const { return folder_; }
  std::filesystem::path FilePath() const { return folder_ / kFileName; }
  std::filesystem::path BackupPath() const {
    return folder_ / (std::string(kFileName) + std::string(kBackupSuffix));
  }
  // True when the file came from a newer build and is left as it is.
  bool IsReadOnly() const { return newerVersion_ != 0; }
  const PrefMap& Values() const { return values_; }

 private:
  bool AcceptKey(std::string_view key) const;
  // Renames the unreadable file aside; false when it could not be.
  bool MoveAside(const std::string& reason, std::string& aside);
  void RecoverFromBackup(const std::string& reason, const std::string& aside);
  void KeepCopy(const std::string& text, std::string_view suffix);
  void UpdateBackup(const std::string& text);
  // Where writes go: the file, or what it links to.
  std::filesystem::path WriteTarget() const;

  std::filesystem::path folder_;
  PrefMap values_;
  bool dirty_ = false;
  int newerVersion_ = 0;
  bool newerReported_ = false;
};

}  // namespace engine
