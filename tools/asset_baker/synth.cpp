/*
 * Works in samples at kSampleRate: random draws become noise, filters shape it one sample at a
 * time, and the mixing helpers add finished events into a longer buffer. Mixing sums rather than
 * overwrites, so a buffer can leave [-1, 1] until Normalize scales it back. Rng and the filters
 * carry state from call to call, so the order of calls is part of the result.
 */
#include "tools/asset_baker/synth.h"

#include <algorithm>
#include <cmath>

namespace asset_baker {

std::uint64_t Rng::Next() {
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

double Rng::Uniform() {
  // The top 53 bits fit a double exactly. Scaled by 2^-53, the largest result is 1 - 2^-53, so 1
  // itself is never returned.
  return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
}

std::size_t SampleCount(double seconds) {
  return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * kSampleRate));
}

double TimeOf(std::size_t index) {
  return static_cast<double>(index) / kSampleRate;
}

Buffer WhiteNoise(std::size_t count, Rng& rng) {
  Buffer out(count);
  for (double& x : out)
    x = rng.Bipolar();
  return out;
}

void OnePole::SetCutoff(double cutoffHz) {
  // The 1 Hz floor keeps the coefficient above 0 and below 1, so Step moves toward its input
  // without overshooting.
  coefficient_ = 1.0 - std::exp(-kTwoPi * std::max(1.0, cutoffHz) / kSampleRate);
}

void Biquad::Set(Kind kind, double frequencyHz, double q) {
  // The upper limit, 19845 Hz, stays below half the sample rate. There sin(w) is positive, so
  // alpha is too and the filter stays stable.
  const double f = std::clamp(frequencyHz, 10.0, kSampleRate * 0.45);
  const double w = kTwoPi * f / kSampleRate;
  const double cosW = std::cos(w);
  const double alpha = std::sin(w) / (2.0 * std::max(0.05, q));
  double b0 = alpha, b1 = 0.0, b2 = -alpha;  // band-pass, 0 dB at the centre
  if (kind == Kind::LowPass) {
    b0 = b2 = (1 - cosW) / 2;
    b1 = 1 - cosW;
  } else if (kind == Kind::HighPass) {
    b0 = b2 = (1 + cosW) / 2;
    b1 = -(1 + cosW);
  }
  const double a0 = 1 + alpha;
  // Dividing by a0 here saves Step a division per sample. The history x1_ to y2_ is left
  // untouched, which lets a sweep call this between samples.
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = -2 * cosW / a0;
  a2_ = (1 - alpha) / a0;
}

Biquad Biquad::LowPass(double cutoffHz, double q) {
  Biquad filter;
  filter.Set(Kind::LowPass, cutoffHz, q);
  return filter;
}

Biquad Biquad::HighPass(double cutoffHz, double q) {
  Biquad filter;
  filter.Set(Kind::HighPass, cutoffHz, q);
  return filter;
}

Biquad Biquad::BandPass(double centreHz, double q) {
  Biquad filter;
  filter.Set(Kind::BandPass, centreHz, q);
  return filter;
}

void Biquad::SetLowPass(double cutoffHz, double q) {
  Set(Kind::LowPass, cutoffHz, q);
}

void Biquad::SetBandPass(double centreHz, double q) {
  Set(Kind::BandPass, centreHz, q);
}

double Biquad::Step(double x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older value must be shifted before the newer one is replaced, or both would hold the same
  // sample.
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

void AddWrapped(Buffer& loop, const Buffer& event, std::size_t start, double gain) {
  if (loop.empty()) return;
  // An event longer than the loop wraps repeatedly and overlaps itself.
  std::size_t index = start % loop.size();
  for (double x : event) {
    loop[index] += gain * x;
    if (++index == loop.size()) index = 0;
  }
}

void AddAt(Buffer& out, const Buffer& event, std::size_t start, double gain) {
  for (std::size_t i = 0; i < event.size() && start + i < out.size(); ++i)
    out[start + i] += gain * event[i];
}

void Normalize(Buffer& buffer, double peak) {
  double largest = 0.0;
  for (double x : buffer)
    largest = std::max(largest, std::abs(x));
  if (largest <= 0.0) return;
  const double scale = peak / largest;
  for (double& x : buffer)
    x *= scale;
}

void FadeIn(Buffer& buffer, double seconds) {
  // A fade longer than the buffer is cut to its length, and a count of zero skips the loop and its
  // division.
  const std::size_t count = std::min(buffer.size(), SampleCount(seconds));
  for (std::size_t i = 0; i < count; ++i)
    buffer[i] *= 0.5 - 0.5 * std::cos(kPi * i / count);
}

void FadeOut(Buffer& buffer, double seconds) {
  const std::size_t count = std::min(buffer.size(), SampleCount(seconds));
  for (std::size_t i = 0; i < count; ++i) {
    // The last sample lands on exactly zero.
    const double t = static_cast<double>(i + 1) / count;
    buffer[buffer.size() - count + i] *= 0.5 + 0.5 * std::cos(kPi * t);
  }
}

double SmoothStep(double edge0, double edge1, double x) {
  const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

double Strike(double t, double attack, double decay) {
  if (t < 0.0) return 0.0;
  // The product stays below 1: with equal attack and decay it peaks at 0.25.
  return (1.0 - std::exp(-t / attack)) * std::exp(-t / decay);
}

}  // namespace asset_baker
