// Any bytes as a WAV file: a clip comes back only when it is whole and sound.
#include <span>

#include "engine/audio/audio_clip.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  const auto clip = engine::ParseWav(std::span<const std::uint8_t>(data, size), "fuzz");
  if (!clip) return 0;
  if (clip->Channels() < 1 || clip->Channels() > 2 || clip->Frequency() <= 0)
    fuzz::Broken("a clip with an impossible format");
  if (clip->Samples().size() % static_cast<std::size_t>(clip->Channels()) != 0)
    fuzz::Broken("a clip with half a frame");
  if (clip->Samples().size() * 2 > size) fuzz::Broken("more samples than bytes");
  return 0;
}
