#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace asset_baker {

// Bytes of a canonical 44-byte-header PCM WAV file: 16-bit, mono. Samples are in [-1, 1];
// anything outside is clipped rather than wrapped.
std::vector<std::uint8_t> EncodeWav(std::span<const double> samples, int sampleRate);

}  // namespace asset_baker
