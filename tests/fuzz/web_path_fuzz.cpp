// Any text as a web request's location: it may name a file inside the streaming-assets folder
// and nothing else, however it is escaped.
#include "engine/resources/resources.h"
#include "engine/resources/web_request.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  static const bool ready = [] {
    const auto& root = fuzz::Scratch("web_path");
    fuzz::WriteFile(root / "streaming" / "inside.txt", "inside");
    fuzz::WriteFile(root / "streaming" / "sub" / "deeper.txt", "inside");
    fuzz::WriteFile(root / "secret.txt", "outside");
    fuzz::WriteFile(root / "streaming-not" / "secret.txt", "outside");
    engine::Resources::SetStreamingAssetsPath(root / "streaming");
    return true;
  }();
  (void)ready;
  engine::WebRequest request = engine::WebRequest::Get(fuzz::Text(data, size));
  engine::Resources::Tick();
  if (!request.IsDone()) fuzz::Broken("a request never finished");
  if (request.Error().empty() && request.Text() != "inside")
    fuzz::Broken("a request read a file outside the streaming folder");
  return 0;
}
