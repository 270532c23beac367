// Scenario steps that look at the rendered picture: {"screenshot": PATH} writes the frame as
// PNG, and {"expectScreen": {...}} checks that the picture is a real scene: a sky at the top,
// something else below, and more than a handful of colours. Without a GPU they fail.
#include <cstdint>
#include <set>

#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "engine/scenario/scenario_runner.h"
#include "engine/scenario/step_args.h"

namespace app {
namespace {

using engine::Json;

struct Band {
  double r = 0, g = 0, b = 0;
};

// Mean colour of the rows between two heights (fractions from the top).
Band MeanOf(const engine::render::Image& image, double fromRow, double toRow) {
  Band m;
  int y0 = static_cast<int>(fromRow * image.height), y1 = static_cast<int>(toRow * image.height);
  long long n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < image.width; x += 4) {
      const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
      m.r += p[0], m.g += p[1], m.b += p[2];
      ++n;
    }
  if (n) m.r /= n, m.g /= n, m.b /= n;
  return m;
}

engine::StepPoll ScreenshotStep(const Json& v, const Json&, engine::ScenarioContext& c) {
  const auto path = engine::StepArgs(c, "screenshot").Text(v, "a PNG path");
  if (path && !engine::RenderSystem::Current().Shot(*path))
    c.Fail("screenshot: nothing could be rendered");
  return [] { return engine::StepStatus::Done; };
}

engine::StepPoll ExpectScreenStep(const Json& v, const Json&, engine::ScenarioContext& c) {
  auto done = [] { return engine::StepStatus::Done; };
  const auto minColours =
      engine::StepArgs(c, "expectScreen").IntegerOr(v, "minColours", 32, 0, 1 << 24);
  if (!minColours) return done;
  engine::render::Image image = engine::RenderSystem::Current().Capture();
  c.CountExpectation();
  if (image.Empty()) {
    c.Fail("expectScreen: nothing was rendered (no GPU?)");
    return done;
  }
  std::set<std::uint32_t> colours;
  for (int y = 0; y < image.height; y += 3)
    for (int x = 0; x < image.width; x += 3)
      colours.insert(image.PixelRgba(x, y) >> 8);
  Band top = MeanOf(image, 0.0, 0.15), bottom = MeanOf(image, 0.85, 1.0);
  bool skyAtTop = top.b > top.r && top.b > 90;
  double diff =
      std::abs(top.r - bottom.r) + std::abs(top.g - bottom.g) + std::abs(top.b - bottom.b);
  bool groundBelow = diff > 40;
  bool ok = skyAtTop && groundBelow && static_cast<long long>(colours.size()) >= *minColours;
  c.Emit({{"step", c.StepIndex()},
          {"expect", "screen"},
          {"ok", ok},
          {"value",
           {{"top", {top.r, top.g, top.b}},
            {"bottom", {bottom.r, bottom.g, bottom.b}},
            {"colours", colours.size()},
            {"size", {image.width, image.height}}}}});
  if (!ok) c.Fail("expectScreen: the picture does not show a sky above the ground");
  return done;
}

const bool kRegistered = [] {
  engine::RegisterScenarioStep("screenshot", ScreenshotStep);
  engine::RegisterScenarioStep("expectScreen", ExpectScreenStep);
  return true;
}();

}  // namespace
}  // namespace app
