/*
 * Serialises mono samples into an in-memory WAV: the header fields go out first, in fixed order,
 * then the samples as 16-bit integers. The Put helpers append low byte first whatever the
 * machine's own byte order, as the format requires.
 */
#include "tools/asset_baker/wav_encode.h"

#include <algorithm>
#include <cmath>

namespace asset_baker {

namespace {
// The array type accepts four-character literals; the terminating zero is not written.
void PutText(std::vector<std::uint8_t>& out, const char (&text)[5]) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<std::uint8_t>(text[i]));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xff));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}
}  // namespace

std::vector<std::uint8_t> EncodeWav(std::span<const double> samples, int sampleRate) {
  constexpr std::uint16_t kChannels = 1;
  constexpr std::uint16_t kBits = 16;
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kChannels * kBits / 8);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  PutText(out, "RIFF");
  // Counts what follows this field: 4 bytes for WAVE, 24 for the format block and 8 for the data
  // header. One sample gives 36 + 2 = 38.
  Put32(out, 36 + dataBytes);
  PutText(out, "WAVE");
  PutText(out, "fmt ");
  Put32(out, 16);  // size of the PCM format block
  Put16(out, 1);   // PCM
  Put16(out, kChannels);
  Put32(out, static_cast<std::uint32_t>(sampleRate));
  Put32(out, static_cast<std::uint32_t>(sampleRate) * kChannels * kBits / 8);
  Put16(out, kChannels * kBits / 8);
  Put16(out, kBits);
  PutText(out, "data");
  Put32(out, dataBytes);
  for (double sample : samples) {
    // NaN would make the cast undefined; treat it as silence.
    const double clipped = std::isnan(sample) ? 0.0 : std::clamp(sample, -1.0, 1.0);
    // Scaling by 32767 keeps both ends in range: -1 becomes -32767, and 0.5 rounds to 16384.
    const auto value = static_cast<std::int16_t>(std::lround(clipped * 32767.0));
    Put16(out, static_cast<std::uint16_t>(value));
  }
  return out;
}

}  // namespace asset_baker
