#pragma once
// A sound loaded into memory: 16-bit PCM, mono or stereo. Only mono clips are placed in the
// world by positional playback; stereo ones always play flat.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples);

  const std::string& Name() const { return name_; }
  int Channels() const { return channels_; }
  int Frequency() const { return frequency_; }  // samples per second per channel
  std::size_t SampleFrames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  float Length() const { return length_; }                               // seconds at pitch 1
  const std::vector<std::int16_t>& Samples() const { return samples_; }  // interleaved

 private:
  std::string name_;
  int channels_;
  int frequency_;
  std::vector<std::int16_t> samples_;
  float length_;
};

// Reads a RIFF/WAVE image. Anything but 16-bit PCM with one or two channels, or a damaged file,
// logs one line naming `name` and gives null.
std::shared_ptr<AudioClip> ParseWav(std::span<const std::uint8_t> bytes, const std::string& name);
// Reads a WAV file; the clip is named after the file without folder and extension.
std::shared_ptr<AudioClip> LoadWavFile(const std::string& path);

// A 16-bit PCM WAV image of the clip (for tools and tests).
std::vector<std::uint8_t> EncodeWav(int channels, int frequency,
                                    std::span<const std::int16_t> samples);

}  // namespace engine
