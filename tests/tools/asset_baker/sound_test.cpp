#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/asset_baker/sounds.h"
#include "tools/asset_baker/synth.h"
#include "tools/asset_baker/wav_encode.h"

namespace asset_baker {
namespace {

std::uint32_t Read32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t Read16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
std::int16_t SampleAt(const std::vector<std::uint8_t>& b, std::size_t index) {
  return static_cast<std::int16_t>(Read16(b, 44 + 2 * index));
}

TEST(WavEncode, WritesCanonicalMonoPcmHeaderAndClipsSamples) {
  const double nan = std::nan("");
  const std::vector<double> samples = {0.0, 1.0, -1.0, 0.5, 1.7, -3.0, nan};
  const auto bytes = EncodeWav(samples, 44100);
  ASSERT_EQ(bytes.size(), 44u + 2 * samples.size());
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
  EXPECT_EQ(Read32(bytes, 4), bytes.size() - 8);
  EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(Read32(bytes, 16), 16u);     // format block size
  EXPECT_EQ(Read16(bytes, 20), 1);       // PCM
  EXPECT_EQ(Read16(bytes, 22), 1);       // mono
  EXPECT_EQ(Read32(bytes, 24), 44100u);  // sample rate
  EXPECT_EQ(Read32(bytes, 28), 88200u);  // bytes per second
  EXPECT_EQ(Read16(bytes, 32), 2);       // block align
  EXPECT_EQ(Read16(bytes, 34), 16);      // bits
  EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
  EXPECT_EQ(Read32(bytes, 40), 2 * samples.size());
  const std::int16_t expected[] = {0, 32767, -32767, 16384, 32767, -32767, 0};
  for (std::size_t i = 0; i < samples.size(); ++i)
    EXPECT_EQ(SampleAt(bytes, i), expected[i]) << "sample " << i;
}

TEST(Synth, FilteredLoopIsTheSteadyStateOfTheRepeatedInput) {
  // Playing the loop over and over must sound like filtering endless repeats of its input:
  // then there is no seam.
  Rng rng(42);
  const Buffer input = WhiteNoise(2000, rng);
  const Buffer loop = FilterLoop(input, Biquad::LowPass(300.0));
  Buffer repeated;
  for (int copy = 0; copy < 4; ++copy)
    repeated.insert(repeated.end(), input.begin(), input.end());
  const Buffer reference = FilterOnce(repeated, Biquad::LowPass(300.0));
  for (std::size_t i = 0; i < loop.size(); ++i)
    ASSERT_NEAR(loop[i], reference[3 * input.size() + i], 1e-9) << i;
}

TEST(Synth, WrappedEventsCarryOnAtTheLoopStart) {
  Buffer loop(10, 0.0);
  AddWrapped(loop, {1, 2, 3, 4}, 8, 2.0);
  AddWrapped(loop, {1}, 23, 1.0);  // starts past the end: wraps too
  EXPECT_EQ(loop, (Buffer{6, 8, 0, 1, 0, 0, 0, 0, 2, 4}));
  Buffer shot(4, 0.0);
  AddAt(shot, {1, 2, 3}, 2, 1.0);  // the part past the end is dropped
  EXPECT_EQ(shot, (Buffer{0, 0, 1, 2}));
}

// How far the step across the seam stands out from the steps around it. A loop whose tones do
// not fit whole cycles or whose noise restarts shows a jump several times its neighbours.
double SeamJumpRatio(const Buffer& s) {
  const std::size_t n = s.size();
  double neighbours = 1e-6;
  for (std::size_t k = 0; k < 12; ++k) {
    neighbours = std::max(neighbours, std::abs(s[k + 1] - s[k]));
    neighbours = std::max(neighbours, std::abs(s[n - 1 - k] - s[n - 2 - k]));
  }
  return std::abs(s[0] - s[n - 1]) / neighbours;
}

TEST(Sounds, EverySoundIsShortAudibleAndEndsCleanly) {
  const std::vector<Sound> sounds = MakeSounds();
  for (const char* name :
       {"rotor", "engine", "engine_idle", "starter", "shutdown", "explosion", "thunder", "chime",
        "win", "water", "traffic", "missile", "click", "siren"}) {
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [&](const Sound& s) {
      return s.Name == name;
    })) << name;
  }
  for (const Sound& sound : sounds) {
    SCOPED_TRACE(sound.Name);
    ASSERT_GT(sound.Samples.size(), 100u);
    EXPECT_LE(sound.Samples.size(), SampleCount(5.0));
    double peak = 0.0;
    for (double x : sound.Samples)
      peak = std::max(peak, std::abs(x));
    EXPECT_GT(peak, 0.3);
    EXPECT_LE(peak, 1.0);
    if (sound.Loop) {
      EXPECT_LT(SeamJumpRatio(sound.Samples), 1.5);
    } else {
      EXPECT_LT(std::abs(sound.Samples.back()), 1e-3);  // a one-shot stops on silence, not a click
    }
  }
}

TEST(Sounds, SeamCheckCatchesALoopThatDoesNotFit) {
  // 440.25 cycles in a one-second loop: the seam lands on a crest.
  Buffer badLoop(SampleCount(1.0));
  for (std::size_t i = 0; i < badLoop.size(); ++i)
    badLoop[i] = std::sin(kTwoPi * 440.25 * TimeOf(i));
  EXPECT_GT(SeamJumpRatio(badLoop), 1.5);
}

TEST(Sounds, RotorLoopIsATrainOfEvenThumps) {
  // The beat is the rotor's character: 14 loud moments per second, evenly spaced.
  const std::vector<Sound> sounds = MakeSounds();
  const auto rotor =
      std::find_if(sounds.begin(), sounds.end(), [](const Sound& s) { return s.Name == "rotor"; });
  ASSERT_NE(rotor, sounds.end());
  const std::size_t period = rotor->Samples.size() / 14;
  std::vector<double> energy(14, 0.0);
  for (std::size_t i = 0; i < rotor->Samples.size(); ++i) {
    // Energy in the first quarter of each beat (the thump) against the rest (the gap).
    if (i % period < period / 4) energy[i / period] += rotor->Samples[i] * rotor->Samples[i];
  }
  double gapEnergy = 0.0;
  for (std::size_t i = 0; i < rotor->Samples.size(); ++i)
    if (i % period >= period / 2) gapEnergy += rotor->Samples[i] * rotor->Samples[i];
  const double quietestThump = *std::min_element(energy.begin(), energy.end());
  EXPECT_GT(quietestThump,
            2.0 * gapEnergy / 14 / 2);  // each thump well above a gap of equal length
}

}  // namespace
}  // namespace asset_baker
