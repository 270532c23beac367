/*
 * Checks the WAV reader against the WAV writer: a known ramp is encoded in memory and parsed back
 * unchanged, with an extra chunk, with header fields overwritten, or cut short, and the last test
 * goes through a real file. The patches use fixed byte offsets, so they rely on EncodeWav putting
 * a 12-byte RIFF header and a 24-byte format chunk before the data chunk at offset 36.
 */
#include "engine/audio/audio_clip.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine {
namespace {

// Rises by 100 a sample from -20000, so a lost, repeated or swapped sample shows. The values fit
// 16 bits up to n = 528; Ramp(400) ends at 19900.
std::vector<std::int16_t> Ramp(std::size_t n) {
  std::vector<std::int16_t> s(n);
  for (std::size_t i = 0; i < n; ++i)
    s[i] = static_cast<std::int16_t>(i * 100 - 20000);
  return s;
}

// Stores the low byte first, as WAV header fields are. `at + 1` must lie inside the buffer.
void Poke16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t v) {
  bytes[at] = static_cast<std::uint8_t>(v);
  bytes[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

TEST(WavFiles, WrittenClipsReadBackSampleForSample) {
  const auto samples = Ramp(400);
  for (int channels : {1, 2}) {
    auto clip = ParseWav(EncodeWav(channels, 22050, samples), "ramp");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Channels(), channels);
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_EQ(clip->Samples(), samples);
    EXPECT_EQ(clip->SampleFrames(), 400u / channels);
    EXPECT_FLOAT_EQ(clip->Length(), (400.0f / channels) / 22050.0f);
  }
}

TEST(WavFiles, OtherChunksAndOddSizesAreSteppedOver) {
  auto wav = EncodeWav(1, 8000, Ramp(10));
  // Put a 3-byte "LIST" chunk (padded to 4) between the format and the data.
  const std::uint8_t list[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  // The size field says 3, but the next chunk starts after the padding byte; a reader stepping on
  // by 3 would look for "data" one byte early.
  wav.insert(wav.begin() + 36, std::begin(list), std::end(list));
  auto clip = ParseWav(wav, "padded");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Samples(), Ramp(10));
}

TEST(WavFiles, DamagedOrUnsupportedFilesGiveNullWithOneLine) {
  const auto good = EncodeWav(1, 8000, Ramp(10));
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* line;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}, "not a WAV file"});
  {
    auto b = good;
    std::memcpy(b.data() + 8, "AVI ", 4);
    cases.push_back({"not wave", b, "not a WAV file"});
  }
  {
    auto b = good;
    // Offset 34 holds the bits per sample and 32 the bytes per frame; both change so that the
    // header still agrees with itself.
    Poke16(b, 34, 8);
    Poke16(b, 32, 1);
    cases.push_back({"8-bit", b, "8-bit samples (16-bit expected)"});
  }
  {
    auto b = good;
    Poke16(b, 22, 6);
    cases.push_back({"six channels", b, "6 channels"});
  }
  {
    auto b = good;
    Poke16(b, 20, 3);
    cases.push_back({"float samples", b, "compressed or floating-point"});
  }
  cases.push_back({"no data", {good.begin(), good.begin() + 36}, "no sample data"});
  {
    auto b = good;
    // Offset 16 is the low byte of the format chunk's size; 200 runs past the end of this 64-byte
    // file.
    b[16] = 200;  // a format chunk longer than the file
    cases.push_back({"format overruns", b, "damaged format chunk"});
  }
  for (const auto& c : cases) {
    Log::ClearMemory();
    EXPECT_EQ(ParseWav(c.bytes, "thunder"), nullptr) << c.name;
    EXPECT_EQ(Log::Lines().size(), 1u) << c.name;
    EXPECT_TRUE(Log::Contains(std::string("Sound thunder: ") + c.line)) << c.name;
  }
}

TEST(WavFiles, AStreamedFileThatClaimsTooMuchKeepsWhatItHolds) {
  auto wav = EncodeWav(1, 8000, Ramp(10));
  wav.erase(wav.end() - 5, wav.end());  // cut mid-sample: 7.5 samples left
  auto clip = ParseWav(wav, "cut");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->SampleFrames(), 7u);
}

TEST(WavFiles, FilesAreNamedAfterThemselvesAndMissingOnesSaySo) {
  const auto dir = std::filesystem::temp_directory_path() / "rc_wav_test";
  std::filesystem::create_directories(dir);
  const auto path = dir / "rotor_loop.wav";
  const auto bytes = EncodeWav(1, 8000, Ramp(16));
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  auto clip = LoadWavFile(path.string());
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Name(), "rotor_loop");
  Log::ClearMemory();
  EXPECT_EQ(LoadWavFile((dir / "nope.wav").string()), nullptr);
  EXPECT_TRUE(Log::Contains("Sound nope: cannot open"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
