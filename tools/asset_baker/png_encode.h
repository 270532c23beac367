#pragma once
#include <cstdint>
#include <vector>

#include "tools/asset_baker/picture.h"

namespace asset_baker {

// PNG bytes of the picture (RGBA, 8 bits per channel). Same picture, same bytes.
std::vector<std::uint8_t> EncodePng(const Picture& picture);

}  // namespace asset_baker
