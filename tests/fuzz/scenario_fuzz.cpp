// Any bytes as a scenario file, played on a small world: every outcome is an exit code of 0, 1
// or 2, never an abort, and no scenario runs for ever.
#include <sstream>

#include "engine/core/core.h"
#include "engine/core/json_read.h"
#include "engine/input/input_state.h"
#include "engine/input/input_system.h"
#include "engine/prefs/prefs.h"
#include "engine/scenario/scenario_runner.h"
#include "tests/fuzz/fuzz_components.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  static const bool ready = [] {
    engine::Prefs::SetFolder(fuzz::Scratch("scenario") / "prefs");
    return true;
  }();
  (void)ready;
  const auto scenario = engine::ReadJson(fuzz::Text(data, size));
  if (!scenario) return 0;
  engine::CurrentInput().Reset();
  engine::Engine engine;
  engine.Files().SetDataRoot((fuzz::Scratch("scenario") / "data").string());
  engine.AddSystem(std::make_unique<engine::InputSystem>());
  engine::GameObject* thing = engine.Scene().CreateObject("Thing");
  thing->AddComponent<fuzz::Everything>();
  engine.Scene().CreateObject("Child", &thing->transform());
  std::ostringstream out;
  // A long frame keeps the longest waits a scenario may ask for to a few thousand frames.
  const int code = engine::RunScenario(*scenario, engine, out, 1.0);
  if (code < 0 || code > 2) fuzz::Broken("an exit code outside 0, 1 and 2");
  engine::Prefs::DeleteAll();
  return 0;
}
