/*
 * Resolves a path against the streaming-assets folder and accepts it when the folder's own parts
 * lead the result. Both are resolved first, so links and ".." are followed before the comparison.
 */
#include "engine/resources/streaming_folder.h"

#include <algorithm>
#include <system_error>

#include "engine/core/resource_path.h"
#include "engine/resources/resources.h"

namespace engine {

std::optional<std::filesystem::path> InsideStreamingFolder(const std::filesystem::path& path,
                                                           std::string& refusal) {
  // System calls end a path at the first NUL, so the name compared and the file opened could
  // differ.
  if (path.native().find('\0') != std::string::npos) {
    refusal = "refused path \"" + PrintablePath(path.native()) + "\" (NUL byte in path)";
    return std::nullopt;
  }
  std::error_code ec;
  const std::filesystem::path root =
      std::filesystem::weakly_canonical(Resources::StreamingAssetsPath(), ec);
  const std::filesystem::path joined = path.is_absolute() ? path : root / path;
  // The weak form also resolves a path whose tail does not exist, so a result does not mean the
  // file is there.
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(joined, ec);
  if (ec || resolved.empty()) {
    refusal = "cannot resolve " + joined.string() + " (" + ec.message() + ")";
    return std::nullopt;
  }
  // Compared part by part, so "/data/streaming2" is not taken for inside "/data/streaming".
  const auto mismatch = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
  // With root /data/streaming, "a/../b.txt" becomes /data/streaming/b.txt and passes, while
  // "../b.txt" becomes /data/b.txt and differs at "streaming".
  if (mismatch.first != root.end()) {
    refusal = "refused " + PrintablePath(path.string()) +
              ": it is outside the streaming-assets folder " + root.string();
    return std::nullopt;
  }
  return resolved;
}

}  // namespace engine
