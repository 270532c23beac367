// The UI pass with 300 widgets: a HUD-like canvas of sliced buttons with labels in layout rows,
// sliders, radial gauges and text read-outs. Measures the layout walk alone, layout plus the
// draw list build (the quads handed to the renderer), the topmost-widget look-up, a headless
// engine frame with the UI system, and the overlay drawn offscreen through the render system.
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/core.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"
#include "engine/resources/resources.h"
#include "engine/ui/ui.h"

namespace {

using namespace engine;
using namespace engine::ui;

// The baked pictures and fonts beside this program's build folder, unless told otherwise.
void FindAssets() {
  if (std::getenv("ROTORCITY_ASSETS")) return;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) Resources::SetAssetsPath(exe.parent_path().parent_path() / "assets");
}

GameObject* Rect(Engine& e, const std::string& name, GameObject* parent, Vector2 aMin, Vector2 aMax,
                 Vector2 pos, Vector2 size) {
  GameObject* go = e.Scene().CreateObject(name, parent ? &parent->transform() : nullptr);
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = aMin;
  rt->anchorMax = aMax;
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return go;
}

Image* Picture(GameObject* go, const char* sprite, ImageType type = ImageType::Simple) {
  Image* image = go->AddComponent<Image>();
  image->sprite = sprite;
  image->type = type;
  return image;
}

Text* Label(GameObject* go, const std::string& text, float size) {
  Text* t = go->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->alignment = TextAnchor::MiddleCenter;
  return t;
}

struct Hud {
  Engine engine;
  UiSystem* ui = nullptr;
  RenderSystem* render = nullptr;
  int widgets = 0;

  explicit Hud(bool offscreen = false) {
    FindAssets();
    engine.AddSystem(std::make_unique<InputSystem>());
    ui = &UiSystem::Ensure(engine);
    if (offscreen) {
      RenderSystemOptions options;
      options.output = RenderOutput::Offscreen;
      options.size = {1280, 720};
      render = engine.AddSystem(std::make_unique<RenderSystem>(options));
    }
    GameObject* canvas = Rect(engine, "Hud", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0});
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280, 720};
    scaler->matchWidthOrHeight = 0.5f;
    canvas->AddComponent<Canvas>();

    // Three rows of ten buttons with labels: 60 widgets.
    for (int row = 0; row < 3; ++row) {
      GameObject* bar = Rect(engine, "Row" + std::to_string(row), canvas, {0, 0}, {1, 0},
                             {0, 40.0f + 70 * row}, {-40, 60});
      auto* h = bar->AddComponent<HorizontalLayoutGroup>();
      h->spacing = 8;
      for (int i = 0; i < 10; ++i) {
        GameObject* b =
            Rect(engine, "Button" + std::to_string(i), bar, {0, 0}, {0, 0}, {0, 0}, {100, 60});
        Picture(b, "ui/button", ImageType::Sliced)->color = {0.2f, 0.2f, 0.25f, 0.85f};
        b->AddComponent<Button>();
        Label(Rect(engine, "Label", b, {0, 0}, {1, 1}, {0, 0}, {0, 0}), "BTN " + std::to_string(i),
              20)
            ->raycastTarget = false;
        widgets += 2;
      }
    }
    // Thirty sliders of background, fill and handle: 90 widgets.
    for (int i = 0; i < 30; ++i) {
      GameObject* s = Rect(engine, "Slider" + std::to_string(i), canvas, {0, 1}, {0, 1},
                           {150.0f + 300 * (i % 4), -40.0f - 30 * (i / 4)}, {260, 20});
      Picture(s, "ui/bar_frame", ImageType::Sliced);
      GameObject* track = Rect(engine, "Track", s, {0, 0}, {1, 1}, {0, 0}, {0, 0});
      GameObject* fill = Rect(engine, "Fill", track, {0, 0}, {1, 1}, {0, 0}, {0, 0});
      Picture(fill, "ui/bar_fill", ImageType::Sliced)->color = {0.2f, 0.9f, 0.2f, 1};
      GameObject* area = Rect(engine, "Area", s, {0, 0}, {1, 1}, {0, 0}, {0, 0});
      GameObject* handle = Rect(engine, "Handle", area, {0, 0}, {0, 1}, {0, 0}, {16, 0});
      Picture(handle, "ui/disc");
      Slider* slider = s->AddComponent<Slider>();
      slider->fillRect.Reset(fill->GetComponent<RectTransform>());
      slider->handleRect.Reset(handle->GetComponent<RectTransform>());
      slider->value = float(i) / 30;
      widgets += 3;
    }
    // Sixty gauges: a face and a radial fill each, rotated needles on every other: 150.
    for (int i = 0; i < 60; ++i) {
      GameObject* g = Rect(engine, "Gauge" + std::to_string(i), canvas, {1, 0.5f}, {1, 0.5f},
                           {-60.0f - 70 * (i % 8), -180.0f + 60 * (i / 8)}, {56, 56});
      Picture(g, "ui/gauge_face");
      Image* dial = Picture(Rect(engine, "Dial", g, {0, 0}, {1, 1}, {0, 0}, {0, 0}),
                            "ui/gauge_dial", ImageType::Filled);
      dial->fillAmount = 0.3f + 0.01f * float(i);
      dial->raycastTarget = false;
      widgets += 2;
      if (i % 2 == 0) {
        GameObject* n = Rect(engine, "Needle", g, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {6, 40});
        Picture(n, "ui/needle")->raycastTarget = false;
        n->transform().SetLocalEulerAngles({0, 0, float(i * 7)});
        ++widgets;
      }
    }
  }
};

void ReportSize(benchmark::State& state, const Hud& hud) {
  state.counters["widgets"] = hud.widgets;
  state.counters["quads"] = double(hud.ui->OverlayBatch().QuadCount());
  state.counters["batches"] = double(hud.ui->OverlayBatch().BatchCount());
}

void BM_UiLayout300(benchmark::State& state) {
  Hud hud;
  for (auto _ : state)
    hud.ui->LayoutNow();
  hud.ui->BuildOverlay();
  ReportSize(state, hud);
}
BENCHMARK(BM_UiLayout300)->Unit(benchmark::kMicrosecond);

void BM_UiLayoutAndDrawList300(benchmark::State& state) {
  Hud hud;
  hud.ui->LayoutNow();
  hud.ui->BuildOverlay();  // first build packs the atlas; not timed
  for (auto _ : state) {
    hud.ui->LayoutNow();
    hud.ui->BuildOverlay();
    benchmark::DoNotOptimize(hud.ui->Overlay().quads.data());
  }
  ReportSize(state, hud);
}
BENCHMARK(BM_UiLayoutAndDrawList300)->Unit(benchmark::kMicrosecond);

void BM_UiRaycast300(benchmark::State& state) {
  Hud hud;
  hud.ui->LayoutNow();
  float x = 0;
  for (auto _ : state) {
    x = x > 1280 ? 0 : x + 37;
    benchmark::DoNotOptimize(hud.ui->Raycast({x, 360}));
  }
}
BENCHMARK(BM_UiRaycast300)->Unit(benchmark::kMicrosecond);

// A whole headless engine frame: pointer events, two layout walks, no drawing.
void BM_UiHeadlessFrame300(benchmark::State& state) {
  Hud hud;
  for (auto _ : state)
    hud.engine.Frame(1.0 / 60.0);
  ReportSize(state, hud);
}
BENCHMARK(BM_UiHeadlessFrame300)->Unit(benchmark::kMicrosecond);

// The frame drawn offscreen with no camera: clear, the UI overlay pass, read back nothing.
void BM_UiOffscreenFrame300(benchmark::State& state) {
  Hud hud(true);
  if (!hud.render->HasGpu()) {
    state.SkipWithError("no OpenGL context (offscreen EGL)");
    return;
  }
  hud.engine.Frame(1.0 / 60.0);
  for (auto _ : state)
    hud.engine.Frame(1.0 / 60.0);
  state.counters["render_ms"] = hud.render->LastFrameMilliseconds();
  ReportSize(state, hud);
}
BENCHMARK(BM_UiOffscreenFrame300)->Unit(benchmark::kMillisecond);

}  // namespace
