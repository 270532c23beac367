/*
 * Every log line passes through Write, which stores it in memory, prints it to stderr if its level
 * is high enough, and appends it to the log file if one is open. All of this shares one
 * process-wide state. Count and Contains search only the lines in memory.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

namespace engine::Log {
namespace {
struct LogState {
  LogLevel consoleLevel = LogLevel::Info;
  std::ofstream file;
  std::string filePath;
  std::vector<std::string> lines;
  std::set<std::string, std::less<>> warnedOnce;
};
LogState& State() {
  // Built on first use, so code that logs during static initialisation finds it ready.
  static LogState state;
  return state;
}
const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}
// Keeps memory bounded over a long run; scenarios only look at recent lines.
constexpr std::size_t kMaxLines = 20000;
constexpr std::uintmax_t kMaxFileBytes = 4u << 20;
}  // namespace

void Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  // At 20000 lines the oldest 10000 go in one step, so the costly shift of the rest is rare; Count
  // no longer sees the dropped lines.
  if (s.lines.size() >= kMaxLines) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxLines / 2);
  s.lines.emplace_back(text);
  if (level >= s.consoleLevel) {
    std::cerr << '[' << LevelName(level) << "] " << text << '\n';
  }
  if (s.file.is_open()) {
    s.file << '[' << LevelName(level) << "] " << text << '\n';
    // Flushed per line, so the last lines before a crash are not left in the stream's buffer.
    s.file.flush();
  }
}

bool WarningOnce(std::string_view text) {
  LogState& s = State();
  if (s.warnedOnce.find(text) != s.warnedOnce.end()) return false;
  s.warnedOnce.emplace(text);
  Write(LogLevel::Warning, text);
  return true;
}

void SetConsoleLevel(LogLevel level) {
  State().consoleLevel = level;
}

void SetFile(const std::string& path) {
  LogState& s = State();
  if (s.file.is_open()) s.file.close();
  s.filePath.clear();
  if (path.empty()) return;
  // One old generation is kept, so a file appended to by every run stays small.
  std::error_code ec;
  // For a missing file file_size returns the largest possible value and sets ec, so the size test
  // alone would pass; ec is checked after it.
  if (std::filesystem::file_size(path, ec) > kMaxFileBytes && !ec)
    std::filesystem::rename(path, path + ".old", ec);
  s.file.open(path, std::ios::app);
  if (!s.file.is_open()) {
    // The file is closed at this point, so this warning reaches only memory and perhaps stderr.
    Write(LogLevel::Warning, "Cannot open log file " + path);
    return;
  }
  s.filePath = path;
}

const std::string& FilePath() {
  return State().filePath;
}

bool Contains(std::string_view text) {
  return Count(text) > 0;
}

std::size_t Count(std::string_view text) {
  std::size_t n = 0;
  for (const auto& line : State().lines)
    if (line.find(text) != std::string::npos) ++n;
  return n;
}

void ClearMemory() {
  State().lines.clear();
  State().warnedOnce.clear();
}
const std::vector<std::string>& Lines() {
  return State().lines;
}

}  // namespace engine::Log
