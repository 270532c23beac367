/*
 * Collects frame times into two independent windows, one for the on-screen text and one for the
 * log. FrameDone feeds them once per frame, turns a full window into text and clears it, then lets
 * Show bring the canvas into line with the toggle. The windows fill while the read-out is hidden
 * too, so a recent line is ready when it appears.
 */
#include "app/frame_time_readout.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace app {

void FrameTimeWindow::Add(double frameSeconds, double drawMilliseconds) {
  seconds_ += frameSeconds;
  drawMs_ += drawMilliseconds;
  // Kept in milliseconds while the sum is in seconds: a frame of 0.0213 s counts as 21.3.
  worstMs_ = std::max(worstMs_, frameSeconds * 1000.0);
  ++frames_;
}

std::string DescribeFrameTimes(const FrameTimeWindow& w) {
  char text[160];
  std::snprintf(text, sizeof text,
                "%.2f ms average (%.1f fps), drawing %.2f ms, worst %.2f ms over %.1f s",
                w.AverageMs(), w.Fps(), w.AverageDrawMs(), w.WorstMs(), w.Seconds());
  return text;
}

void FrameTimeReadout::FrameDone(engine::Engine& engine, double frameSeconds,
                                 double drawMilliseconds) {
  // The negated test also drops NaN, which would otherwise stay in the sums until the next Clear.
  if (!(frameSeconds >= 0) || frameSeconds > 10) return;  // a stall (a debugger, a suspend)
  display_.Add(frameSeconds, drawMilliseconds);
  if (logEvery_ > 0) {
    log_.Add(frameSeconds, drawMilliseconds);
    // Measures the summed length of accepted frames, so skipped stalls do not bring the log line
    // closer.
    if (log_.Seconds() >= logEvery_) {
      engine::Log::Info("Frame time: " + DescribeFrameTimes(log_));
      log_.Clear();
    }
  }
  // At 60 frames a second this holds about 30 frames, so the text changes twice a second and stays
  // readable.
  if (display_.Seconds() >= 0.5) {
    char text[120];
    std::snprintf(text, sizeof text, "frame %.2f ms  %.0f fps\ndrawing %.2f ms\nworst %.2f ms",
                  display_.AverageMs(), display_.Fps(), display_.AverageDrawMs(),
                  display_.WorstMs());
    line_ = text;
    display_.Clear();
  }
  Show(engine);
}

void FrameTimeReadout::Show(engine::Engine& engine) {
  if (!shown_) {
    // Hiding keeps the objects, so showing again only reactivates them.
    if (canvas_) canvas_->SetActive(false);
    return;
  }
  if (!canvas_) {
    // A canvas of its own above every other, kept through scene loads, that no pointer hits.
    engine::GameObject* go = engine.Scene().CreateObject("FrameTimeReadout");
    go->AddComponent<engine::ui::RectTransform>();
    go->AddComponent<engine::ui::Canvas>()->sortingOrder = 32000;
    engine::DontDestroyOnLoad(go);
    engine::GameObject* label = engine.Scene().CreateObject("Text", &go->transform());
    auto* rect = label->AddComponent<engine::ui::RectTransform>();
    // Anchor and pivot both sit at the top-left corner, so the offset below moves the label 12
    // right and 12 down.
    rect->anchorMin = rect->anchorMax = {0, 1};
    rect->pivot = {0, 1};
    rect->anchoredPosition = {12, -12};
    rect->sizeDelta = {420, 90};
    auto* text = label->AddComponent<engine::ui::Text>();
    text->fontSize = 22;
    text->color = {1.0f, 0.95f, 0.3f, 1.0f};
    text->raycastTarget = false;
    canvas_.Reset(go);
    text_.Reset(text);
  }
  canvas_->SetActive(true);
  if (text_ && text_->text != line_) text_->text = line_;
}

}  // namespace app
