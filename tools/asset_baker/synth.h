#pragma once
// Building blocks for synthesising the game's sounds: a seeded random source, filters and
// helpers that place sound events in a buffer. Everything is deterministic: the same recipe
// gives the same samples on every run.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace asset_baker {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

using Buffer = std::vector<double>;  // mono samples at kSampleRate, nominally in [-1, 1]

// The standard distributions are not specified bit for bit across libraries, so the baker
// carries its own generator (splitmix64).
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  double Uniform();  // [0, 1)
  double Range(double low, double high) { return low + (high - low) * Uniform(); }
  double Bipolar() { return Range(-1.0, 1.0); }

 private:
  std::uint64_t state_;
};

std::size_t SampleCount(double seconds);
double TimeOf(std::size_t index);  // seconds
Buffer WhiteNoise(std::size_t count, Rng& rng);

// One-pole low-pass; a cheap smoother for noise and envelopes. Cutoff in Hz.
class OnePole {
 public:
  explicit OnePole(double cutoffHz) { SetCutoff(cutoffHz); }
  void SetCutoff(double cutoffHz);
  double Step(double x) { return state_ += coefficient_ * (x - state_); }

 private:
  double coefficient_ = 1.0;
  double state_ = 0.0;
};

// Second-order filter (the usual audio cookbook forms). Coefficients can be changed while
// running, which the sweeping sounds use; the state is kept so a sweep has no clicks.
class Biquad {
 public:
  static Biquad LowPass(double cutoffHz, double q = 0.7071);
  static Biquad HighPass(double cutoffHz, double q = 0.7071);
  static Biquad BandPass(double centreHz, double q);
  void SetLowPass(double cutoffHz, double q = 0.7071);
  void SetBandPass(double centreHz, double q);
  double Step(double x);

 private:
  enum class Kind {
    LowPass,
    HighPass,
    BandPass
  };
  void Set(Kind kind, double frequencyHz, double q);

  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Runs a filter once over a one-shot buffer, from rest.
template <class Filter>
Buffer FilterOnce(const Buffer& in, Filter filter) {
  Buffer out(in.size());
  for (std::size_t i = 0; i < in.size(); ++i)
    out[i] = filter.Step(in[i]);
  return out;
}

// Filters a loop as if it had always been playing: a first pass over the buffer leaves the
// filter in the state the loop's end hands to its start, so the second pass, which is kept,
// runs across the seam without a jump.
template <class Filter>
Buffer FilterLoop(const Buffer& in, Filter filter) {
  for (double x : in)
    filter.Step(x);
  return FilterOnce(in, filter);
}

// Adds `event` times `gain` into `loop` from `start` on, wrapping past the end so an event
// near the seam carries on at the loop's beginning, as it will when the loop plays.
void AddWrapped(Buffer& loop, const Buffer& event, std::size_t start, double gain);
// Adds `event` times `gain` into `out` from `start` on, dropping what runs past the end.
void AddAt(Buffer& out, const Buffer& event, std::size_t start, double gain);

// Scales the buffer so its largest magnitude is `peak` (a silent buffer is left alone).
void Normalize(Buffer& buffer, double peak);
// Smooth (raised-cosine) fades at the ends of a one-shot, so it starts and stops on silence.
void FadeIn(Buffer& buffer, double seconds);
void FadeOut(Buffer& buffer, double seconds);

// 0 before `edge0`, 1 after `edge1`, smooth in between.
double SmoothStep(double edge0, double edge1, double x);
// Envelope of a struck sound: exponential rise with `attack` and fall with `decay`, seconds.
double Strike(double t, double attack, double decay);

}  // namespace asset_baker
