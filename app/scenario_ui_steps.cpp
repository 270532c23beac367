// The scenario steps that act on widgets: a click and a drag go through the input layer as a
// finger would, so the UI's own hit testing decides who receives them.
#include <cmath>
#include <memory>

#include "engine/core/core.h"
#include "engine/scenario/scenario_runner.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_simulate.h"
#include "engine/ui/ui_system.h"

namespace app {
namespace {

using engine::Json;
using engine::StepStatus;

// The screen centre of a widget named by its object path; false (malformed) when absent.
bool CentreOf(const Json& path, engine::ScenarioContext& c, engine::Vector2& centre) {
  if (!path.is_string()) {
    c.Malformed("a widget is named by its object path");
    return false;
  }
  engine::GameObject* go = c.engine().Scene().FindByPath(path.get<std::string>());
  if (!go) {
    c.Fail("no object " + path.get<std::string>());
    return false;
  }
  auto* rect = go->GetComponent<engine::ui::RectTransform>();
  if (!rect) {
    c.Fail(path.get<std::string>() + " is not a widget (no RectTransform)");
    return false;
  }
  engine::ui::UiSystem::Ensure(c.engine()).LayoutNow();
  centre = engine::ui::ScreenCenterOf(*rect);
  return true;
}

engine::StepPoll ClickStep(const Json& v, const Json&, engine::ScenarioContext& c) {
  engine::Vector2 at;
  if (!CentreOf(v, c, at)) return [] { return StepStatus::Done; };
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
  auto done = [] { return StepStatus::Done; };
  if (!v.is_object() || !v.contains("on") || !v.contains("by") || !v["by"].is_array() ||
      v["by"].size() != 2) {
    c.Malformed("drag takes {\"on\": PATH, \"by\": [DX, DY], \"seconds\": S}");
    return done;
  }
  engine::Vector2 from;
  if (!CentreOf(v["on"], c, from)) return done;
  engine::Vector2 by{v["by"][0].get<float>(), v["by"][1].get<float>()};
  double seconds = v.value("seconds", 0.25);
  int moves = std::max(2, static_cast<int>(std::lround(seconds / c.FrameTime())));
  engine::ui::SimulatePointerDown(from);
  auto frame = std::make_shared<int>(0);
  // Moves over the given time; the finger stays down at the end for as long as "hold" says
  // (seconds), so a stick can be held deflected.
  int hold = static_cast<int>(std::lround(v.value("hold", 0.0) / c.FrameTime()));
  return [=] {
    int f = (*frame)++;
    if (f == 0) return StepStatus::Running;
    if (f <= moves) {
      engine::ui::SimulatePointerMove(from +
                                      by * (static_cast<float>(f) / static_cast<float>(moves)));
      return StepStatus::Running;
    }
    if (f <= moves + hold) return StepStatus::Running;
    if (f == moves + hold + 1) {
      engine::ui::SimulatePointerUp(from + by);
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
