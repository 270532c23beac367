/*
 * Replaces a file through POSIX calls in a fixed order: create a temporary, write it, sync it,
 * close it, rename it, then sync the folder. A failure before or at the rename skips the remaining
 * steps, removes the temporary and reports the first error. Cleanup reads the process id back out
 * of the file name, so it depends on the format TemporaryPathFor produces.
 */
#include "engine/prefs/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

#include <sys/stat.h>

namespace engine {
namespace {
constexpr std::string_view kTemporaryMarker = ".tmp-";

// Reads errno, so call it before anything else can overwrite it.
std::string ErrnoText(std::string_view what, const std::filesystem::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view contents) {
  const char* data = contents.data();
  std::size_t left = contents.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      // Interrupted before any byte was written, so the same range is tried again.
      if (errno == EINTR) continue;
      return false;
    }
    // A write may be partial: if 4 of 10 bytes are taken, the next round sends the other 6.
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

// Makes the rename itself durable: without it a power cut can bring back the old directory entry.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Best effort: the new file is already in place by now.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool ProcessIsRunning(long pid) {
  // Zero and negative ids would make kill address process groups.
  if (pid <= 0) return false;
  // Signal 0 only tests for existence; EPERM means the process exists but may not be signalled.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}
}  // namespace

std::filesystem::path TemporaryPathFor(const std::filesystem::path& target) {
  std::filesystem::path temporary = target;
  temporary += std::string(kTemporaryMarker) + std::to_string(::getpid());
  return temporary;
}

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view contents,
                         std::string& error) {
  const std::filesystem::path temporary = TemporaryPathFor(target);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = ErrnoText("cannot create", temporary);
    return false;
  }
  bool ok = WriteAll(fd, contents);
  if (!ok) error = ErrnoText("cannot write", temporary);
  // Must precede the rename, or a power cut could leave the new name on incomplete data.
  if (ok && ::fsync(fd) != 0) {
    error = ErrnoText("cannot sync", temporary);
    ok = false;
  }
  // Closes after a failure too, but keeps the earlier error.
  if (::close(fd) != 0 && ok) {
    error = ErrnoText("cannot close", temporary);
    ok = false;
  }
  if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
    error = ErrnoText("cannot rename into place", target);
    ok = false;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  SyncFolder(target.has_parent_path() ? target.parent_path() : std::filesystem::path("."));
  return true;
}

void RemoveStaleTemporaries(const std::filesystem::path& target) {
  const std::string prefix = target.filename().string() + std::string(kTemporaryMarker);
  std::error_code ec;
  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  // If the folder cannot be opened, ec is set and the loop does not run.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    long pid = 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    const auto parsed = std::from_chars(first, last, pid);
    // The whole suffix must be a number: ".tmp-12a" is left alone.
    if (parsed.ec != std::errc() || parsed.ptr != last) continue;
    // A file with our own id counts as a leftover from an earlier process, so do not call this
    // during a write to the same target.
    if (ProcessIsRunning(pid) && pid != ::getpid()) continue;
    std::filesystem::remove(entry.path(), ec);
  }
}

}  // namespace engine
