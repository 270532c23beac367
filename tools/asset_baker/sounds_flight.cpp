// Rotor and turbine sounds. The loops are made at a reference speed: the game raises and lowers
// their pitch with rotor speed and engine power, so the beat and the whine follow the flight.
#include <cmath>

#include "tools/asset_baker/sound_recipes.h"

namespace asset_baker {

namespace {
// Turbine whine partials: a main shaft tone, its harmonics, and a slightly detuned copy whose
// slow beating gives the shimmer of a real turbine. Whole-hertz values repeat exactly in a
// one-second loop.
struct Partial {
  double Cycles;
  double Gain;
};

Buffer WhineLoop(std::size_t length, const Partial* partials, std::size_t count, double wobbleHz,
                 double wobbleDepth) {
  Buffer out(length, 0.0);
  for (std::size_t i = 0; i < length; ++i) {
    double sum = 0.0;
    for (std::size_t k = 0; k < count; ++k)
      sum += partials[k].Gain * LoopSine(i, partials[k].Cycles, length, k);
    out[i] = sum * (1.0 + wobbleDepth * LoopSine(i, wobbleHz, length));
  }
  Normalize(out, 1.0);
  return out;
}

Buffer NoiseLoop(std::size_t length, Rng& rng, Biquad filter) {
  Buffer out = FilterLoop(WhiteNoise(length, rng), filter);
  Normalize(out, 1.0);
  return out;
}

Buffer NoiseOnce(std::size_t length, Rng& rng, Biquad filter) {
  Buffer out = FilterOnce(WhiteNoise(length, rng), filter);
  Normalize(out, 1.0);
  return out;
}

// The turbine's whine for a sweeping shaft frequency, with the same harmonics as the loops.
double WhineSample(Oscillator& oscillator, double frequencyHz) {
  const double phase = oscillator.Step(frequencyHz);
  return (std::sin(phase) + 0.35 * std::sin(2 * phase) + 0.12 * std::sin(3 * phase)) / 1.47;
}

constexpr double kRunningWhineHz = 1150.0;  // shaft tone of the running engine loop
}  // namespace

Buffer MakeRotor() {
  // Blade passes per second at the reference rotor speed; 14 divides the one-second loop into
  // whole beats of 3150 samples.
  constexpr int kBeats = 14;
  const std::size_t length = SampleCount(1.0);
  const std::size_t period = length / kBeats;
  Rng rng(0x7070);
  Buffer out(length, 0.0);
  for (int beat = 0; beat < kBeats; ++beat) {
    // No two blades are quite alike: every other thump is a little weaker.
    const double gain = (beat % 2 == 0 ? 1.0 : 0.8) * (1.0 + 0.06 * rng.Bipolar());
    const std::size_t start = beat * period + static_cast<std::size_t>(rng.Range(0.0, 40.0));
    // The thump: a pressure pulse, a low tone that drops in pitch as it dies away.
    Buffer thump(SampleCount(0.2));
    Oscillator oscillator;
    for (std::size_t i = 0; i < thump.size(); ++i) {
      const double t = TimeOf(i);
      thump[i] =
          std::sin(oscillator.Step(58.0 + 45.0 * std::exp(-t / 0.018))) * Strike(t, 0.0025, 0.03);
    }
    AddWrapped(out, thump, start, gain);
    // The slap: the blade tip's crack, dulled by distance.
    Buffer slap = WhiteNoise(SampleCount(0.08), rng);
    for (std::size_t i = 0; i < slap.size(); ++i)
      slap[i] *= Strike(TimeOf(i), 0.0008, 0.011);
    slap = FilterOnce(slap, Biquad::LowPass(1400.0, 0.9));
    Normalize(slap, 1.0);
    AddWrapped(out, slap, start, 0.45 * gain);
  }
  // The swish: air chopped by the blades, loudest just after each thump.
  Buffer swish = NoiseLoop(length, rng, Biquad::BandPass(450.0, 0.8));
  for (std::size_t i = 0; i < length; ++i) {
    const double passing = 0.5 + 0.5 * LoopSine(i, kBeats, length, kPi / 2 - 0.4);
    swish[i] *= 0.25 + 0.75 * std::pow(passing, 4.0);
  }
  AddWrapped(out, swish, 0, 0.3);
  AddWrapped(out, NoiseLoop(length, rng, Biquad::LowPass(110.0)), 0, 0.25);
  Normalize(out, 0.8);
  return out;
}

Buffer MakeEngine() {
  static constexpr Partial kPartials[] = {{kRunningWhineHz, 1.0},
                                          {kRunningWhineHz + 3, 0.3},
                                          {2 * kRunningWhineHz, 0.35},
                                          {3 * kRunningWhineHz, 0.12},
                                          {1733, 0.2}};
  const std::size_t length = SampleCount(1.0);
  Rng rng(0xE461);
  const Buffer whine = WhineLoop(length, kPartials, std::size(kPartials), 7, 0.05);
  const Buffer hiss = NoiseLoop(length, rng, Biquad::BandPass(4200.0, 0.7));
  const Buffer roar = NoiseLoop(length, rng, Biquad::LowPass(300.0));
  Buffer out(length);
  for (std::size_t i = 0; i < length; ++i)
    out[i] =
        0.45 * whine[i] + 0.15 * hiss[i] + 0.4 * roar[i] * (1.0 + 0.15 * LoopSine(i, 3, length));
  Normalize(out, 0.75);
  return out;
}

Buffer MakeEngineIdle() {
  static constexpr Partial kPartials[] = {{620, 1.0}, {623, 0.3}, {1240, 0.3}, {1860, 0.08}};
  const std::size_t length = SampleCount(1.0);
  Rng rng(0x1D1E);
  const Buffer whine = WhineLoop(length, kPartials, std::size(kPartials), 4, 0.12);
  const Buffer hiss = NoiseLoop(length, rng, Biquad::BandPass(3000.0, 0.7));
  const Buffer roar = NoiseLoop(length, rng, Biquad::LowPass(200.0));
  Buffer out(length);
  for (std::size_t i = 0; i < length; ++i)
    out[i] =
        0.35 * whine[i] + 0.08 * hiss[i] + 0.5 * roar[i] * (1.0 + 0.2 * LoopSine(i, 2, length));
  Normalize(out, 0.6);
  return out;
}

Buffer MakeStarter() {
  constexpr double kSeconds = 2.5;
  const std::size_t length = SampleCount(kSeconds);
  Rng rng(0x57A7);
  const Buffer hiss = NoiseOnce(length, rng, Biquad::BandPass(3500.0, 0.7));
  const Buffer roar = NoiseOnce(length, rng, Biquad::LowPass(300.0));
  Oscillator turbine;
  Oscillator motor;
  Buffer out(length);
  for (std::size_t i = 0; i < length; ++i) {
    const double p = TimeOf(i) / kSeconds;
    // The shaft eases into the running engine's pitch, so the loop can take over.
    const double whineHz = 80.0 + (kRunningWhineHz - 80.0) * (1.0 - (1.0 - p) * (1.0 - p));
    const double whine = 0.5 * SmoothStep(0.0, 0.7, p) * WhineSample(turbine, whineHz);
    // The electric starter: a buzzing motor that spins up and lets go once the turbine runs.
    const double motorPhase = motor.Step(25.0 + 220.0 * SmoothStep(0.0, 0.5, p));
    double buzz = 0.0;
    for (int k = 1; k <= 8; ++k)
      buzz += std::sin(k * motorPhase) / k;
    buzz *= 0.35 / 2.7 * SmoothStep(0.0, 0.05, p) * (1.0 - SmoothStep(0.45, 0.8, p));
    // Light-off: fuel catches and the roar and hiss come in.
    const double lit = SmoothStep(0.35, 0.7, p);
    out[i] = whine + buzz + 0.35 * lit * roar[i] + 0.12 * p * hiss[i];
  }
  // The starter relay's clunk.
  Buffer clunk = WhiteNoise(SampleCount(0.09), rng);
  for (std::size_t i = 0; i < clunk.size(); ++i)
    clunk[i] *= Strike(TimeOf(i), 0.001, 0.012);
  clunk = FilterOnce(clunk, Biquad::LowPass(900.0));
  Normalize(clunk, 0.5);
  AddAt(out, clunk, SampleCount(0.01), 1.0);
  FadeIn(out, 0.005);
  FadeOut(out, 0.04);
  Normalize(out, 0.75);
  return out;
}

Buffer MakeShutdown() {
  constexpr double kSeconds = 3.0;
  const std::size_t length = SampleCount(kSeconds);
  Rng rng(0x5D0E);
  const Buffer hiss = NoiseOnce(length, rng, Biquad::BandPass(3500.0, 0.7));
  const Buffer roar = NoiseOnce(length, rng, Biquad::LowPass(300.0));
  Oscillator turbine;
  Buffer out(length);
  for (std::size_t i = 0; i < length; ++i) {
    const double t = TimeOf(i);
    const double whineHz = 60.0 + (kRunningWhineHz - 60.0) * std::exp(-t / 0.8);
    out[i] = 0.5 * std::exp(-t / 1.1) * WhineSample(turbine, whineHz) +
             0.4 * std::exp(-t / 0.35) * roar[i] + 0.15 * std::exp(-t / 0.6) * hiss[i];
  }
  FadeIn(out, 0.01);
  FadeOut(out, 0.5);
  Normalize(out, 0.75);
  return out;
}

}  // namespace asset_baker
