#include "engine/prefs/prefs.h"

#include "engine/core/data_files.h"
#include "engine/core/log.h"

namespace engine::Prefs {
namespace {
struct PrefsState {
  std::filesystem::path folderOverride;
  bool loaded = false;
  // Declared last so it is destroyed (and flushed) first, while the folder above still exists.
  PrefsStore store;
};

PrefsState& State() {
  // The log is touched first so that it is constructed before, and therefore destroyed after,
  // this state: the flush at process exit may still need to log.
  static const bool logReady = (Log::Lines(), true);
  static PrefsState state;
  (void)logReady;
  return state;
}

PrefsStore& Loaded() {
  PrefsState& s = State();
  if (!s.loaded) {
    s.store.Load(Folder());
    s.loaded = true;
  }
  return s.store;
}
}  // namespace

std::filesystem::path DefaultFolder() {
  return DefaultUserDataFolder();
}

std::filesystem::path Folder() {
  const PrefsState& s = State();
  return s.folderOverride.empty() ? DefaultFolder() : s.folderOverride;
}

void SetFolder(const std::filesystem::path& folder) {
  PrefsState& s = State();
  if (s.loaded) s.store.Flush();
  s.folderOverride = folder;
  s.store.Load(Folder());
  s.loaded = true;
}

void Shutdown() {
  PrefsState& s = State();
  if (!s.loaded) return;
  s.store.Close();
  s.loaded = false;
}

PrefsStore& Store() {
  return Loaded();
}

int GetInt(std::string_view key, int defaultValue) {
  return Loaded().GetInt(key, defaultValue);
}
void SetInt(std::string_view key, int value) {
  Loaded().SetInt(key, value);
}
float GetFloat(std::string_view key, float defaultValue) {
  return Loaded().GetFloat(key, defaultValue);
}
void SetFloat(std::string_view key, float value) {
  Loaded().SetFloat(key, value);
}
std::string GetString(std::string_view key, std::string_view defaultValue) {
  return Loaded().GetString(key, defaultValue);
}
void SetString(std::string_view key, std::string_view value) {
  Loaded().SetString(key, value);
}
bool HasKey(std::string_view key) {
  return Loaded().HasKey(key);
}
void DeleteKey(std::string_view key) {
  Loaded().DeleteKey(key);
}
void DeleteAll() {
  Loaded().DeleteAll();
}
bool Save() {
  return Loaded().Flush();
}

}  // namespace engine::Prefs
