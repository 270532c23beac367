#pragma once
// A "web request" for files of the streaming-assets folder, addressed as `file://` locations the
// way a device build addresses a folder packed inside its application. The file is read when the
// request starts, but the request reports done only from the next frame on (after the engine's
// next Resources::Tick()), so callers that wait for it behave as they will on a device.
//
// Only `file://` (empty host or "localhost", %XX escapes decoded) is served; any other scheme, a
// file outside the streaming-assets folder, or a missing file completes with an error text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class WebRequest {
 public:
  static WebRequest Get(std::string_view url);

  bool IsDone() const;
  // Empty while not done and on success.
  std::string Error() const;
  // The body as text (a leading UTF-8 byte order mark removed); empty while not done or on error.
  std::string Text() const;
  // The body's bytes; empty while not done or on error.
  const std::vector<std::uint8_t>& Bytes() const;
  const std::string& Url() const { return url_; }

 private:
  std::string url_;
  // A request that was never started (default-constructed) is done with this error.
  std::string error_ = "No request was made";
  std::vector<std::uint8_t> bytes_;
  std::uint64_t startTick_ = 0;
};

}  // namespace engine
