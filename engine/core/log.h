#pragma once
// Plain log lines with a level, written to stderr and to a log file in the user's data folder.
// Recent lines are kept in memory so scenarios can ask whether a text was logged.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel {
  Debug = 0,
  Info = 1,
  Warning = 2,
  Error = 3
};

namespace Log {
void Write(LogLevel level, std::string_view text);
inline void Debug(std::string_view text) {
  Write(LogLevel::Debug, text);
}
inline void Info(std::string_view text) {
  Write(LogLevel::Info, text);
}
inline void Warning(std::string_view text) {
  Write(LogLevel::Warning, text);
}
inline void Error(std::string_view text) {
  Write(LogLevel::Error, text);
}

// A warning said once per process however often its cause recurs (a problem met every frame):
// the first call with a text logs it, later calls with the same text do nothing. True when this
// call logged it. ClearMemory() forgets what was said.
bool WarningOnce(std::string_view text);

// Lines below this level are dropped from stderr (the file and the memory keep everything).
void SetConsoleLevel(LogLevel level);
// Opens (appending) the log file; an empty path closes it. Failure to open logs one warning.
void SetFile(const std::string& path);
// The open log file's path; empty when none is open.
const std::string& FilePath();
// True when any line logged since the last ClearMemory() contains the text.
bool Contains(std::string_view text);
// Number of lines logged since the last ClearMemory() that contain the text.
std::size_t Count(std::string_view text);
void ClearMemory();
const std::vector<std::string>& Lines();
}  // namespace Log

}  // namespace engine
