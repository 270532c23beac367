#pragma once
// Plays a scenario headless: scripted input at scripted times, field reads by path,
// expectations. A scenario is a JSON file:
//
//   {"scene": NAME or INDEX, "prefs": {KEY: VALUE}, "seed": N, "steps": [STEP, ...]}
//
// Each step is an object whose first known key names it (see README "Scenarios"). Output: one
// JSON object per line for each report, expectation and failure, then a summary line. The exit
// code is 0 when every expectation held, 1 when one failed, 2 when the scenario is malformed.
#include <functional>
#include <iosfwd>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/fields.h"

namespace engine {

enum class StepStatus {
  Running,
  Done,
  Failed
};

class ScenarioContext {
 public:
  ScenarioContext(Engine& engine, std::ostream& out, double dt)
      : engine_(engine), out_(out), dt_(dt) {}
  Engine& engine() { return engine_; }
  double FrameTime() const { return dt_; }
  int StepIndex() const { return step_; }
  // Writes one JSON line.
  void Emit(const Json& line);
  // An expectation that did not hold (exit 1), named in the output.
  void Fail(const std::string& what);
  // A step that cannot be understood (exit 2).
  void Malformed(const std::string& what);
  bool IsMalformed() const { return malformed_; }
  int Failures() const { return failures_; }
  int Expectations() const { return expectations_; }
  void CountExpectation() { ++expectations_; }
  long long FramesRun() const { return frames_; }
  void RunFrame();
  // How a frame is run: by default engine.Frame(dt); a window run also pumps its events.
  void SetFrameRunner(std::function<void()> runner) { frameRunner_ = std::move(runner); }

 private:
  friend int RunScenario(const Json&, Engine&, std::ostream&, double, std::function<void()>);
  std::function<void()> frameRunner_;
  Engine& engine_;
  std::ostream& out_;
  double dt_;
  int step_ = 0;
  int failures_ = 0;
  int expectations_ = 0;
  long long frames_ = 0;
  bool malformed_ = false;
};

// A step handler starts its step and returns a poll that the runner calls once per frame (after
// the frame ran) until it reports Done or Failed. A step that completes at once returns a poll
// that answers Done; the runner then runs no frame for it.
using StepPoll = std::function<StepStatus()>;
using StepHandler =
    std::function<StepPoll(const Json& value, const Json& step, ScenarioContext& context)>;
// Registers a step kind by its key ("start", "click"); game and engine modules add their own.
bool RegisterScenarioStep(std::string key, StepHandler handler);

// Whether a read value satisfies an expectation: a value (numbers within 1e-4), or
// {"near": V, "tol": T}, or {"min": A, "max": B} (either bound may be left out).
bool ValueMatches(const Json& value, const Json& expected);

// frameRunner, when given, runs each frame instead of engine.Frame(dt) (a window run pumps its
// events in it); it must advance the engine by one frame.
int RunScenario(const Json& scenario, Engine& engine, std::ostream& out, double dt,
                std::function<void()> frameRunner = {});

}  // namespace engine
