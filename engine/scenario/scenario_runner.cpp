/*
 * Runs a JSON scenario against the engine, one step at a time. Step handlers sit in a table keyed
 * by name; RunScenario applies the prefs and the scene, then finds each step's handler, calls it
 * once to start the step, and asks the poll it returns before each frame until it stops answering
 * Running. Handlers drive the engine through the current input state, field paths and the scene
 * manager. They report through ScenarioContext: a failure is counted and the run goes on, while a
 * malformed step ends it with exit code 2.
 */
#include "engine/scenario/scenario_runner.h"

#include <cmath>
#include <limits>
#include <map>
#include <ostream>

#include "engine/core/field_path.h"
#include "engine/core/json_read.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input_state.h"
#include "engine/input/key_code.h"
#include "engine/prefs/prefs.h"
#include "engine/scenario/step_args.h"

namespace engine {
namespace {

// Built on first use, because steps are registered by static initializers, whose order across
// source files C++ leaves open.
std::map<std::string, StepHandler>& Handlers() {
  static std::map<std::string, StepHandler> handlers;
  return handlers;
}

StepPoll Done() {
  return StepDone();
}

// A limit on waits so a scenario that never meets its condition ends (as a failure).
constexpr double kDefaultTimeout = 120.0;

// The runner polls before each frame, and the old count is tested before the decrement: with 2 the
// answers are Running, Running, Done, so exactly two frames run, and 0 runs none.
StepPoll FramesStep(const Json& v, const Json&, ScenarioContext& c) {
  auto frames = StepArgs(c, "frames").Integer(v, "frames", 0, kMaxStepFrames);
  if (!frames) return Done();
  // Shared, since a lambda's captured copies are const and the count must last from poll to poll.
  auto left = std::make_shared<long long>(*frames);
  return [left] { return (*left)-- > 0 ? StepStatus::Running : StepStatus::Done; };
}

StepPoll WaitStep(const Json& v, const Json&, ScenarioContext& c) {
  auto seconds = StepArgs(c, "wait").Number(v, "game seconds", 0, kMaxStepSeconds);
  if (!seconds) return Done();
  double until = c.engine().TimeData().time + *seconds;
  // A real-time limit ends the wait if game time stands still. It is 120 s or ten times the wait,
  // whichever is longer: a wait of 5 gives 120, one of 30 gives 300.
  double realLimit = c.engine().TimeData().realtime + std::max(kDefaultTimeout, *seconds * 10);
  Engine* e = &c.engine();
  ScenarioContext* ctx = &c;
  return [=] {
    // The small margin absorbs rounding in summed frame times, which could otherwise cost one
    // extra frame.
    if (e->TimeData().time + 1e-9 >= until) return StepStatus::Done;
    if (e->TimeData().realtime > realLimit) {
      ctx->Fail("wait never ended: game time is held (time scale 0?)");
      return StepStatus::Failed;
    }
    return StepStatus::Running;
  };
}

// Reports malformed itself when the value is not text or names no key, so callers just return when
// it gives nothing.
std::optional<KeyCode> KeyOf(const Json& v, StepArgs& args) {
  auto name = args.Text(v, "a key");
  if (!name) return std::nullopt;
  auto code = KeyCodeFromName(*name);
  if (!code) args.Malformed("unknown key " + ShortForLog(*name, 40));
  return code;
}

// The key stays down across later steps until something releases it, for instance a step with
// "down": false. Without that member the step presses.
StepPoll KeyStep(const Json& v, const Json& step, ScenarioContext& c) {
  StepArgs args(c, "key");
  auto code = KeyOf(v, args);
  if (!code) return Done();
  auto down = args.BoolOr(step, "down", true);
  if (!down) return Done();
  CurrentInput().SetKey(*code, *down);
  return Done();
}

StepPoll PressStep(const Json& v, const Json&, ScenarioContext& c) {
  StepArgs args(c, "press");
  auto code = KeyOf(v, args);
  if (!code) return Done();
  KeyCode k = *code;
  CurrentInput().SetKey(k, true);
  // Held for one frame, released before the next.
  auto asked = std::make_shared<int>(0);
  return [k, asked] {
    if ((*asked)++ == 0) return StepStatus::Running;
    CurrentInput().SetKey(k, false);
    return StepStatus::Done;
  };
}

// Far beyond any device's tilt (a phone reads about 1 g at rest).
constexpr double kMaxTilt = 100.0;
// Named axes read -1 to 1; a script may push a little past that, not to infinity.
constexpr double kMaxAxis = 1000.0;

StepPoll TiltStep(const Json& v, const Json&, ScenarioContext& c) {
  auto tilt = StepArgs(c, "tilt").Triple(v, "tilt (in g)", kMaxTilt);
  if (tilt) CurrentInput().SetAcceleration(*tilt);
  return Done();
}

StepPoll AxisStep(const Json& v, const Json&, ScenarioContext& c) {
  StepArgs args(c, "axis");
  if (!args.Object(v, "{NAME: VALUE}")) return Done();
  // Every value is checked before any is set, so a malformed step changes nothing.
  for (auto it = v.begin(); it != v.end(); ++it)
    if (!args.Number(it.value(), "axis " + ShortForLog(it.key(), 40), -kMaxAxis, kMaxAxis))
      return Done();
  for (auto it = v.begin(); it != v.end(); ++it)
    CurrentInput().SetAxisValue(it.key(), it.value().get<float>());
  return Done();
}

// Only "at" is required, for "ended" too; the id defaults to 0 and the phase to "began". All three
// are read before the input changes, so a malformed step sends no touch.
StepPoll TouchStep(const Json& v, const Json&, ScenarioContext& c) {
  // {"touch": {"id": 0, "phase": "began"|"moved"|"ended", "at": [x, y]}}
  StepArgs args(c, "touch");
  if (!args.Object(v, "{\"id\": N, \"phase\": ..., \"at\": [x, y]}")) return Done();
  const Json* atValue = args.Required(v, "at");
  if (!atValue) return Done();
  auto at = args.Pair(*atValue, "at", kMaxStepPixels);
  if (!at) return Done();
  auto id = args.IntegerOr(v, "id", 0, 0, 1000);
  if (!id) return Done();
  auto phase = args.TextOr(v, "phase", "began");
  if (!phase) return Done();
  const int finger = static_cast<int>(*id);
  if (*phase == "began")
    CurrentInput().TouchBegin(finger, *at);
  else if (*phase == "moved")
    CurrentInput().TouchMove(finger, *at);
  else if (*phase == "ended")
    CurrentInput().TouchEnd(finger, *at);
  else
    args.Malformed("unknown phase " + ShortForLog(*phase, 40) + " (began, moved or ended)");
  return Done();
}

// A path that cannot be written counts as a failure rather than as malformed, and the remaining
// paths are still tried.
StepPoll SetStep(const Json& v, const Json&, ScenarioContext& c) {
  if (!StepArgs(c, "set").Object(v, "{PATH: VALUE}")) return Done();
  for (auto it = v.begin(); it != v.end(); ++it) {
    std::string error;
    if (!WriteFieldPath(it.key(), it.value(), &error))
      c.Fail("set " + ShortForLog(it.key()) + ": " + error);
  }
  return Done();
}

// An operation's argument; nothing (malformed) when it is not one the operations take.
std::optional<MessageArg> ArgOf(const Json& j, StepArgs& args) {
  if (j.is_boolean()) return MessageArg(j.get<bool>());
  // Integers are tested before numbers in general, since is_number is true for them too: 3 is
  // passed as an int and 3.0 as a float.
  if (j.is_number_integer()) {
    auto i = args.Integer(j, "an argument", std::numeric_limits<int>::min(),
                          std::numeric_limits<int>::max());
    return i ? std::optional<MessageArg>(static_cast<int>(*i)) : std::nullopt;
  }
  if (j.is_number()) {
    auto f = args.Number(j, "an argument", -std::numeric_limits<float>::max(),
                         std::numeric_limits<float>::max());
    return f ? std::optional<MessageArg>(static_cast<float>(*f)) : std::nullopt;
  }
  if (j.is_string()) return MessageArg(j.get<std::string>());
  if (j.is_array()) {
    auto v = args.Triple(j, "an argument", std::numeric_limits<float>::max());
    return v ? std::optional<MessageArg>(*v) : std::nullopt;
  }
  if (j.is_null()) return MessageArg(std::monostate{});
  args.Malformed("an argument takes a boolean, number, text or [X, Y, Z], not " +
                 ShortForLog(j, 40));
  return std::nullopt;
}

StepPoll CallStep(const Json& v, const Json& step, ScenarioContext& c) {
  StepArgs args(c, "call");
  auto path = args.Text(v, "OBJECT_PATH/Component.operation");
  if (!path) return Done();
  // Stays default-constructed when "args" is absent or an empty list.
  MessageArg arg;
  if (auto a = step.find("args"); a != step.end()) {
    if (!a->is_array() || a->size() > 1) {
      args.Malformed("args takes a list of at most one value");
      return Done();
    }
    if (!a->empty()) {
      auto given = ArgOf((*a)[0], args);
      if (!given) return Done();
      arg = std::move(*given);
    }
  }
  std::string error;
  if (!CallFieldPath(*path, arg, &error)) c.Fail("call " + ShortForLog(*path) + ": " + error);
  return Done();
}

StepPoll ReportStep(const Json& v, const Json&, ScenarioContext& c) {
  if (!v.is_array()) {
    StepArgs(c, "report").Malformed("takes a list of paths");
    return Done();
  }
  Json values = Json::object();
  for (const Json& p : v) {
    if (!p.is_string()) continue;
    std::string error;
    // A path that cannot be read is reported as null and does not count as a failure.
    auto value = ReadFieldPath(p.get<std::string>(), &error);
    values[p.get<std::string>()] = value ? *value : Json(nullptr);
  }
  c.Emit({{"step", c.StepIndex()}, {"report", values}});
  return Done();
}

// Every expected form checked before anything runs, so a bad one is malformed, not a failure.
bool ConditionsAreSound(const Json& v, StepArgs& args) {
  for (auto it = v.begin(); it != v.end(); ++it) {
    std::string why;
    if (!ExpectedIsSound(it.value(), why)) {
      args.Malformed(ShortForLog(it.key()) + ": " + why);
      return false;
    }
  }
  return true;
}

StepPoll ExpectStep(const Json& v, const Json&, ScenarioContext& c) {
  StepArgs args(c, "expect");
  if (!args.Object(v, "{PATH: EXPECTED}") || !ConditionsAreSound(v, args)) return Done();
  for (auto it = v.begin(); it != v.end(); ++it) {
    c.CountExpectation();
    std::string error;
    auto value = ReadFieldPath(it.key(), &error);
    // A path that cannot be read never matches, not even an expected null.
    bool ok = value && ValueMatches(*value, it.value());
    Json line = {{"step", c.StepIndex()}, {"expect", it.key()}, {"want", it.value()}, {"ok", ok}};
    line["value"] = value ? *value : Json(nullptr);
    if (!value) line["error"] = error;
    c.Emit(line);
    if (!ok)
      c.Fail("expectation on " + ShortForLog(it.key()) +
             (value ? " read " + ShortForLog(*value) : ": " + error));
  }
  return Done();
}

// The conditions must all hold at the same poll; one that held earlier and has changed back does
// not count.
StepPoll UntilStep(const Json& v, const Json& step, ScenarioContext& c) {
  StepArgs args(c, "until");
  // An empty object would hold at once and wait for nothing, so it is refused.
  if (!v.is_object() || v.empty()) {
    args.Malformed("takes {PATH: EXPECTED}");
    return Done();
  }
  if (!ConditionsAreSound(v, args)) return Done();
  auto given = args.NumberOr(step, "timeout", kDefaultTimeout, 0, kMaxStepSeconds);
  if (!given) return Done();
  const double timeout = *given;
  // Game time is limited by the timeout and real time by at least 120 s, so held game time cannot
  // stall the run: a timeout of 5 gives 5 game and 120 real seconds, and 300 gives 300 of both.
  double limit = c.engine().TimeData().time + timeout;
  double realLimit = c.engine().TimeData().realtime + std::max(timeout, kDefaultTimeout);
  Json conditions = v;
  ScenarioContext* ctx = &c;
  Engine* e = &c.engine();
  // A path that cannot be read counts as not yet true rather than as an error, so the step keeps
  // waiting for it.
  auto check = [conditions] {
    for (auto it = conditions.begin(); it != conditions.end(); ++it) {
      auto value = ReadFieldPath(it.key(), nullptr);
      if (!value || !ValueMatches(*value, it.value())) return false;
    }
    return true;
  };
  return [=] {
    // The conditions are tested before the limits, so ones first met on the last frame still pass.
    if (check()) return StepStatus::Done;
    if (e->TimeData().time > limit || e->TimeData().realtime > realLimit) {
      std::string what = "until timed out after " + std::to_string(timeout) + " s:";
      for (auto it = conditions.begin(); it != conditions.end(); ++it) {
        std::string error;
        auto value = ReadFieldPath(it.key(), &error);
        what +=
            " " + ShortForLog(it.key()) + (value ? "=" + ShortForLog(*value) : " (" + error + ")");
      }
      ctx->Fail(what);
      return StepStatus::Failed;
    }
    return StepStatus::Running;
  };
}

// Takes a scene name or an index into the build list. The JSON library keeps signed and unsigned
// integers apart, so each is checked against the list's size in its own type before it becomes an
// index; -1 is refused instead of turning into a huge index. RunScenario also calls this for the
// scenario's own "scene".
StepPoll LoadSceneStep(const Json& v, const Json&, ScenarioContext& c) {
  SceneManager& scenes = c.engine().Scenes();
  bool ok = false;
  if (v.is_string()) {
    ok = scenes.LoadSceneNow(v.get<std::string>());
  } else if (v.is_number_integer() && !v.is_number_unsigned() && v.get<long long>() >= 0 &&
             v.get<long long>() < static_cast<long long>(scenes.BuildList().size())) {
    ok = scenes.LoadSceneNow(scenes.BuildList()[v.get<std::size_t>()]);
  } else if (v.is_number_unsigned() && v.get<unsigned long long>() < scenes.BuildList().size()) {
    ok = scenes.LoadSceneNow(scenes.BuildList()[v.get<std::size_t>()]);
  }
  if (!ok) c.Malformed("cannot load scene " + ShortForLog(v, 60));
  return Done();
}

const bool kBuiltins = [] {
  RegisterScenarioStep("frames", FramesStep);
  RegisterScenarioStep("wait", WaitStep);
  RegisterScenarioStep("key", KeyStep);
  RegisterScenarioStep("press", PressStep);
  RegisterScenarioStep("tilt", TiltStep);
  RegisterScenarioStep("axis", AxisStep);
  RegisterScenarioStep("touch", TouchStep);
  RegisterScenarioStep("set", SetStep);
  RegisterScenarioStep("call", CallStep);
  RegisterScenarioStep("report", ReportStep);
  RegisterScenarioStep("expect", ExpectStep);
  RegisterScenarioStep("until", UntilStep);
  RegisterScenarioStep("load", LoadSceneStep);
  return true;
}();

// Stores each value by its JSON type and stops at the first bad one; keys already written stay
// written. A boolean is stored as the int 1 or 0.
void ApplyPrefs(const Json& prefs, ScenarioContext& c) {
  if (!prefs.is_object()) {
    c.Malformed("prefs takes {KEY: VALUE}");
    return;
  }
  for (auto it = prefs.begin(); it != prefs.end(); ++it) {
    const Json& v = it.value();
    StepArgs args(c, "prefs");
    const std::string what = ShortForLog(it.key(), 40);
    if (v.is_boolean()) {
      Prefs::SetInt(it.key(), v.get<bool>() ? 1 : 0);
    } else if (v.is_number_integer()) {
      auto i =
          args.Integer(v, what, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
      if (i) Prefs::SetInt(it.key(), static_cast<int>(*i));
    } else if (v.is_number()) {
      auto f = args.Number(v, what, -std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::max());
      if (f) Prefs::SetFloat(it.key(), static_cast<float>(*f));
    } else if (v.is_string()) {
      Prefs::SetString(it.key(), v.get<std::string>());
    } else {
      args.Malformed(what + " takes a number or text");
    }
    if (c.IsMalformed()) return;
  }
}

}  // namespace

bool RegisterScenarioStep(std::string key, StepHandler handler) {
  // Registering a key again replaces its handler. The result is always true, so that a call can
  // initialise a namespace-scope constant and thus run at start-up.
  Handlers()[std::move(key)] = std::move(handler);
  return true;
}

void ScenarioContext::Emit(const Json& line) {
  // Texts read from the game may not be valid UTF-8; they are printed with replacement
  // characters rather than ending the run.
  out_ << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n' << std::flush;
}

// Only counts and reports: later steps still run, and the count becomes exit code 1 at the end
// unless the run turns out malformed.
void ScenarioContext::Fail(const std::string& what) {
  ++failures_;
  Emit({{"step", step_}, {"failure", what}});
}

// Raises a flag and returns normally, so the handler must still return by itself. RunScenario
// checks the flag before the first poll and again after the step.
void ScenarioContext::Malformed(const std::string& what) {
  malformed_ = true;
  Emit({{"step", step_}, {"malformed", what}});
}

void ScenarioContext::RunFrame() {
  if (frameRunner_)
    frameRunner_();
  else
    engine_.Frame(dt_);
  ++frames_;
}

// An object with "near", "min" or "max" is a condition, and "near" decides alone when present.
// Otherwise two numbers compare with a tolerance, two arrays element by element by these same
// rules, and anything else exactly.
bool ValueMatches(const Json& value, const Json& expected) {
  if (expected.is_object() &&
      (expected.contains("near") || expected.contains("min") || expected.contains("max"))) {
    if (!value.is_number()) return false;
    double v = value.get<double>();
    // A bound that is not a number never matches (steps refuse such forms before this).
    auto number = [&expected](const char* key, double fallback) {
      const auto it = expected.find(key);
      if (it == expected.end()) return fallback;
      return it->is_number() ? it->get<double>() : std::nan("");
    };
    if (expected.contains("near")) {
      const double tol = number("tol", 1e-4);
      return std::fabs(v - number("near", 0)) <= tol;
    }
    // Written as a negated comparison because comparing with NaN is false: a bound that is not a
    // number then fails the match instead of passing it.
    if (expected.contains("min") && !(v >= number("min", 0))) return false;
    if (expected.contains("max") && !(v <= number("max", 0))) return false;
    return true;
  }
  // The tolerance is 1e-4 and grows with expected values above 1 in size: 0.5 allows 0.0001, while
  // 2000 allows 0.2.
  if (value.is_number() && expected.is_number())
    return std::fabs(value.get<double>() - expected.get<double>()) <=
           1e-4 * std::max(1.0, std::fabs(expected.get<double>()));
  if (value.is_array() && expected.is_array()) {
    if (value.size() != expected.size()) return false;
    for (std::size_t i = 0; i < value.size(); ++i)
      if (!ValueMatches(value[i], expected[i])) return false;
    return true;
  }
  return value == expected;
}

int RunScenario(const Json& scenario, Engine& engine, std::ostream& out, double dt,
                std::function<void()> frameRunner) {
  ScenarioContext c(engine, out, dt);
  c.SetFrameRunner(std::move(frameRunner));
  if (!scenario.is_object() || !scenario.contains("steps") || !scenario["steps"].is_array()) {
    c.Malformed("a scenario is {\"scene\": ..., \"steps\": [...]}");
    return 2;
  }
  try {
    // Prefs go in before the scene, so that code run by the scene load can already read them.
    if (auto p = scenario.find("prefs"); p != scenario.end()) ApplyPrefs(*p, c);
    if (auto s = scenario.find("scene"); s != scenario.end() && !c.IsMalformed())
      LoadSceneStep(*s, scenario, c);
  } catch (const std::exception& error) {
    c.Malformed("scenario set-up: " + ShortForLog(error.what(), 200));
  }
  if (c.IsMalformed()) return 2;

  const Json& steps = scenario["steps"];
  for (std::size_t i = 0; i < steps.size(); ++i) {
    c.step_ = static_cast<int>(i);
    const Json& step = steps[i];
    if (!step.is_object()) {
      c.Malformed("a step is a JSON object");
      return 2;
    }
    const StepHandler* handler = nullptr;
    Json value;
    std::string kind;
    // The first key with a handler names the step. Keys without one, such as "timeout" beside
    // "until", are passed over here; the handler finds them in the whole step it is given.
    for (auto it = step.begin(); it != step.end() && !handler; ++it) {
      auto h = Handlers().find(it.key());
      if (h != Handlers().end()) {
        handler = &h->second;
        value = it.value();
        kind = it.key();
      }
    }
    if (!handler) {
      c.Malformed("unknown step " + ShortForLog(step));
      return 2;
    }
    // A handler that meets a value it did not expect (a type the JSON library refuses to
    // convert, say) ends the run as malformed, naming the step, instead of ending the process.
    try {
      // The poll is asked before each frame: Running runs one more frame.
      StepPoll poll = (*handler)(value, step, c);
      // Checked before the first poll, so a step its handler refused runs no frame.
      if (c.IsMalformed()) return 2;
      // An empty poll counts as done.
      StepStatus status = poll ? poll() : StepStatus::Done;
      // Failed leaves the loop just as Done does and the next step follows; the poll must have
      // called Fail itself for the failure to count.
      while (status == StepStatus::Running) {
        c.RunFrame();
        status = poll();
      }
    } catch (const std::exception& error) {
      c.Malformed(kind + ": " + ShortForLog(error.what(), 200));
    }
    if (c.IsMalformed()) return 2;
  }
  c.step_ = static_cast<int>(steps.size());
  c.Emit({{"summary",
           {{"steps", steps.size()},
            {"expectations", c.Expectations()},
            {"failures", c.Failures()},
            {"frames", c.FramesRun()},
            {"time", engine.TimeData().time}}}});
  return c.Failures() > 0 ? 1 : 0;
}

}  // namespace engine
