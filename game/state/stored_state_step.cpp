// The scenario step {"stored": {KEY: EXPECTED}}: checks whole numbers in the preference store,
// such as a mission's stored state ("belli47_transport_16": 2), the way "expect" checks fields.
#include "engine/prefs/prefs.h"
#include "engine/scenario/scenario_runner.h"

namespace game {
namespace {

engine::StepPoll StoredStep(const engine::Json& v, const engine::Json&,
                            engine::ScenarioContext& c) {
  auto done = [] { return engine::StepStatus::Done; };
  if (!v.is_object() || v.empty()) {
    c.Malformed("stored takes {KEY: EXPECTED}");
    return done;
  }
  for (auto it = v.begin(); it != v.end(); ++it) {
    c.CountExpectation();
    const bool present = engine::Prefs::HasKey(it.key());
    const engine::Json value = present ? engine::Json(engine::Prefs::GetInt(it.key(), 0)) : nullptr;
    const bool ok = present && engine::ValueMatches(value, it.value());
    c.Emit({{"step", c.StepIndex()},
            {"stored", it.key()},
            {"want", it.value()},
            {"ok", ok},
            {"value", value}});
    if (!ok) c.Fail("stored " + it.key() + " read " + value.dump());
  }
  return done;
}

const bool kStoredStepRegistered [[maybe_unused]] =
    engine::RegisterScenarioStep("stored", StoredStep);

}  // namespace
}  // namespace game
