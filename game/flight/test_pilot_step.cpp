// The scenario step {"fly": {"to": PATH or [X, Y, Z], "altitude": A, "speed": S, "hover": SECONDS,
// "land": true}, "timeout": SECONDS}: the test pilot flies the helicopter being flown there
// through the keyboard's axes. Done with a line {"step": I, "fly": {"result": ..., "at": ...}};
// a flight that gives up fails the step and says where and why.
#include <memory>

#include "engine/scenario/scenario_runner.h"
#include "game/flight/test_pilot.h"

namespace game {
namespace {

using engine::Json;

Json Where(const engine::Vector3& p) {
  auto round = [](float v) { return std::round(v * 10) / 10; };
  return Json::array({round(p.x), round(p.y), round(p.z)});
}

// Reads the step; false (malformed, with the reason) when it cannot be flown as written.
bool ReadFlight(const Json& v, const Json& step, TestFlight& flight, std::string& error) {
  if (!v.is_object() || !v.contains("to")) {
    error =
        "fly takes {\"to\": PATH or [x, y, z], \"altitude\": A, \"speed\": S, \"hover\": S, "
        "\"land\": true}";
    return false;
  }
  const Json& to = v["to"];
  if (to.is_string() && !to.get<std::string>().empty()) {
    flight.targetPath = to.get<std::string>();
  } else if (to.is_array() && to.size() == 3 && to[0].is_number() && to[1].is_number() &&
             to[2].is_number()) {
    flight.targetPoint =
        engine::Vector3{to[0].get<float>(), to[1].get<float>(), to[2].get<float>()};
  } else {
    error = "fly: \"to\" takes an object path or [x, y, z]";
    return false;
  }
  auto number = [&](const Json& from, const char* key, float min, std::optional<float>& out) {
    if (!from.contains(key)) return true;
    if (!from[key].is_number() || from[key].get<double>() < min) {
      error = std::string("fly: \"") + key + "\" takes a number of at least " +
              std::to_string(static_cast<int>(min));
      return false;
    }
    out = from[key].get<float>();
    return true;
  };
  std::optional<float> speed, timeout;
  if (!number(v, "altitude", -1000, flight.altitude) || !number(v, "speed", 0, speed) ||
      !number(v, "hover", 0, flight.hover) || !number(step, "timeout", 0, timeout))
    return false;
  if (speed) {
    if (*speed <= 0) {
      error = "fly: \"speed\" must be above 0";
      return false;
    }
    flight.speed = *speed;
  }
  if (timeout) flight.timeout = *timeout;
  if (v.contains("land")) {
    if (!v["land"].is_boolean()) {
      error = "fly: \"land\" takes true or false";
      return false;
    }
    flight.land = v["land"].get<bool>();
  }
  return true;
}

engine::StepPoll FlyStep(const Json& v, const Json& step, engine::ScenarioContext& c) {
  TestFlight flight;
  std::string error;
  if (!ReadFlight(v, step, flight, error)) {
    c.Malformed(error);
    return [] { return engine::StepStatus::Done; };
  }
  auto pilot = std::make_shared<TestPilot>(std::move(flight));
  engine::ScenarioContext* ctx = &c;
  engine::Engine* e = &c.engine();
  auto lastTime = std::make_shared<double>(e->TimeData().time);
  auto stalledSince = std::make_shared<double>(e->TimeData().realtime);
  return [=] {
    const double now = e->TimeData().time;
    const float dt = static_cast<float>(now - *lastTime);
    *lastTime = now;
    // A paused game never flies: give up after a while of real time instead of hanging.
    if (dt > 0) *stalledSince = e->TimeData().realtime;
    PilotStatus status = PilotStatus::Flying;
    if (dt > 0) status = pilot->Fly(dt);
    if (status == PilotStatus::Flying && e->TimeData().realtime - *stalledSince > 10) {
      pilot->Release();
      ctx->Emit(
          {{"step", ctx->StepIndex()},
           {"fly", {{"gaveUp", "timeout: the game is paused"}, {"at", Where(pilot->Position())}}}});
      ctx->Fail("fly gave up: timeout: the game is paused");
      return engine::StepStatus::Failed;
    }
    if (status == PilotStatus::Flying) return engine::StepStatus::Running;
    const Json at = Where(pilot->Position());
    const double seconds = std::round(pilot->FlightTime() * 100) / 100;
    if (status == PilotStatus::Done) {
      ctx->Emit({{"step", ctx->StepIndex()},
                 {"fly", {{"result", pilot->Outcome()}, {"at", at}, {"time", seconds}}}});
      return engine::StepStatus::Done;
    }
    ctx->Emit({{"step", ctx->StepIndex()},
               {"fly", {{"gaveUp", pilot->Outcome()}, {"at", at}, {"time", seconds}}}});
    ctx->Fail("fly gave up at " + at.dump() + " after " + std::to_string(seconds) +
              " s: " + pilot->Outcome());
    return engine::StepStatus::Failed;
  };
}

const bool kFlyStepRegistered [[maybe_unused]] = engine::RegisterScenarioStep("fly", FlyStep);

}  // namespace
}  // namespace game
