#pragma once
// What the fuzz entry points share: a quiet log that does not grow over a long run, a scratch
// folder of this process's own, and the input as text.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace fuzz {

inline void QuietLog() {
  // Above every level: a long run prints nothing but the fuzzer's own lines.
  static const bool quiet = (engine::Log::SetConsoleLevel(
                                 static_cast<engine::LogLevel>(int(engine::LogLevel::Error) + 1)),
                             true);
  (void)quiet;
  engine::Log::ClearMemory();
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A folder under the temporary folder named for the target and this process, made empty once
// and removed when the process ends, so corpus replays in the test run leave nothing behind.
inline const std::filesystem::path& Scratch(std::string_view target) {
  struct Folder {
    std::filesystem::path path;
    ~Folder() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  static const Folder folder = [target] {
    const auto path = std::filesystem::temp_directory_path() /
                      ("rc_fuzz_" + std::string(target) + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return Folder{path};
  }();
  return folder.path;
}

inline void WriteFile(const std::filesystem::path& path, std::string_view text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(text.data(), static_cast<std::streamsize>(text.size()));
}

// A property the code promises did not hold: stop so the fuzzer keeps the input.
// The last log lines go with it, since the console is quiet.
[[noreturn]] inline void Broken(const char* what) {
  const auto& lines = engine::Log::Lines();
  for (std::size_t i = lines.size() > 10 ? lines.size() - 10 : 0; i < lines.size(); ++i)
    std::fprintf(stderr, "%s\n", lines[i].c_str());
  std::fprintf(stderr, "fuzz: %s\n", what);
  std::abort();
}

}  // namespace fuzz
