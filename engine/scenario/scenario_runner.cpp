#include "engine/scenario/scenario_runner.h"

#include <cmath>
#include <map>
#include <ostream>

#include "engine/core/field_path.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input_state.h"
#include "engine/input/key_code.h"
#include "engine/prefs/prefs.h"

namespace engine {
namespace {

std::map<std::string, StepHandler>& Handlers() {
  static std::map<std::string, StepHandler> handlers;
  return handlers;
}

StepPoll Done() {
  return [] { return StepStatus::Done; };
}

// A limit on waits so a scenario that never meets its condition ends (as a failure).
constexpr double kDefaultTimeout = 120.0;

StepPoll FramesStep(const Json& v, const Json&, ScenarioContext& c) {
  if (!v.is_number_integer() || v.get<long long>() < 0) {
    c.Malformed("frames takes a whole number of frames");
    return Done();
  }
  auto left = std::make_shared<long long>(v.get<long long>());
  return [left] { return (*left)-- > 0 ? StepStatus::Running : StepStatus::Done; };
}

StepPoll WaitStep(const Json& v, const Json&, ScenarioContext& c) {
  if (!v.is_number() || v.get<double>() < 0) {
    c.Malformed("wait takes game seconds");
    return Done();
  }
  double until = c.engine().TimeData().time + v.get<double>();
  double realLimit =
      c.engine().TimeData().realtime + std::max(kDefaultTimeout, v.get<double>() * 10);
  Engine* e = &c.engine();
  ScenarioContext* ctx = &c;
  return [=] {
    if (e->TimeData().time + 1e-9 >= until) return StepStatus::Done;
    if (e->TimeData().realtime > realLimit) {
      ctx->Fail("wait never ended: game time is held (time scale 0?)");
      return StepStatus::Failed;
    }
    return StepStatus::Running;
  };
}

std::optional<KeyCode> KeyOf(const Json& v, ScenarioContext& c) {
  if (!v.is_string()) {
    c.Malformed("a key is named by text");
    return std::nullopt;
  }
  auto code = KeyCodeFromName(v.get<std::string>());
  if (!code) c.Malformed("unknown key " + v.get<std::string>());
  return code;
}

StepPoll KeyStep(const Json& v, const Json& step, ScenarioContext& c) {
  auto code = KeyOf(v, c);
  if (!code) return Done();
  bool down = step.value("down", true);
  CurrentInput().SetKey(*code, down);
  return Done();
}

StepPoll PressStep(const Json& v, const Json&, ScenarioContext& c) {
  auto code = KeyOf(v, c);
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

StepPoll TiltStep(const Json& v, const Json&, ScenarioContext& c) {
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
      !v[2].is_number()) {
    c.Malformed("tilt takes [x, y, z] in g");
    return Done();
  }
  CurrentInput().SetAcceleration({v[0].get<float>(), v[1].get<float>(), v[2].get<float>()});
  return Done();
}

StepPoll AxisStep(const Json& v, const Json&, ScenarioContext& c) {
  if (!v.is_object()) {
    c.Malformed("axis takes {NAME: VALUE}");
    return Done();
  }
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (!it.value().is_number()) {
      c.Malformed("axis " + it.key() + " takes a number");
      return Done();
    }
    CurrentInput().SetAxisValue(it.key(), it.value().get<float>());
  }
  return Done();
}

StepPoll TouchStep(const Json& v, const Json&, ScenarioContext& c) {
  // {"touch": {"id": 0, "phase": "began"|"moved"|"ended", "at": [x, y]}}
  if (!v.is_object() || !v.contains("at") || !v["at"].is_array() || v["at"].size() != 2) {
    c.Malformed("touch takes {\"id\": N, \"phase\": ..., \"at\": [x, y]}");
    return Done();
  }
  int id = v.value("id", 0);
  Vector2 at{v["at"][0].get<float>(), v["at"][1].get<float>()};
  std::string phase = v.value("phase", "began");
  if (phase == "began")
    CurrentInput().TouchBegin(id, at);
  else if (phase == "moved")
    CurrentInput().TouchMove(id, at);
  else if (phase == "ended")
    CurrentInput().TouchEnd(id, at);
  else
    c.Malformed("unknown touch phase " + phase);
  return Done();
}

StepPoll SetStep(const Json& v, const Json&, ScenarioContext& c) {
  if (!v.is_object()) {
    c.Malformed("set takes {PATH: VALUE}");
    return Done();
  }
  for (auto it = v.begin(); it != v.end(); ++it) {
    std::string error;
    if (!WriteFieldPath(it.key(), it.value(), &error)) c.Fail("set " + it.key() + ": " + error);
  }
  return Done();
}

MessageArg ArgOf(const Json& j) {
  if (j.is_boolean()) return j.get<bool>();
  if (j.is_number_integer()) return j.get<int>();
  if (j.is_number()) return j.get<float>();
  if (j.is_string()) return j.get<std::string>();
  if (j.is_array() && j.size() == 3)
    return Vector3{j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
  return std::monostate{};
}

StepPoll CallStep(const Json& v, const Json& step, ScenarioContext& c) {
  if (!v.is_string()) {
    c.Malformed("call takes OBJECT_PATH/Component.operation");
    return Done();
  }
  MessageArg arg;
  if (auto a = step.find("args"); a != step.end()) {
    if (!a->is_array() || a->size() > 1) {
      c.Malformed("args takes a list of at most one value");
      return Done();
    }
    if (!a->empty()) arg = ArgOf((*a)[0]);
  }
  std::string error;
  if (!CallFieldPath(v.get<std::string>(), arg, &error))
    c.Fail("call " + v.get<std::string>() + ": " + error);
  return Done();
}

StepPoll ReportStep(const Json& v, const Json&, ScenarioContext& c) {
  if (!v.is_array()) {
    c.Malformed("report takes a list of paths");
    return Done();
  }
  Json values = Json::object();
  for (const Json& p : v) {
    if (!p.is_string()) continue;
    std::string error;
    auto value = ReadFieldPath(p.get<std::string>(), &error);
    values[p.get<std::string>()] = value ? *value : Json(nullptr);
  }
  c.Emit({{"step", c.StepIndex()}, {"report", values}});
  return Done();
}

StepPoll ExpectStep(const Json& v, const Json&, ScenarioContext& c) {
  if (!v.is_object()) {
    c.Malformed("expect takes {PATH: EXPECTED}");
    return Done();
  }
  for (auto it = v.begin(); it != v.end(); ++it) {
    c.CountExpectation();
    std::string error;
    auto value = ReadFieldPath(it.key(), &error);
    bool ok = value && ValueMatches(*value, it.value());
    Json line = {{"step", c.StepIndex()}, {"expect", it.key()}, {"want", it.value()}, {"ok", ok}};
    line["value"] = value ? *value : Json(nullptr);
    if (!value) line["error"] = error;
    c.Emit(line);
    if (!ok)
      c.Fail("expectation on " + it.key() + (value ? " read " + value->dump() : ": " + error));
  }
  return Done();
}

StepPoll UntilStep(const Json& v, const Json& step, ScenarioContext& c) {
  if (!v.is_object() || v.empty()) {
    c.Malformed("until takes {PATH: EXPECTED}");
    return Done();
  }
  double timeout = step.value("timeout", kDefaultTimeout);
  double limit = c.engine().TimeData().time + timeout;
  double realLimit = c.engine().TimeData().realtime + std::max(timeout, kDefaultTimeout);
  Json conditions = v;
  ScenarioContext* ctx = &c;
  Engine* e = &c.engine();
  auto check = [conditions] {
    for (auto it = conditions.begin(); it != conditions.end(); ++it) {
      auto value = ReadFieldPath(it.key(), nullptr);
      if (!value || !ValueMatches(*value, it.value())) return false;
    }
    return true;
  };
  return [=] {
    if (check()) return StepStatus::Done;
    if (e->TimeData().time > limit || e->TimeData().realtime > realLimit) {
      std::string what = "until timed out after " + std::to_string(timeout) + " s:";
      for (auto it = conditions.begin(); it != conditions.end(); ++it) {
        std::string error;
        auto value = ReadFieldPath(it.key(), &error);
        what += " " + it.key() + (value ? "=" + value->dump() : " (" + error + ")");
      }
      ctx->Fail(what);
      return StepStatus::Failed;
    }
    return StepStatus::Running;
  };
}

StepPoll LoadSceneStep(const Json& v, const Json&, ScenarioContext& c) {
  SceneManager& scenes = c.engine().Scenes();
  bool ok = false;
  if (v.is_string())
    ok = scenes.LoadSceneNow(v.get<std::string>());
  else if (v.is_number_integer()) {
    int index = v.get<int>();
    ok = index >= 0 && index < static_cast<int>(scenes.BuildList().size()) &&
         scenes.LoadSceneNow(scenes.BuildList()[static_cast<std::size_t>(index)]);
  }
  if (!ok) c.Malformed("cannot load scene " + v.dump());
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

void ApplyPrefs(const Json& prefs, ScenarioContext& c) {
  if (!prefs.is_object()) {
    c.Malformed("prefs takes {KEY: VALUE}");
    return;
  }
  for (auto it = prefs.begin(); it != prefs.end(); ++it) {
    const Json& v = it.value();
    if (v.is_number_integer() || v.is_boolean())
      Prefs::SetInt(it.key(), v.is_boolean() ? v.get<bool>() : v.get<int>());
    else if (v.is_number())
      Prefs::SetFloat(it.key(), v.get<float>());
    else if (v.is_string())
      Prefs::SetString(it.key(), v.get<std::string>());
    else
      c.Malformed("pref " + it.key() + " takes a number or text");
  }
}

}  // namespace

bool RegisterScenarioStep(std::string key, StepHandler handler) {
  Handlers()[std::move(key)] = std::move(handler);
  return true;
}

void ScenarioContext::Emit(const Json& line) {
  out_ << line.dump() << '\n' << std::flush;
}

void ScenarioContext::Fail(const std::string& what) {
  ++failures_;
  Emit({{"step", step_}, {"failure", what}});
}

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

bool ValueMatches(const Json& value, const Json& expected) {
  if (expected.is_object() &&
      (expected.contains("near") || expected.contains("min") || expected.contains("max"))) {
    if (!value.is_number()) return false;
    double v = value.get<double>();
    if (expected.contains("near")) {
      double tol = expected.value("tol", 1e-4);
      return std::fabs(v - expected["near"].get<double>()) <= tol;
    }
    if (expected.contains("min") && v < expected["min"].get<double>()) return false;
    if (expected.contains("max") && v > expected["max"].get<double>()) return false;
    return true;
  }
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
  if (auto p = scenario.find("prefs"); p != scenario.end()) ApplyPrefs(*p, c);
  if (auto s = scenario.find("scene"); s != scenario.end() && !c.IsMalformed())
    LoadSceneStep(*s, scenario, c);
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
    for (auto it = step.begin(); it != step.end() && !handler; ++it) {
      auto h = Handlers().find(it.key());
      if (h != Handlers().end()) {
        handler = &h->second;
        value = it.value();
      }
    }
    if (!handler) {
      c.Malformed("unknown step " + step.dump());
      return 2;
    }
    // The poll is asked before each frame: Running runs one more frame.
    StepPoll poll = (*handler)(value, step, c);
    if (c.IsMalformed()) return 2;
    StepStatus status = poll ? poll() : StepStatus::Done;
    while (status == StepStatus::Running) {
      c.RunFrame();
      status = poll();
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
