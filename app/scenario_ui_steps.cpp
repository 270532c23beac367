// The scenario steps that act on widgets: a click and a drag go through the input layer as a
// finger would, so the UI's own hit testing decides who receives them.
#include <cmath>
#include <memory>

#include "engine/core/core.h"
#include "engine/core/json_read.h"
#include "engine/scenario/scenario_runner.h"
#include "engine/scenario/step_args.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_simulate.h"
#include "engine/ui/ui_system.h"

namespace app {
namespace {

using engine::Json;
using engine::StepStatus;

// The screen centre of a widget named by its object path; false (malformed) when absent.
bool CentreOf(const Json& path, engine::StepArgs& args, engine::Vector2& centre) {
  engine::ScenarioContext& c = args.Context();
  const auto name = args.Text(path, "a widget (its object path)");
  if (!name) return false;
  engine::GameObject* go = c.engine().Scene().FindByPath(*name);
  if (!go) {
    c.Fail("no object " + engine::ShortForLog(*name));
    return false;
  }
  auto* rect = go->GetComponent<engine::ui::RectTransform>();
  if (!rect) {
    c.Fail(engine::ShortForLog(*name) + " is not a widget (no RectTransform)");
    return false;
  }
  engine::ui::UiSystem::Ensure(c.engine()).LayoutNow();
  centre = engine::ui::ScreenCenterOf(*rect);
  return true;
}

engine::StepPoll ClickStep(const Json& v, const Json&, engine::ScenarioContext& c) {
  engine::StepArgs args(c, "click");
  engine::Vector2 at;
  if (!CentreOf(v, args, at)) return engine::StepDone();
  engine::ui::SimulatePointerDown(at);
  // Down for one frame, up the next: the same events a quick tap makes.
  auto stage = std::make_shared<int>(0);
  return [stage, at] {
    switch ((*stage)++) {
      case 0:
        return StepStatus::Running;
      case 1:
        engine::ui::SimulatePointerUp(at);
        return StepStatus::Running;
      default:
        return StepStatus::Done;
    }
  };
}

engine::StepPoll DragStep(const Json& v, const Json&, engine::ScenarioContext& c) {
  engine::StepArgs args(c, "drag");
  if (!args.Object(v, "{\"on\": PATH, \"by\": [DX, DY], \"seconds\": S}"))
    return engine::StepDone();
  const Json* on = args.Required(v, "on");
  const Json* byValue = on ? args.Required(v, "by") : nullptr;
  if (!byValue) return engine::StepDone();
  const auto by = args.Pair(*byValue, "by", engine::kMaxStepPixels);
  const auto seconds =
      by ? args.NumberOr(v, "seconds", 0.25, 0, engine::kMaxStepSeconds) : std::nullopt;
  const auto holdSeconds =
      seconds ? args.NumberOr(v, "hold", 0.0, 0, engine::kMaxStepSeconds) : std::nullopt;
  if (!holdSeconds) return engine::StepDone();
  engine::Vector2 from;
  if (!CentreOf(*on, args, from)) return engine::StepDone();
  int moves = std::max(2, static_cast<int>(std::lround(*seconds / c.FrameTime())));
  engine::ui::SimulatePointerDown(from);
  auto frame = std::make_shared<int>(0);
  // Moves over the given time; the finger stays down at the end for as long as "hold" says
  // (seconds), so a stick can be held deflected.
  int hold = static_cast<int>(std::lround(*holdSeconds / c.FrameTime()));
  return [=] {
    int f = (*frame)++;
    if (f == 0) return StepStatus::Running;
    if (f <= moves) {
      engine::ui::SimulatePointerMove(from +
                                      *by * (static_cast<float>(f) / static_cast<float>(moves)));
      return StepStatus::Running;
    }
    if (f <= moves + hold) return StepStatus::Running;
    if (f == moves + hold + 1) {
      engine::ui::SimulatePointerUp(from + *by);
      return StepStatus::Running;
    }
    return StepStatus::Done;
  };
}

const bool kRegistered = [] {
  engine::RegisterScenarioStep("click", ClickStep);
  engine::RegisterScenarioStep("drag", DragStep);
  return true;
}();

}  // namespace
}  // namespace app
