#include "game/flight/key_tilt.h"

#include <algorithm>
#include <cmath>

namespace game {

engine::Vector3 KeyTilt(float roll, float pitch) {
  const float reach = std::sin(kKeyTiltDegrees * engine::Math::kDeg2Rad);
  const float x = -std::clamp(roll, -1.0f, 1.0f) * reach;
  const float y = std::clamp(pitch, -1.0f, 1.0f) * reach;
  // Both keys at once stay a unit vector, facing up.
  const float side = std::sqrt(x * x + y * y);
  const float scale = side > reach ? reach / side : 1.0f;
  const float sx = x * scale, sy = y * scale;
  return {sx, sy, -std::sqrt(std::max(0.0f, 1 - sx * sx - sy * sy))};
}

}  // namespace game
