/*
 * Keeps typed settings in an in-memory map and moves them to and from one JSON file. Load resets
 * the state, and an existing file then takes one of four paths: an unreadable one is set aside and
 * the backup tried, a newer one is held read-only, a partly malformed one is copied first, and a
 * clean one refreshes the backup. Setters change only the map and raise dirty_, which Flush checks
 * before it serializes and writes. Load has to come before any Flush that is to reach the disk,
 * since it names the folder.
 */
#include "engine/prefs/prefs_store.h"

#include <cmath>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/json_read.h"
#include "engine/core/log.h"
#include "engine/prefs/atomic_file.h"

namespace engine {
namespace {
std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// Gives YYYYMMDD-HHMMSS in UTC, 15 characters. Two calls within one second give the same text, so
// MoveAside and KeepCopy add a counter when the name is taken.
std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &utc);
  return buffer;
}

// Reads the whole file; empty when it does not exist, an error text when it exists but cannot be
// read.
struct FileRead {
  bool exists = false;
  std::string text;
  std::string error;
};

FileRead ReadFile(const std::filesystem::path& path) {
  FileRead read;
  std::error_code ec;
  // status follows links, so a link whose target is gone counts as absent: the store starts empty,
  // and a later Flush writes to the file the link names.
  const auto status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) return read;
  read.exists = true;
  if (!std::filesystem::is_regular_file(status)) {
    read.error = "not a regular file";
    return read;
  }
  const auto size = std::filesystem::file_size(path, ec);
  // Checked before opening, so a file known to be oversized is not pulled into memory. Exactly
  // 1048576 bytes still passes, the same limit Flush applies to its own output.
  if (!ec && size > PrefsStore::kMaxFileBytes) {
    read.error = std::to_string(size) + " bytes, more than the " +
                 std::to_string(PrefsStore::kMaxFileBytes) + " a preference file may hold";
    return read;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    read.error = "cannot open it";
    return read;
  }
  std::ostringstream buffer;
  // Inserting from an empty file puts failbit on buffer, not on in, so an empty file comes back as
  // empty text without an error and ParsePrefsText decides what it is.
  buffer << in.rdbuf();
  if (in.bad()) {
    read.error = "read error";
    return read;
  }
  read.text = std::move(buffer).str();
  return read;
}
}  // namespace

PrefsStore::~PrefsStore() {
  if (dirty_ && HasFolder()) Flush();
}

void PrefsStore::Load(const std::filesystem::path& folder) {
  // The state is reset first because a missing file or a folder that can't be created returns
  // below without touching it again.
  folder_ = folder;
  values_.clear();
  dirty_ = false;
  newerVersion_ = 0;
  newerReported_ = false;
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec) {
    Log::Warning("Preferences: cannot create folder " + folder_.string() + " (" + ec.message() +
                 "); settings will not be saved");
    return;
  }
  const std::filesystem::path file = FilePath();
  RemoveStaleTemporaries(WriteTarget());
  RemoveStaleTemporaries(BackupPath());
  FileRead read = ReadFile(file);
  if (!read.exists) return;
  std::string aside;
  if (!read.error.empty()) {
    // Recovery runs only once the bad file has been renamed, since it ends in a Flush that writes
    // under the same name. When the rename fails, the backup is not consulted and the store stays
    // empty.
    if (MoveAside(read.error, aside)) RecoverFromBackup(read.error, aside);
    return;
  }
  PrefsParseResult parsed = ParsePrefsText(read.text);
  if (!parsed.values) {
    if (MoveAside(parsed.error, aside)) RecoverFromBackup(parsed.error, aside);
    return;
  }
  values_ = std::move(*parsed.values);
  // Tested before skippedEntries, so a newer file with entries this build can't read is neither
  // copied nor marked dirty. UpdateBackup is not reached either, which keeps newer text out of the
  // backup, where RecoverFromBackup would refuse it.
  if (parsed.version > kPrefsFormatVersion) {
    newerVersion_ = parsed.version;
    Log::Warning("Preferences: " + file.string() + " was written by a newer version of the game (" +
                 "file version " + std::to_string(parsed.version) +
                 "); its settings are read but "
                 "it will not be changed");
    return;
  }
  if (parsed.skippedEntries > 0) {
    // The next write drops what could not be read, so the player's file is kept first.
    KeepCopy(read.text, ".skipped-");
    // Written clean at the next flush, so the copy is made once, not at every start.
    dirty_ = true;
    Log::Warning("Preferences: ignored " + std::to_string(parsed.skippedEntries) +
                 " malformed entries in " + file.string() +
                 " (first: " + Quoted(ShortForLog(parsed.firstSkippedKey, 60)) + ")");
    return;
  }
  // Only a file with no skipped entries and a supported version gets this far, the same test
  // RecoverFromBackup puts to the backup. The backup follows loads, not flushes: values saved in
  // this session reach it at the next clean Load.
  UpdateBackup(read.text);
}

std::filesystem::path PrefsStore::WriteTarget() const {
  // A player who links the file elsewhere (a synced folder, say) keeps the link. The link is
  // followed by hand, a few hops at most, because the file it names may not exist yet.
  std::filesystem::path target = FilePath();
  std::error_code ec;
  // Each pass tests one name and follows at most one link, so up to seven links resolve; a longer
  // chain, or a loop of links, falls back to FilePath().
  for (int hop = 0; hop < 8; ++hop) {
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(target, ec))) return target;
    const std::filesystem::path next = std::filesystem::read_symlink(target, ec);
    if (ec) return FilePath();
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return FilePath();
}

void PrefsStore::KeepCopy(const std::string& text, std::string_view suffix) {
  const std::filesystem::path file = FilePath();
  std::filesystem::path copy = file;
  copy += std::string(suffix) + UtcStamp();
  std::error_code ec;
  // The first try has no number; if that name is taken, -1, -2 and so on follow, with the time
  // read afresh on each pass.
  for (int n = 1; std::filesystem::exists(copy, ec); ++n) {
    copy = file;
    copy += std::string(suffix) + UtcStamp() + "-" + std::to_string(n);
  }
  std::string error;
  if (WriteFileAtomically(copy, text, error))
    Log::Warning("Preferences: kept the file as it was in " + copy.string());
  else
    Log::Warning("Preferences: could not keep a copy of " + file.string() + " (" + error + ")");
}

void PrefsStore::UpdateBackup(const std::string& text) {
  const FileRead backup = ReadFile(BackupPath());
  if (backup.exists && backup.error.empty() && backup.text == text) return;
  std::string error;
  if (!WriteFileAtomically(BackupPath(), text, error))
    Log::Warning("Preferences: could not write the backup (" + error + ")");
}

bool PrefsStore::MoveAside(const std::string& reason, std::string& asideName) {
  const std::filesystem::path file = FilePath();
  std::filesystem::path aside = file;
  aside += ".corrupt-" + UtcStamp();
  std::error_code ec;
  for (int n = 1; std::filesystem::exists(aside, ec); ++n) {
    aside = file;
    aside += ".corrupt-" + UtcStamp() + "-" + std::to_string(n);
  }
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    Log::Warning("Preferences: " + file.string() + " is unreadable (" + reason +
                 ") and could not be moved aside (" + ec.message() +
                 "); starting with default settings");
    return false;
  }
  asideName = aside.string();
  return true;
}

void PrefsStore::RecoverFromBackup(const std::string& reason, const std::string& aside) {
  const std::string start = "Preferences: " + FilePath().string() + " is unreadable (" + reason +
                            "); moved it to " + aside;
  const FileRead backup = ReadFile(BackupPath());
  if (backup.exists && backup.error.empty()) {
    PrefsParseResult parsed = ParsePrefsText(backup.text);
    // Stricter than Load: a backup with even one skipped entry or a newer version is turned down
    // whole. values_ then stays empty and dirty_ false, so no file is written until something
    // changes.
    if (parsed.values && parsed.skippedEntries == 0 && parsed.version <= kPrefsFormatVersion) {
      values_ = std::move(*parsed.values);
      // Flush returns at once on a clean store, so the flag has to be raised first. If the write
      // fails it stays raised, and the recovered values wait for the next Flush.
      dirty_ = true;
      Log::Warning(start + " and recovered the settings from the backup " + BackupPath().string());
      Flush();
      return;
    }
  }
  Log::Warning(start + " and starting with default settings");
}

bool PrefsStore::AcceptKey(std::string_view key) const {
  if (key.size() > kMaxKeyBytes) {
    Log::Warning("Preferences: ignored a key of " + std::to_string(key.size()) +
                 " bytes (at most " + std::to_string(kMaxKeyBytes) + ")");
    return false;
  }
  if (IsValidUtf8(key)) return true;
  Log::Warning("Preferences: ignored a key that is not valid UTF-8");
  return false;
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const float* value = std::get_if<float>(&it->second);
  return value ? *value : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string(defaultValue);
}

void PrefsStore::SetInt(std::string_view key, int value) {
  if (!AcceptKey(key)) return;
  values_.insert_or_assign(std::string(key), PrefValue(value));
  dirty_ = true;
}

void PrefsStore::SetFloat(std::string_view key, float value) {
  if (!AcceptKey(key)) return;
  if (!std::isfinite(value)) {
    Log::Warning("Preferences: ignored a non-finite float for key " + Quoted(ShortForLog(key, 60)));
    return;
  }
  values_.insert_or_assign(std::string(key), PrefValue(value));
  dirty_ = true;
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
  if (!AcceptKey(key)) return;
  if (value.size() > kMaxTextBytes) {
    Log::Warning("Preferences: ignored a text of " + std::to_string(value.size()) +
                 " bytes for key " + Quoted(ShortForLog(key, 60)) + " (at most " +
                 std::to_string(kMaxTextBytes) + ")");
    return;
  }
  if (!IsValidUtf8(value)) {
    Log::Warning("Preferences: ignored a text that is not valid UTF-8 for key " +
                 Quoted(ShortForLog(key, 60)));
    return;
  }
  // Key and text are both copied, so the caller's views need not outlive the call.
  values_.insert_or_assign(std::string(key), PrefValue(std::string(value)));
  dirty_ = true;
}

bool PrefsStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void PrefsStore::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void PrefsStore::DeleteAll() {
  values_.clear();
  dirty_ = true;
}

void PrefsStore::Close() {
  // Has to run before the clearing, since it needs folder_ and values_. Its result is not looked
  // at: changes that couldn't be written are dropped.
  Flush();
  folder_.clear();
  values_.clear();
  dirty_ = false;
}

bool PrefsStore::Flush() {
  if (!dirty_) return true;
  if (!HasFolder()) return false;
  if (newerVersion_ != 0) {
    if (!newerReported_)
      Log::Warning("Preferences: not saved: " + FilePath().string() +
                   " belongs to a newer version of the game (file version " +
                   std::to_string(newerVersion_) + ") and is left as it is");
    newerReported_ = true;
    return false;
  }
  const std::string text = SerializePrefs(values_);
  if (text.size() > kMaxFileBytes) {
    Log::Warning("Preferences: not saved: the settings take " + std::to_string(text.size()) +
                 " bytes, more than the " + std::to_string(kMaxFileBytes) +
                 " a preference file may hold");
    return false;
  }
  std::error_code ec;
  // The folder may have been removed since Load. ec goes unchecked because a folder still missing
  // shows up as a failed write below.
  std::filesystem::create_directories(folder_, ec);
  std::string error;
  if (!WriteFileAtomically(WriteTarget(), text, error)) {
    Log::Warning("Preferences: could not save (" + error + ")");
    return false;
  }
  // Cleared only after the write succeeded; the failing returns above leave it set, so the next
  // Flush tries again.
  dirty_ = false;
  return true;
}

}  // namespace engine
