// The UI pass over a HUD-like canvas of a given number of widgets (100, 300, 1000, 3000): rows
// of sliced buttons with labels, bitmap-font read-outs (a glyph object per character, as the
// HUD's instruments have), sliders and radial gauges with needles. Measures the layout walk
// alone, layout plus the draw list build (the quads handed to the renderer), the topmost-widget
// look-up, a headless engine frame with the UI system, and the overlay drawn offscreen through
// the render system. The cost per widget (ns_per_widget) stays flat as the count grows.
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/core.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"
#include "engine/resources/resources.h"
#include "engine/ui/ui.h"
#include "toolkit/ui_bitmap_font.h"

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

  // About `count` widgets in units of ten: a button with its label, a bitmap-font read-out, a
  // slider of three parts, and a gauge of face, dial and needle.
  explicit Hud(int count, bool offscreen = false) {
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

    // Units in rows of eight, each row a horizontal layout group.
    GameObject* row = nullptr;
    for (int unit = 0; widgets < count; ++unit) {
      if (unit % 8 == 0) {
        row = Rect(engine, "Row" + std::to_string(unit / 8), canvas, {0, 0}, {1, 0},
                   {0, 20.0f + 24 * float(unit / 8 % 28)}, {-40, 22});
        auto* h = row->AddComponent<HorizontalLayoutGroup>();
        h->spacing = 4;
        h->childControlWidth = h->childControlHeight = false;
        h->childForceExpandWidth = h->childForceExpandHeight = false;
      }
      GameObject* cell =
          Rect(engine, "Unit" + std::to_string(unit), row, {0, 0}, {0, 0}, {0, 0}, {150, 22});
      GameObject* b = Rect(engine, "Button", cell, {0, 0}, {0, 1}, {20, 0}, {40, 0});
      Picture(b, "ui/button", ImageType::Sliced)->color = {0.2f, 0.2f, 0.25f, 0.85f};
      b->AddComponent<Button>();
      Label(Rect(engine, "Label", b, {0, 0}, {1, 1}, {0, 0}, {0, 0}), "B" + std::to_string(unit),
            14)
          ->raycastTarget = false;
      GameObject* readout = Rect(engine, "Readout", cell, {0, 0.5f}, {0, 0.5f}, {70, 0}, {0, 0});
      readout->transform().SetLocalScale({0.25f, 0.25f, 1});
      readout->AddComponent<toolkit::UIBitmapFont>()->SetText(std::to_string(100 + unit % 900));
      GameObject* s = Rect(engine, "Slider", cell, {0, 0}, {0, 1}, {100, 0}, {40, -8});
      Picture(s, "ui/bar_frame", ImageType::Sliced);
      GameObject* fill = Rect(engine, "Fill", s, {0, 0}, {1, 1}, {0, 0}, {0, 0});
      Picture(fill, "ui/bar_fill", ImageType::Sliced)->color = {0.2f, 0.9f, 0.2f, 1};
      GameObject* handle = Rect(engine, "Handle", s, {0, 0}, {0, 1}, {0, 0}, {6, 0});
      Picture(handle, "ui/disc");
      Slider* slider = s->AddComponent<Slider>();
      slider->fillRect.Reset(fill->GetComponent<RectTransform>());
      slider->handleRect.Reset(handle->GetComponent<RectTransform>());
      slider->value = float(unit % 10) / 10;
      GameObject* g = Rect(engine, "Gauge", cell, {1, 0.5f}, {1, 0.5f}, {-11, 0}, {22, 22});
      Picture(g, "ui/gauge_face");
      Image* dial = Picture(Rect(engine, "Dial", g, {0, 0}, {1, 1}, {0, 0}, {0, 0}),
                            "ui/gauge_dial", ImageType::Filled);
      dial->fillAmount = 0.3f + 0.01f * float(unit % 50);
      dial->raycastTarget = false;
      GameObject* n = Rect(engine, "Needle", g, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {3, 18});
      Picture(n, "ui/needle")->raycastTarget = false;
      n->transform().SetLocalEulerAngles({0, 0, float(unit * 7 % 360)});
      widgets += 10;
    }
    engine.Frame(1.0 / 60.0);  // wakes the read-outs and lays their glyphs out
  }
};

void ReportSize(benchmark::State& state, const Hud& hud) {
  state.counters["widgets"] = hud.widgets;
  state.counters["quads"] = double(hud.ui->OverlayBatch().QuadCount());
  state.counters["batches"] = double(hud.ui->OverlayBatch().BatchCount());
  state.counters["ns_per_widget"] =
      benchmark::Counter(double(hud.widgets) * double(state.iterations()) * 1e-9,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void WidgetCounts(benchmark::internal::Benchmark* b) {
  for (int n : {100, 300, 1000, 3000})
    b->Arg(n);
}

void BM_UiLayout(benchmark::State& state) {
  Hud hud(int(state.range(0)));
  for (auto _ : state)
    hud.ui->LayoutNow();
  hud.ui->BuildOverlay();
  ReportSize(state, hud);
}
BENCHMARK(BM_UiLayout)->Apply(WidgetCounts)->Unit(benchmark::kMicrosecond);

void BM_UiLayoutAndDrawList(benchmark::State& state) {
  Hud hud(int(state.range(0)));
  hud.ui->LayoutNow();
  hud.ui->BuildOverlay();  // first build packs the atlas; not timed
  for (auto _ : state) {
    hud.ui->LayoutNow();
    hud.ui->BuildOverlay();
    benchmark::DoNotOptimize(hud.ui->Overlay().quads.data());
  }
  ReportSize(state, hud);
}
BENCHMARK(BM_UiLayoutAndDrawList)->Apply(WidgetCounts)->Unit(benchmark::kMicrosecond);

void BM_UiRaycast(benchmark::State& state) {
  Hud hud(int(state.range(0)));
  hud.ui->LayoutNow();
  float x = 0;
  for (auto _ : state) {
    x = x > 1280 ? 0 : x + 37;
    benchmark::DoNotOptimize(hud.ui->Raycast({x, 360}));
  }
  ReportSize(state, hud);
}
BENCHMARK(BM_UiRaycast)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

// A whole headless engine frame: pointer events, the frame's layout, no drawing.
void BM_UiHeadlessFrame(benchmark::State& state) {
  Hud hud(int(state.range(0)));
  for (auto _ : state)
    hud.engine.Frame(1.0 / 60.0);
  ReportSize(state, hud);
}
BENCHMARK(BM_UiHeadlessFrame)->Apply(WidgetCounts)->Unit(benchmark::kMicrosecond);

// The frame drawn offscreen with no camera: clear, the UI overlay pass, read back nothing.
void BM_UiOffscreenFrame(benchmark::State& state) {
  Hud hud(int(state.range(0)), true);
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
BENCHMARK(BM_UiOffscreenFrame)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
