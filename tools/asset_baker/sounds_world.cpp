// Sounds of the world around the helicopter: weather, city, water, weapons.
#include <algorithm>
#include <cmath>

#include "tools/asset_baker/sound_recipes.h"

namespace asset_baker {

namespace {
// Noise through a low-pass whose cutoff follows `cutoffAt(t)`: the way a blast or a passing
// object goes from bright to dull.
template <class Cutoff>
Buffer SweptLowPass(const Buffer& in, Cutoff cutoffAt) {
  Buffer out(in.size());
  Biquad filter = Biquad::LowPass(cutoffAt(0.0));
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (i % 32 == 0) filter.SetLowPass(cutoffAt(TimeOf(i)));
    out[i] = filter.Step(in[i]);
  }
  return out;
}

Buffer Normalized(Buffer buffer) {
  Normalize(buffer, 1.0);
  return buffer;
}
}  // namespace

Buffer MakeExplosion() {
  const std::size_t length = SampleCount(2.5);
  Rng rng(0xB00A);
  Buffer out(length, 0.0);
  // The blast: broadband noise that dulls quickly, with a long tail of debris and echo.
  Buffer body = SweptLowPass(WhiteNoise(length, rng),
                             [](double t) { return 150.0 + 4000.0 * std::exp(-t / 0.12); });
  for (std::size_t i = 0; i < length; ++i) {
    const double t = TimeOf(i);
    body[i] *=
        (1.0 - std::exp(-t / 0.002)) * (0.7 * std::exp(-t / 0.25) + 0.3 * std::exp(-t / 0.9));
  }
  AddAt(out, Normalized(body), 0, 1.0);
  // The boom: a very low tone falling in pitch, felt more than heard.
  Buffer boom(length);
  Oscillator oscillator;
  for (std::size_t i = 0; i < length; ++i) {
    const double t = TimeOf(i);
    boom[i] = std::sin(oscillator.Step(30.0 + 40.0 * std::exp(-t / 0.15))) * Strike(t, 0.005, 0.4);
  }
  AddAt(out, Normalized(boom), 0, 0.8);
  // Crackle: burning debris, thinning out.
  for (int pop = 0; pop < 60; ++pop) {
    const double u = rng.Uniform();
    const double at = 0.05 + 1.5 * u * u;
    Buffer crack = WhiteNoise(SampleCount(0.004), rng);
    for (std::size_t i = 0; i < crack.size(); ++i)
      crack[i] *= Strike(TimeOf(i), 0.0002, 0.001);
    AddAt(out, crack, SampleCount(at), 0.25 * std::exp(-at / 0.6) * rng.Range(0.4, 1.0));
  }
  // The first few milliseconds: the crack of the shock front.
  Buffer shock = WhiteNoise(SampleCount(0.02), rng);
  for (std::size_t i = 0; i < shock.size(); ++i)
    shock[i] *= Strike(TimeOf(i), 0.0003, 0.003);
  AddAt(out, shock, 0, 0.7);
  FadeOut(out, 0.3);
  Normalize(out, 0.95);
  return out;
}

Buffer MakeThunder() {
  const std::size_t length = SampleCount(4.0);
  Rng rng(0x7D0E);
  // Rolls: the sound of far parts of the bolt arriving later and later.
  struct Roll {
    double At, Rise, Fall, Gain;
  };
  std::vector<Roll> rolls;
  for (int k = 0; k < 7; ++k)
    rolls.push_back({rng.Range(0.05, 2.6), rng.Range(0.08, 0.3), rng.Range(0.4, 1.0),
                     rng.Range(0.5, 1.0) / (1.0 + 0.25 * k)});
  auto rollsAt = [&rolls](double t) {
    double sum = 0.0;
    for (const Roll& roll : rolls)
      sum += roll.Gain * Strike(t - roll.At, roll.Rise, roll.Fall);
    return sum;
  };
  const Buffer deep = Normalized(FilterOnce(
      FilterOnce(WhiteNoise(length, rng), Biquad::LowPass(120.0)), Biquad::LowPass(120.0)));
  const Buffer mid = Normalized(FilterOnce(WhiteNoise(length, rng), Biquad::LowPass(450.0)));
  Buffer out(length);
  for (std::size_t i = 0; i < length; ++i)
    out[i] = rollsAt(TimeOf(i)) * (deep[i] + 0.3 * mid[i]);
  // The crack of a near strike, two quick splits.
  for (double at : {0.0, 0.05}) {
    Buffer crack = FilterOnce(WhiteNoise(SampleCount(0.45), rng), Biquad::HighPass(1500.0));
    for (std::size_t i = 0; i < crack.size(); ++i)
      crack[i] *= Strike(TimeOf(i), 0.002, 0.06);
    AddAt(out, Normalized(crack), SampleCount(at), 0.7);
  }
  FadeOut(out, 0.8);
  Normalize(out, 0.95);
  return out;
}

Buffer MakeWater() {
  // Two seconds; the slow swells have whole cycles in the loop (1.5 and 2.5 Hz).
  const std::size_t length = SampleCount(2.0);
  Rng rng(0xAA7E);
  Buffer out(length, 0.0);
  const Buffer pour =
      Normalized(FilterLoop(WhiteNoise(length, rng), Biquad::BandPass(1800.0, 0.6)));
  const Buffer splash = Normalized(FilterLoop(WhiteNoise(length, rng), Biquad::LowPass(300.0)));
  for (std::size_t i = 0; i < length; ++i) {
    const double swell = 0.75 + 0.15 * LoopSine(i, 3, length) + 0.1 * LoopSine(i, 5, length, 1.0);
    out[i] = 0.35 * pour[i] * swell + 0.2 * splash[i];
  }
  // Bubbles: short tones that rise in pitch as they burst.
  for (int k = 0; k < 70; ++k) {
    const double startHz = rng.Range(350.0, 1400.0);
    const double seconds = rng.Range(0.04, 0.09);
    Buffer bubble(SampleCount(2.0 * seconds));
    Oscillator oscillator;
    for (std::size_t i = 0; i < bubble.size(); ++i) {
      const double t = TimeOf(i);
      bubble[i] = std::sin(oscillator.Step(startHz * (1.0 + 0.8 * t / seconds))) *
                  Strike(t, 0.001, seconds / 3.0);
    }
    AddWrapped(out, bubble, static_cast<std::size_t>(rng.Uniform() * length), rng.Range(0.05, 0.2));
  }
  Normalize(out, 0.7);
  return out;
}

Buffer MakeTraffic() {
  const std::size_t length = SampleCount(3.0);
  Rng rng(0x7AFF);
  const Buffer hum = Normalized(FilterLoop(WhiteNoise(length, rng), Biquad::LowPass(180.0)));
  const Buffer mid = Normalized(FilterLoop(WhiteNoise(length, rng), Biquad::BandPass(600.0, 0.5)));
  const Buffer tyres = Normalized(FilterLoop(WhiteNoise(length, rng), Biquad::HighPass(3000.0)));
  Buffer out(length);
  for (std::size_t i = 0; i < length; ++i)
    out[i] =
        (0.6 * hum[i] + 0.2 * mid[i] + 0.04 * tyres[i]) * (0.85 + 0.15 * LoopSine(i, 1, length));
  // Cars passing in the streets below: a swell of engine and tyre noise each.
  for (int car = 0; car < 5; ++car) {
    const double seconds = rng.Range(1.2, 2.2);
    Buffer pass = Normalized(FilterOnce(WhiteNoise(SampleCount(seconds), rng),
                                        Biquad::BandPass(rng.Range(300.0, 900.0), 0.8)));
    for (std::size_t i = 0; i < pass.size(); ++i) {
      const double s = std::sin(kPi * static_cast<double>(i) / pass.size());
      pass[i] *= s * s;
    }
    AddWrapped(out, pass, static_cast<std::size_t>(rng.Uniform() * length), rng.Range(0.25, 0.45));
  }
  Normalize(out, 0.6);
  return out;
}

Buffer MakeMissile() {
  const std::size_t length = SampleCount(1.8);
  Rng rng(0x3155);
  Buffer out(length, 0.0);
  // Ignition pop.
  Buffer pop = FilterOnce(WhiteNoise(SampleCount(0.09), rng), Biquad::LowPass(1200.0));
  for (std::size_t i = 0; i < pop.size(); ++i)
    pop[i] *= Strike(TimeOf(i), 0.001, 0.012);
  AddAt(out, Normalized(pop), 0, 0.8);
  // The motor's roar, fading as the missile flies off.
  Buffer roar = Normalized(FilterOnce(FilterOnce(WhiteNoise(length, rng), Biquad::LowPass(1500.0)),
                                      Biquad::LowPass(1500.0)));
  for (std::size_t i = 0; i < length; ++i)
    roar[i] *= Strike(TimeOf(i), 0.03, 0.7);
  AddAt(out, roar, 0, 0.7);
  // The whoosh: a band of noise falling in pitch as the missile pulls away.
  const Buffer air = WhiteNoise(length, rng);
  Buffer whoosh(length);
  Biquad band = Biquad::BandPass(2500.0, 1.5);
  for (std::size_t i = 0; i < length; ++i) {
    const double t = TimeOf(i);
    if (i % 32 == 0) band.SetBandPass(400.0 + 2100.0 * std::exp(-t / 0.35), 1.5);
    whoosh[i] = band.Step(air[i]) * Strike(t, 0.12, 0.4);
  }
  AddAt(out, Normalized(whoosh), 0, 0.6);
  FadeOut(out, 0.4);
  Normalize(out, 0.9);
  return out;
}

Buffer MakeSiren() {
  // A wail: up and down once per two-second loop. The mean pitch times the loop length is a
  // whole number of cycles, and the sweep itself integrates to nothing over a cycle, so the
  // phase meets itself at the seam.
  const std::size_t length = SampleCount(2.0);
  Buffer out(length);
  Oscillator oscillator;
  for (std::size_t i = 0; i < length; ++i) {
    const double phase = oscillator.Step(950.0 + 350.0 * LoopSine(i, 1, length));
    out[i] =
        std::tanh(1.5 * (std::sin(phase) + 0.4 * std::sin(2 * phase) + 0.25 * std::sin(3 * phase)));
  }
  Normalize(out, 0.6);
  return out;
}

}  // namespace asset_baker
