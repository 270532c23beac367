// Interface and reward sounds: short, clean tones.
#include <algorithm>
#include <cmath>

#include "tools/asset_baker/sound_recipes.h"

namespace asset_baker {

namespace {
// A struck bell-like note: a few partials, the higher ones dying sooner.
void AddBell(Buffer& out, double at, double frequencyHz, double gain) {
  struct Partial {
    double Ratio, Gain, Decay;
  };
  static constexpr Partial kPartials[] = {
      {1.0, 1.0, 0.9}, {2.0, 0.35, 0.5}, {3.01, 0.15, 0.3}, {5.4, 0.06, 0.15}};
  const std::size_t start = SampleCount(at);
  for (std::size_t i = start; i < out.size(); ++i) {
    const double t = TimeOf(i - start);
    double sum = 0.0;
    for (const Partial& partial : kPartials)
      sum += partial.Gain * std::sin(kTwoPi * frequencyHz * partial.Ratio * t) *
             Strike(t, 0.002, partial.Decay);
    out[i] += gain * sum;
  }
}

// A soft square-ish note (odd harmonics), optionally with vibrato, for the jingle.
void AddNote(Buffer& out, double at, double seconds, double frequencyHz, double gain, double decay,
             bool vibrato) {
  const std::size_t start = SampleCount(at);
  const std::size_t count = SampleCount(seconds);
  Oscillator oscillator;
  for (std::size_t i = 0; i < count && start + i < out.size(); ++i) {
    const double t = TimeOf(i);
    const double hz = frequencyHz * (vibrato ? 1.0 + 0.004 * std::sin(kTwoPi * 5.5 * t) : 1.0);
    const double phase = oscillator.Step(hz);
    const double tone = std::sin(phase) + 0.3 * std::sin(3 * phase) + 0.15 * std::sin(5 * phase);
    // Short release at the note's end so notes do not click off.
    const double release = std::min(1.0, (count - i) / (0.01 * kSampleRate));
    out[start + i] += gain * tone * Strike(t, 0.005, decay) * release;
  }
}
}  // namespace

Buffer MakeChime() {
  // Ding-dong: E6 then C6.
  Buffer out(SampleCount(1.4), 0.0);
  AddBell(out, 0.0, 1318.51, 1.0);
  AddBell(out, 0.28, 1046.50, 0.9);
  FadeOut(out, 0.15);
  Normalize(out, 0.7);
  return out;
}

Buffer MakeWin() {
  // A rising arpeggio into a held major chord, C5 E5 G5 then C6 E6 G6.
  Buffer out(SampleCount(1.6), 0.0);
  const double arpeggio[] = {523.25, 659.26, 783.99};
  for (int k = 0; k < 3; ++k)
    AddNote(out, 0.11 * k, 0.14, arpeggio[k], 0.8, 0.3, false);
  for (double hz : {1046.50, 1318.51, 1567.98})
    AddNote(out, 0.33, 1.27, hz, 0.5, 0.5, true);
  FadeOut(out, 0.2);
  Normalize(out, 0.8);
  return out;
}

Buffer MakeClick() {
  Buffer out(SampleCount(0.04), 0.0);
  Rng rng(0xC11C);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = TimeOf(i);
    out[i] = std::sin(kTwoPi * 2200.0 * t) * Strike(t, 0.0002, 0.004);
  }
  Buffer tick = FilterOnce(WhiteNoise(SampleCount(0.002), rng), Biquad::HighPass(3000.0));
  AddAt(out, tick, 0, 0.3);
  FadeOut(out, 0.01);
  Normalize(out, 0.5);
  return out;
}

}  // namespace asset_baker
