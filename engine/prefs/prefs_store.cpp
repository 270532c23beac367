#include "engine/prefs/prefs_store.h"

#include <cmath>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/log.h"
#include "engine/prefs/atomic_file.h"

namespace engine {
namespace {
std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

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
  const auto status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) return read;
  read.exists = true;
  if (!std::filesystem::is_regular_file(status)) {
    read.error = "not a regular file";
    return read;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    read.error = "cannot open it";
    return read;
  }
  std::ostringstream buffer;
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
  folder_ = folder;
  values_.clear();
  dirty_ = false;
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec) {
    Log::Warning("Preferences: cannot create folder " + folder_.string() + " (" + ec.message() +
                 "); settings will not be saved");
    return;
  }
  const std::filesystem::path file = FilePath();
  RemoveStaleTemporaries(file);
  FileRead read = ReadFile(file);
  if (!read.exists) return;
  if (!read.error.empty()) {
    MoveAside(read.error);
    return;
  }
  PrefsParseResult parsed = ParsePrefsText(read.text);
  if (!parsed.values) {
    MoveAside(parsed.error);
    return;
  }
  values_ = std::move(*parsed.values);
  if (parsed.skippedEntries > 0) {
    Log::Warning("Preferences: ignored " + std::to_string(parsed.skippedEntries) +
                 " malformed entries in " + file.string() +
                 " (first: " + Quoted(parsed.firstSkippedKey) + ")");
  }
}

void PrefsStore::MoveAside(const std::string& reason) {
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
    return;
  }
  Log::Warning("Preferences: " + file.string() + " is unreadable (" + reason + "); moved it to " +
               aside.string() + " and starting with default settings");
}

bool PrefsStore::AcceptKey(std::string_view key) const {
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
    Log::Warning("Preferences: ignored a non-finite float for key " + Quoted(key));
    return;
  }
  values_.insert_or_assign(std::string(key), PrefValue(value));
  dirty_ = true;
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
  if (!AcceptKey(key)) return;
  if (!IsValidUtf8(value)) {
    Log::Warning("Preferences: ignored a text that is not valid UTF-8 for key " + Quoted(key));
    return;
  }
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
  Flush();
  folder_.clear();
  values_.clear();
  dirty_ = false;
}

bool PrefsStore::Flush() {
  if (!dirty_) return true;
  if (!HasFolder()) return false;
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  std::string error;
  if (!WriteFileAtomically(FilePath(), SerializePrefs(values_), error)) {
    Log::Warning("Preferences: could not save (" + error + ")");
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace engine
