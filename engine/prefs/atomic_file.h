#pragma once
// Replacing a file so that a crash at any moment leaves either the old or the new content: the
// new content goes to a temporary file in the same folder, is forced to disk, and is renamed over
// the old file (a rename within one file system is atomic).
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The temporary name used while writing `target`: "<target>.tmp-<process id>", so two processes
// sharing a folder never write into each other's temporary file.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& target);

// True on success; on failure the old file is untouched, the temporary file is removed and
// `error` says what failed.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view contents,
                         std::string& error);

// Removes temporary files of `target` left behind by a process that died mid-write. Files of
// processes still running are left alone.
void RemoveStaleTemporaries(const std::filesystem::path& target);

}  // namespace engine
