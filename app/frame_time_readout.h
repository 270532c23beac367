#pragma once
// The frame-time read-out of the window: F3 shows or hides, in the top-left corner, the average
// time between frames and its rate, the time the last frames spent drawing, and the worst frame
// of the last half second. With `logEvery` set (the play option --frame-log, or the environment
// variable ROTORCITY_FRAME_LOG=1) it also writes one log line every ten seconds:
//
//   Frame time: 16.70 ms average (59.9 fps), drawing 6.10 ms, worst 21.30 ms over 10.0 s
//
// "frame" is wall-clock time from one frame's start to the next (what the player feels: game
// logic, drawing, the swap and the pacing wait); "drawing" is the render system's own time.
#include <string>

#include "engine/core/core.h"

namespace engine::ui {
class Text;
}

namespace app {

// Sums frame times over a window of time and gives the average, rate and worst frame.
class FrameTimeWindow {
 public:
  void Add(double frameSeconds, double drawMilliseconds);
  double Seconds() const { return seconds_; }
  int Frames() const { return frames_; }
  double AverageMs() const { return frames_ ? seconds_ * 1000.0 / frames_ : 0.0; }
  double Fps() const { return seconds_ > 0 ? frames_ / seconds_ : 0.0; }
  double AverageDrawMs() const { return frames_ ? drawMs_ / frames_ : 0.0; }
  double WorstMs() const { return worstMs_; }
  void Clear() { *this = {}; }

 private:
  double seconds_ = 0;
  double drawMs_ = 0;
  double worstMs_ = 0;
  int frames_ = 0;
};

// "16.70 ms average (59.9 fps), drawing 6.10 ms, worst 21.30 ms over 10.0 s"
std::string DescribeFrameTimes(const FrameTimeWindow& w);

class FrameTimeReadout {
 public:
  // logEvery: seconds between log lines, 0 for none.
  explicit FrameTimeReadout(double logEvery) : logEvery_(logEvery) {}

  // After each frame: its wall-clock length and the render system's drawing time.
  void FrameDone(engine::Engine& engine, double frameSeconds, double drawMilliseconds);
  void Toggle() { shown_ = !shown_; }
  bool Shown() const { return shown_; }
  const std::string& Line() const { return line_; }

 private:
  void Show(engine::Engine& engine);

  double logEvery_;
  bool shown_ = false;
  FrameTimeWindow display_, log_;
  std::string line_;
  engine::Ref<engine::GameObject> canvas_;
  engine::Ref<engine::ui::Text> text_;
};

}  // namespace app
