/*
 * Turns 16-bit PCM WAV images into AudioClip objects and writes such images back from samples.
 * LoadWavFile reads the whole file into memory and hands it to ParseWav, which walks the chunks
 * first and checks the format only afterwards, so the format and data chunks may come in either
 * order. Every rejection logs one warning and gives null. Multi-byte values are put together and
 * taken apart byte by byte in little-endian order, whatever the host's own order.
 */
#include "engine/audio/audio_clip.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace engine {
namespace {

// Each byte is widened before its shift: a byte of 128 or more shifted left by 24 would not fit in
// a signed int.
std::uint32_t Read32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Read16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Byte by byte like Put32: a range insert of the four characters makes g++ 12 at -O2 report a
// false -Wstringop-overflow from inside the vector's reallocation.
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<std::uint8_t>(tag[i]));
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::shared_ptr<AudioClip> Fail(const std::string& name, const std::string& why) {
  Log::Warning("Sound " + name + ": " + why + "; not loaded");
  return nullptr;
}

}  // namespace

// Channels and frequency are raised to at least 1 so the divisions here and in SampleFrames cannot
// divide by zero. length_ is computed from the other members and must stay declared after them.
// For example, 88200 stereo samples at 44100 Hz are 44100 frames, so 1 second.
AudioClip::AudioClip(std::string name, int channels, int frequency,
                     std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      channels_(channels < 1 ? 1 : channels),
      frequency_(frequency < 1 ? 1 : frequency),
      samples_(std::move(samples)),
      length_(static_cast<float>(samples_.size() / static_cast<std::size_t>(channels_)) /
              static_cast<float>(frequency_)) {}

std::shared_ptr<AudioClip> ParseWav(std::span<const std::uint8_t> bytes, const std::string& name) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return Fail(name, "not a WAV file");

  bool haveFormat = false;
  std::uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
  std::uint32_t frequency = 0;
  std::span<const std::uint8_t> data;
  bool haveData = false;

  // The first chunk follows the 12 bytes of RIFF tag, size and WAVE tag; the RIFF size itself is
  // not consulted.
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::uint8_t* chunk = bytes.data() + at;
    // Held in 64 bits so that adding a size near 4 GiB to the offset below cannot wrap, even where
    // size_t has 32 bits.
    const std::uint64_t size = Read32(chunk + 4);
    const std::size_t bodyAt = at + 8;
    const std::size_t available = bytes.size() - bodyAt;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || size > available) return Fail(name, "damaged format chunk");
      const std::uint8_t* f = bytes.data() + bodyAt;
      format = Read16(f);
      channels = Read16(f + 2);
      frequency = Read32(f + 4);
      blockAlign = Read16(f + 12);
      bits = Read16(f + 14);
      if (format == kFormatExtensible) {
        // The sub-format GUID starts with the plain format code.
        if (size < 40) return Fail(name, "damaged extensible format chunk");
        format = Read16(f + 24);
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0 && !haveData) {
      // Streamed files may claim more than they hold: keep what is there.
      const std::size_t length = static_cast<std::size_t>(std::min<std::uint64_t>(size, available));
      data = bytes.subspan(bodyAt, length);
      haveData = true;
    }
    // Chunks are padded to an even size.
    const std::uint64_t next = bodyAt + size + (size & 1u);
    // A chunk that claims to run past the end finishes the walk; a data chunk cut short this way
    // has already been kept above.
    if (next > bytes.size()) break;
    at = static_cast<std::size_t>(next);
  }

  if (!haveFormat) return Fail(name, "no format chunk");
  if (!haveData) return Fail(name, "no sample data");
  if (format != kFormatPcm) return Fail(name, "compressed or floating-point samples");
  if (bits != 16) return Fail(name, std::to_string(bits) + "-bit samples (16-bit expected)");
  if (channels != 1 && channels != 2)
    return Fail(name, std::to_string(channels) + " channels (mono or stereo expected)");
  if (frequency < 1000 || frequency > 384000)
    return Fail(name, "sample rate " + std::to_string(frequency) + " Hz");
  // With one or two channels this leaves blockAlign at 2 or 4, so the division below is never by
  // zero.
  if (blockAlign != channels * 2) return Fail(name, "inconsistent block alignment");

  // Rounds down, dropping an incomplete last frame: 10 bytes of stereo give 2 frames, 4 samples,
  // and the last 2 bytes are ignored.
  const std::size_t frames = data.size() / blockAlign;
  std::vector<std::int16_t> samples(frames * channels);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(Read16(data.data() + 2 * i));
  return std::make_shared<AudioClip>(name, channels, static_cast<int>(frequency),
                                     std::move(samples));
}

std::shared_ptr<AudioClip> LoadWavFile(const std::string& path) {
  const std::string name = std::filesystem::path(path).stem().string();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Warning("Sound " + name + ": cannot open " + path + "; not loaded");
    return nullptr;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  return ParseWav(bytes, name);
}

// `samples` is interleaved and its size counts the samples of all channels together, not frames.
std::vector<std::uint8_t> EncodeWav(int channels, int frequency,
                                    std::span<const std::int16_t> samples) {
  std::vector<std::uint8_t> out;
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field: the 44 header bytes less 8, plus the
  // data.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, kFormatPcm);
  Put16(out, static_cast<std::uint16_t>(channels));
  Put32(out, static_cast<std::uint32_t>(frequency));
  // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
  Put32(out, static_cast<std::uint32_t>(frequency * channels * 2));
  Put16(out, static_cast<std::uint16_t>(channels * 2));
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (std::int16_t s : samples)
    Put16(out, static_cast<std::uint16_t>(s));
  return out;
}

}  // namespace engine
