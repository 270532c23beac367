#pragma once
// The sound library, and the system sound layer below it, print their own complaints straight to
// the process's stderr (about ten lines when a machine has no sound card). While a device opens,
// that output is caught and handed to the log as debug lines, so a player sees only the game's
// own one-line warning and a maintainer still finds the details in the log file.
#include <cstdio>
#include <string>

namespace engine {

class LibraryOutputCatcher {
 public:
  // Starts catching whatever is written to file descriptor 2. When it cannot (no temporary file,
  // descriptors exhausted) nothing is caught and the output goes where it always went.
  LibraryOutputCatcher();
  // Stops catching if Release() was not called.
  ~LibraryOutputCatcher();
  LibraryOutputCatcher(const LibraryOutputCatcher&) = delete;
  LibraryOutputCatcher& operator=(const LibraryOutputCatcher&) = delete;

  // Puts stderr back and sends each caught line to the log at debug level, prefixed by `source`.
  void Release(const char* source);

 private:
  std::FILE* sink_ = nullptr;
  int saved_ = -1;
};

}  // namespace engine
