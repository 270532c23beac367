/*
 * Serves file URLs in the manner of web requests. Get does all the work at once: it parses the
 * URL, checks the path against the streaming folder and reads the file, keeping either the bytes
 * or an error. The accessors hide that outcome until Resources::Tick has run again, so callers see
 * a request that takes a frame.
 */
#include "engine/resources/web_request.h"

#include <optional>

#include "engine/core/file_text.h"
#include "engine/resources/resources.h"
#include "engine/resources/streaming_folder.h"

namespace engine {
namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string PercentDecoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // "a%20b" gives "a b"; a '%' without two hex digits after it, as in "100%", is kept as it is.
    // The output is not decoded again, so "%2541" ends as "%41".
    if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
        HexDigit(text[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The local path of a file URL, or empty with `error` set.
std::optional<std::string> FilePathOf(std::string_view url, std::string& error) {
  const std::size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos) {
    error = "Unsupported location \"" + std::string(url) + "\": not a URL";
    return std::nullopt;
  }
  const std::string scheme = LowerAscii(url.substr(0, schemeEnd));
  if (scheme != "file") {
    error = "Unsupported URL scheme \"" + scheme + "\" in " + std::string(url) +
            ": only file:// locations can be fetched";
    return std::nullopt;
  }
  std::string_view rest = url.substr(schemeEnd + 3);
  const std::size_t pathStart = rest.find('/');
  const std::string_view host = rest.substr(0, pathStart);
  if (pathStart == std::string_view::npos || (!host.empty() && LowerAscii(host) != "localhost")) {
    error = "Unsupported file URL " + std::string(url) + ": only local absolute paths are served";
    return std::nullopt;
  }
  // Decoded after the split, so an encoded %2F cannot move the end of the host.
  return PercentDecoded(rest.substr(pathStart));
}
}  // namespace

WebRequest WebRequest::Get(std::string_view url) {
  WebRequest request;
  request.url_ = std::string(url);
  request.startTick_ = Resources::TickCount();
  // An empty error_ is what marks success for the accessors.
  request.error_.clear();
  const auto path = FilePathOf(url, request.error_);
  if (!path) return request;
  std::string refusal;
  const auto file = InsideStreamingFolder(*path, refusal);
  if (!file) {
    request.error_ = "Cannot fetch " + request.url_ + ": " + refusal;
    return request;
  }
  auto body = ReadWholeFile(*file);
  if (!body) {
    request.error_ = "Cannot fetch " + request.url_ + ": no readable file at " + file->string();
    return request;
  }
  request.bytes_.assign(body->begin(), body->end());
  return request;
}

bool WebRequest::IsDone() const {
  // A request started at tick 5 is not done while the count is 5, and is done from 6 on.
  return Resources::TickCount() > startTick_;
}

std::string WebRequest::Error() const {
  return IsDone() ? error_ : std::string();
}

std::string WebRequest::Text() const {
  if (!IsDone() || !error_.empty()) return {};
  std::string text(bytes_.begin(), bytes_.end());
  // Bytes() keeps a leading byte order mark; the text form drops it.
  StripByteOrderMark(text);
  return text;
}

const std::vector<std::uint8_t>& WebRequest::Bytes() const {
  // A static empty vector gives the returned reference something to point at that outlives the
  // call.
  static const std::vector<std::uint8_t> kNothing;
  return IsDone() && error_.empty() ? bytes_ : kNothing;
}

}  // namespace engine
