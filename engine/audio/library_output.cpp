/*
 * Points the process's stderr at a temporary file, then restores it and logs what was collected. A
 * non-null sink_ means a catch is active, so the destructor does nothing after Release.
 */
#include "engine/audio/library_output.h"

#include <unistd.h>

#include <iostream>
#include <sstream>

#include "engine/core/log.h"

namespace engine {

LibraryOutputCatcher::LibraryOutputCatcher() {
  // Text buffered earlier has to leave now, or it would end up among the caught lines.
  std::fflush(stderr);
  std::cerr.flush();
  sink_ = std::tmpfile();
  if (!sink_) return;
  saved_ = ::dup(STDERR_FILENO);
  if (saved_ < 0 || ::dup2(::fileno(sink_), STDERR_FILENO) < 0) {
    if (saved_ >= 0) ::close(saved_);
    saved_ = -1;
    std::fclose(sink_);
    sink_ = nullptr;
  }
}

LibraryOutputCatcher::~LibraryOutputCatcher() {
  Release(nullptr);
}

void LibraryOutputCatcher::Release(const char* source) {
  if (!sink_) return;
  std::fflush(stderr);
  ::dup2(saved_, STDERR_FILENO);
  ::close(saved_);
  saved_ = -1;
  std::string caught;
  std::rewind(sink_);
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, sink_)) > 0;)
    caught.append(buffer, n);
  std::fclose(sink_);
  sink_ = nullptr;
  // The destructor passes null, which restores stderr but discards the text.
  if (!source) return;
  std::istringstream lines(caught);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) Log::Debug(std::string(source) + ": " + line);
}

}  // namespace engine
