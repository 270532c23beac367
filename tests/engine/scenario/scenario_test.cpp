/*
 * Drives engine::RunScenario with JSON scripts and checks its exit code and its output of one JSON
 * object per line. Play parses a script, runs it on the fixture's engine with 1/60 s frames and
 * splits the output into parsed lines. The codes seen here are 0 when expectations hold, 1 when
 * some fail and 2 when the script is malformed. The ClockProbe on the object "Clock" supplies the
 * fields and methods that scripts address by path, such as Clock/ClockProbe.tickCount.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/scenario/clock_probe.h"
#include "engine/scenario/scenario_runner.h"

namespace {

using engine::Json;

struct Outcome {
  int code;
  std::vector<Json> lines;
};

class ScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Input state is reached through a global accessor, not through the fixture's engine, so a key
    // held by an earlier test would otherwise still be down.
    engine::CurrentInput().Reset();
    engine.AddSystem(std::make_unique<engine::InputSystem>());
    engine.Scene().CreateObject("Clock")->AddComponent<engine::ClockProbe>();
  }
  // Runs on the fixture's one engine, so a second call in the same test continues with the scene
  // and frame count the first one left. A script that is not JSON at all fails in Json::parse,
  // before the runner sees it.
  Outcome Play(const char* text) {
    std::ostringstream out;
    int code = engine::RunScenario(Json::parse(text), engine, out, 1.0 / 60.0);
    Outcome r{code, {}};
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);)
      r.lines.push_back(Json::parse(line));
    return r;
  }
  // Shares its name with the namespace. engine::X still finds the namespace, because lookup before
  // :: ignores variables.
  engine::Engine engine;
};

TEST_F(ScenarioTest, ReportsExpectationsAndSummary) {
  Outcome r = Play(R"({"steps": [
      {"frames": 3},
      {"report": ["Time.frameCount", "Clock/ClockProbe.onceCount"]},
      {"expect": {"Time.frameCount": 3, "Time.time": {"near": 0.05, "tol": 0.001}}}
    ]})");
  EXPECT_EQ(r.code, 0);
  // The frames step prints nothing: one line comes from the report, one from each of the two
  // expected paths, and the last is the summary. Three frames of 1/60 s give the 0.05 s expected
  // of Time.time.
  ASSERT_EQ(r.lines.size(), 4u);
  EXPECT_EQ(r.lines[0]["report"]["Time.frameCount"], 3);
  // Step indexes count from 0, so the report after the frames step is step 1.
  EXPECT_EQ(r.lines[0]["step"], 1);
  EXPECT_TRUE(r.lines[1]["ok"].get<bool>());
  EXPECT_EQ(r.lines[3]["summary"]["failures"], 0);
  EXPECT_EQ(r.lines[3]["summary"]["frames"], 3);
}

TEST_F(ScenarioTest, FailedAndUnresolvedExpectationsExitOneAndNameThePath) {
  Outcome r = Play(R"({"steps": [
      {"expect": {"Clock/ClockProbe.onceCount": 5}},
      {"expect": {"Nowhere/ClockProbe.onceCount": 0}},
      {"until": {"Clock/ClockProbe.onceCount": 1}, "timeout": 1.5}
    ]})");
  EXPECT_EQ(r.code, 1);
  std::string all;
  for (const Json& l : r.lines)
    all += l.dump() + "\n";
  EXPECT_NE(all.find("no object Nowhere"), std::string::npos) << all;
  // The two expects fail, and the second is counted although the first had already failed, so a
  // failure does not stop the run. The until step adds no failure: onceCount reaches 1 within its
  // 1.5 s.
  EXPECT_EQ(r.lines.back()["summary"]["failures"], 2) << all;
}

TEST_F(ScenarioTest, UntilWaitsWhileAPathDoesNotResolveYet) {
  // Hides the probe from the path "Clock" until Renamer gives the name back in frame 10. The
  // awaited onceCount of 0 is the value before the probe has fired, so what the until step waits
  // for is the path.
  engine.Scene().FindByPath("Clock")->SetName("Later");
  struct Renamer : engine::Component {
    RC_COMPONENT(Renamer)
    void Update() override {
      if (engine::Time::FrameCount() == 10) engine::GameObject::Find("Later")->SetName("Clock");
    }
  };
  engine.Scene().CreateObject("R")->AddComponent<Renamer>();
  Outcome r = Play(
      R"({"steps": [{"until": {"Clock/ClockProbe.onceCount": 0}, "timeout": 1}, {"expect": {"Time.frameCount": 10}}]})");
  // Exit 0 shows that until ended in the very frame of the rename, since the next step expects
  // frameCount 10. An unresolved path is thus a reason to wait in until, but a failure in expect.
  EXPECT_EQ(r.code, 0) << r.lines.back().dump();
}

TEST_F(ScenarioTest, MalformedStepsExitTwoWithTheStepIndex) {
  const char* cases[] = {
      R"({"nosteps": []})",
      R"({"steps": [{"frames": 1}, {"dance": true}]})",
      R"({"steps": [{"frames": -2}]})",
      R"({"steps": [{"key": "no such key"}]})",
      R"({"steps": [{"tilt": [1, 2]}]})",
      R"({"steps": [{"call": "Clock/ClockProbe.Once", "args": [1, 2]}]})",
      R"({"scene": "NoSuchScene", "steps": []})",
  };
  for (const char* c : cases) {
    Outcome r = Play(c);
    EXPECT_EQ(r.code, 2) << c;
    ASSERT_FALSE(r.lines.empty()) << c;
    EXPECT_TRUE(r.lines.back().contains("malformed")) << c;
  }
  // Repeats the unknown-step case to check the index: step 0 is valid, so the error must name step
  // 1.
  Outcome r = Play(R"({"steps": [{"frames": 1}, {"dance": true}]})");
  EXPECT_EQ(r.lines.back()["step"], 1);
}

// Values of the wrong type or out of all reason are malformed (exit 2, naming the step and the
// field) before the step does anything, never an abort and never a run that does not end.
TEST_F(ScenarioTest, BadStepValuesAreMalformedAndNameTheStep) {
  const struct {
    const char* steps;
    const char* says;
  } cases[] = {
      {R"([{"expect": {"Time.time": {"near": "x"}}}])",
       "expect: Time.time: \"near\" takes a number"},
      {R"([{"until": {"Time.time": {"min": [1]}}}])", "until: Time.time: \"min\" takes a number"},
      {R"([{"expect": {"Time.time": {"tol": 1}}}])", "\"tol\" goes with \"near\""},
      {R"([{"key": "w", "down": "yes"}])", "key: down takes true or false"},
      {R"([{"touch": {"id": 0, "at": ["a", 2]}}])", "touch: at takes [X, Y]"},
      {R"([{"touch": {"id": "one", "at": [1, 2]}}])", "touch: id takes a whole number"},
      {R"([{"touch": {"id": 0, "phase": 3, "at": [1, 2]}}])", "touch: phase takes text"},
      {R"([{"touch": {"id": 0}}])", "touch: \"at\" is missing"},
      {R"([{"until": {"Time.time": 1}, "timeout": "soon"}])", "until: timeout takes a number"},
      {R"([{"until": {"Time.time": 1}, "timeout": 1e30}])",
       "until: timeout takes a number from 0 to 3600"},
      {R"([{"wait": 1e30}])", "wait: game seconds takes a number from 0 to 3600"},
      {R"([{"frames": 99999999999999999999}])", "frames: frames takes a whole number"},
      {R"([{"axis": {"Roll": 1, "Pitch": "up"}}])", "axis: axis Pitch takes a number"},
      {R"([{"tilt": [0, 1e300, 0]}])", "tilt: tilt (in g) takes [X, Y, Z]"},
      {R"([{"call": "Clock/ClockProbe.Once", "args": [4294967296]}])",
       "call: an argument takes a whole number"},
      {R"([{"call": "Clock/ClockProbe.Once", "args": [[1, "b", 3]]}])",
       "call: an argument takes [X, Y, Z]"},
      {R"([{"load": 4294967296}])", "cannot load scene 4294967296"},
  };
  for (const auto& c : cases) {
    // Skips the case's own "[" and puts a valid step in front, so the bad step has index 1. For
    // example, [{"wait": 1e30}] becomes {"steps": [{"frames": 1}, {"wait": 1e30}]}.
    const std::string text = std::string(R"({"steps": [{"frames": 1}, )") + (c.steps + 1) + "}";
    SCOPED_TRACE(text);
    engine::CurrentInput().Reset();
    Outcome r = Play(text.c_str());
    EXPECT_EQ(r.code, 2);
    ASSERT_FALSE(r.lines.empty());
    EXPECT_EQ(r.lines.back()["step"], 1);
    ASSERT_TRUE(r.lines.back().contains("malformed")) << r.lines.back().dump();
    EXPECT_NE(r.lines.back()["malformed"].get<std::string>().find(c.says), std::string::npos)
        << r.lines.back().dump();
  }
  // A malformed axis step sets none of its axes.
  EXPECT_EQ(engine::CurrentInput().GetAxisRaw("Roll"), 0.0f);
}

// A step registered from outside the runner gets the same guarantee: a value its handler did not
// expect ends the run as malformed, naming the step, not the process.
TEST_F(ScenarioTest, AnExceptionInARegisteredStepIsMalformed) {
  engine::RegisterScenarioStep("careless",
                               [](const Json& v, const Json&, engine::ScenarioContext&) {
                                 (void)v.get<int>();  // throws on text
                                 return engine::StepPoll{};
                               });
  Outcome r = Play(R"({"steps": [{"careless": "text"}]})");
  EXPECT_EQ(r.code, 2);
  ASSERT_TRUE(r.lines.back().contains("malformed"));
  // rfind with position 0 looks at the start alone, so this tests that the message begins with the
  // step's name.
  EXPECT_EQ(r.lines.back()["malformed"].get<std::string>().rfind("careless: ", 0), 0u);
}

TEST_F(ScenarioTest, BadPrefsValuesAreMalformed) {
  // 4294967296 is 2^32, one more than 32 bits can hold, and 1e300 is too large for a float. The
  // steps are empty, so the error must come from the prefs themselves.
  for (const char* text : {R"({"prefs": {"Control": 4294967296}, "steps": []})",
                           R"({"prefs": {"volume": 1e300}, "steps": []})",
                           R"({"prefs": {"list": [1]}, "steps": []})"}) {
    Outcome r = Play(text);
    EXPECT_EQ(r.code, 2) << text;
    EXPECT_TRUE(r.lines.back().contains("malformed")) << text;
  }
}

TEST_F(ScenarioTest, KeysPressesSetAndCall) {
  Outcome r = Play(R"({"steps": [
      {"key": "w", "down": true}, {"frames": 1},
      {"set": {"Clock/ClockProbe.tickCount": 7}},
      {"call": "Clock/ClockProbe.Tick"},
      {"expect": {"Clock/ClockProbe.tickCount": 8}},
      {"press": "space"}
    ]})");
  // The set writes 7 and the called Tick adds one; no frame runs between them and the expect, so
  // the probe's own counting cannot disturb the 8.
  EXPECT_EQ(r.code, 0) << r.lines.back().dump();
  // A key set down has no end of its own: W is still held after the script is over, unlike the
  // pressed Space below.
  EXPECT_TRUE(engine::Input::GetKey(engine::KeyCode::W));
  engine.Frame(1.0 / 60);
  EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::Space)) << "a press lasts one frame";
}

}  // namespace
