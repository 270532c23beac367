#pragma once
// The process-wide preference store the game uses: int, float and text values by key, kept in
// "prefs.json" in the user's data folder. Absent keys read the given default; a key read as
// another type than it holds also reads the default. Changes reach disk on Save() and when the
// store shuts down (Shutdown(), or at process exit).
//
// The folder is the one given to SetFolder() (the app passes the run's user data folder, which
// also holds the log and the key bindings), else DefaultUserDataFolder()
// (engine/core/data_files.h). The file is read on first use.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/prefs/prefs_store.h"

namespace engine::Prefs {

int GetInt(std::string_view key, int defaultValue = 0);
void SetInt(std::string_view key, int value);
float GetFloat(std::string_view key, float defaultValue = 0.0f);
void SetFloat(std::string_view key, float value);
std::string GetString(std::string_view key, std::string_view defaultValue = "");
void SetString(std::string_view key, std::string_view value);
bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();
// Writes pending changes now. False (logged) when the file could not be written.
bool Save();

// Saves what is pending, then reads the store from `folder` (created when missing).
void SetFolder(const std::filesystem::path& folder);
// The folder in use (or that will be used on first access).
std::filesystem::path Folder();
// DefaultUserDataFolder(): the user data folder from the environment alone.
std::filesystem::path DefaultFolder();
// Saves pending changes and unloads; the next access reads the file again.
void Shutdown();
// The underlying store, loaded if it was not yet.
PrefsStore& Store();

}  // namespace engine::Prefs
