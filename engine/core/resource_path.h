#pragma once
// Checking a resource path before it touches the file system. Resource paths are relative,
// '/'-separated names inside a folder ("Levels/coast/easy/Level_0"); anything that could
// reach outside that folder is refused.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ResourcePathCheck {
  // The path's segments, without empty and "." segments; empty when refused.
  std::vector<std::string> segments;
  // Why the path was refused; empty when it is accepted.
  std::string refusal;
  bool Accepted() const { return refusal.empty(); }
};

// Refuses: an empty path, a NUL byte, a backslash, a ':' (drive letters and URL schemes), a
// leading '/', any ".." segment, and a path with no name left after dropping "." segments.
ResourcePathCheck CheckResourcePath(std::string_view path);

// The path made printable for a log line: control bytes shown as \xNN.
std::string PrintablePath(std::string_view path);

}  // namespace engine
