// Any bytes as bindings.json: read (defaults for what is wrong), written, and read again to the
// same bindings without a problem.
#include "engine/input/input_bindings.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  const engine::InputBindings read = engine::ParseBindings(fuzz::Text(data, size), "fuzz");
  const std::string written = engine::BindingsToJson(read);
  engine::Log::ClearMemory();
  bool unusable = true;
  const engine::InputBindings again = engine::ParseBindings(written, "written", &unusable);
  if (unusable || !engine::Log::Lines().empty()) fuzz::Broken("written bindings have problems");
  if (again != read) {
    for (const auto& [name, binding] : read.bindings) {
      const engine::AxisBinding* other = again.Find(name);
      if (!other || !(*other == binding)) engine::Log::Error("changed: " + name);
    }
    engine::Log::Error(written);
    fuzz::Broken("bindings changed on the way through the file");
  }
  return 0;
}
