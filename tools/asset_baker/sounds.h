#pragma once
// The game's sound effects, synthesised from recipes. Loops are built to repeat seamlessly:
// every tone has a whole number of cycles in the loop, noise is filtered around the seam and
// sound events wrap past the end back to the start.
#include <string>
#include <vector>

#include "tools/asset_baker/synth.h"

namespace asset_baker {

struct Sound {
  std::string Name;  // file name without extension, e.g. "rotor"
  bool Loop = false;
  Buffer Samples;  // mono, kSampleRate
};

std::vector<Sound> MakeSounds();

}  // namespace asset_baker
