#pragma once
// Typed reads of a scenario step's values, for every step handler (the runner's own and those
// that game and app code register). Each read checks the value's type and range; a wrong value
// reports the step malformed (exit 2), naming the step and the field, and gives nothing, so the
// handler only has to return.
//
//   engine::StepArgs args(c, "drag");
//   auto seconds = args.NumberOr(v, "seconds", 0.25, 0, engine::kMaxStepSeconds);
//   if (!seconds) return engine::StepDone();
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/fields.h"
#include "engine/math/math.h"
#include "engine/scenario/scenario_runner.h"

namespace engine {

// The longest a step may wait, run or hold, in game seconds: an hour of game time is far more
// than any scenario needs, and a larger figure is a mistake that would run for days.
inline constexpr double kMaxStepSeconds = 3600.0;
// The most frames one step may run (over four hours at 60 frames a second).
inline constexpr long long kMaxStepFrames = 1000000;
// Screen positions and offsets beyond this many pixels are mistakes.
inline constexpr double kMaxStepPixels = 100000.0;

// A poll for a step that finished when it started.
StepPoll StepDone();

class StepArgs {
 public:
  StepArgs(ScenarioContext& context, std::string step)
      : context_(context), step_(std::move(step)) {}

  // The value itself.
  std::optional<double> Number(const Json& v, std::string_view what, double min, double max);
  std::optional<long long> Integer(const Json& v, std::string_view what, long long min,
                                   long long max);
  std::optional<bool> Bool(const Json& v, std::string_view what);
  std::optional<std::string> Text(const Json& v, std::string_view what);
  // [x, y] or [x, y, z], each within ±limit.
  std::optional<Vector2> Pair(const Json& v, std::string_view what, double limit);
  std::optional<Vector3> Triple(const Json& v, std::string_view what, double limit);
  // True when v is an object; otherwise malformed, saying the step takes `shape`.
  bool Object(const Json& v, std::string_view shape);

  // A member of an object: `fallback` when absent, nothing (malformed) when present but wrong.
  std::optional<double> NumberOr(const Json& object, std::string_view key, double fallback,
                                 double min, double max);
  std::optional<long long> IntegerOr(const Json& object, std::string_view key, long long fallback,
                                     long long min, long long max);
  std::optional<bool> BoolOr(const Json& object, std::string_view key, bool fallback);
  std::optional<std::string> TextOr(const Json& object, std::string_view key,
                                    std::string_view fallback);
  // A member that must be there.
  const Json* Required(const Json& object, std::string_view key);

  // Reports the step malformed: "<step>: <what>".
  void Malformed(std::string_view what);
  ScenarioContext& Context() { return context_; }

 private:
  ScenarioContext& context_;
  std::string step_;
};

// Whether `expected` is a form ValueMatches understands with sound numbers ({"near": V, "tol":
// T} with numbers, {"min": A, "max": B} with numbers, or a plain value); `why` says what is wrong.
bool ExpectedIsSound(const Json& expected, std::string& why);

}  // namespace engine
