// The scenario step {"fly": {"to": PATH or [X, Y, Z], "altitude": A, "speed": S, "hover": SECONDS,
// "land": true}, "timeout": SECONDS}: the test pilot flies the helicopter being flown there
// through the keyboard's axes. Done with a line {"step": I, "fly": {"result": ..., "at": ...}};
// a flight that gives up fails the step and says where and why.
#include <memory>

#include "engine/scenario/scenario_runner.h"
#include "engine/scenario/step_args.h"
#include "game/flight/test_pilot.h"

namespace game {
namespace {

using engine::Json;

Json Where(const engine::Vector3& p) {
  auto round = [](double v) { return std::round(v * 10) / 10; };
  return Json::array({round(p.x), round(p.y), round(p.z)});
}

// Far beyond the map, and altitudes and speeds no helicopter reaches: larger figures are mistakes.
constexpr double kMaxDistance = 1e6;
constexpr double kMaxAltitude = 10000;
constexpr double kMaxSpeed = 1000;

// Reads the step; false (reported malformed, with the reason) when it cannot be flown as written.
bool ReadFlight(const Json& v, const Json& step, TestFlight& flight, engine::StepArgs& args) {
  if (!args.Object(v,
                   "{\"to\": PATH or [x, y, z], \"altitude\": A, \"speed\": S, \"hover\": S, "
                   "\"land\": true}"))
    return false;
  const Json* to = args.Required(v, "to");
  if (!to) return false;
  if (to->is_string() && !to->get<std::string>().empty()) {
    flight.targetPath = to->get<std::string>();
  } else if (auto point = args.Triple(*to, "\"to\" (an object path or a point)", kMaxDistance)) {
    flight.targetPoint = *point;
  } else {
    return false;
  }
  // Each optional number: absent keeps the flight's default.
  auto number = [&](const Json& from, const char* key, double min, double max,
                    std::optional<float>& out) {
    if (!from.contains(key)) return true;
    auto read = args.Number(from[key], key, min, max);
    if (read) out = static_cast<float>(*read);
    return read.has_value();
  };
  std::optional<float> speed, timeout;
  if (!number(v, "altitude", -1000, kMaxAltitude, flight.altitude) ||
      !number(v, "speed", 0, kMaxSpeed, speed) ||
      !number(v, "hover", 0, engine::kMaxStepSeconds, flight.hover) ||
      !number(step, "timeout", 0, engine::kMaxStepSeconds, timeout))
    return false;
  if (speed) {
    if (*speed <= 0) {
      args.Malformed("\"speed\" must be above 0");
      return false;
    }
    flight.speed = *speed;
  }
  if (timeout) flight.timeout = *timeout;
  auto land = args.BoolOr(v, "land", flight.land);
  if (!land) return false;
  flight.land = *land;
  return true;
}

engine::StepPoll FlyStep(const Json& v, const Json& step, engine::ScenarioContext& c) {
  TestFlight flight;
  engine::StepArgs args(c, "fly");
  if (!ReadFlight(v, step, flight, args)) return engine::StepDone();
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
    ctx->Fail("fly gave up at " + at.dump() + " after " + Json(seconds).dump() +
              " s: " + pilot->Outcome());
    return engine::StepStatus::Failed;
  };
}

const bool kFlyStepRegistered [[maybe_unused]] = engine::RegisterScenarioStep("fly", FlyStep);

}  // namespace
}  // namespace game
