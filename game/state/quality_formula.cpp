/*
 * Scores a device from processors, memory and screen size, then maps the score to a quality
 * profile.
 */
#include "game/state/quality_formula.h"

#include <algorithm>

namespace game {

int CountedProcessors(int processorCount) {
  return std::clamp(processorCount, 1, 4);
}

int MemoryBonus(int systemMemoryMB, int graphicsMemoryMB) {
  const int free = systemMemoryMB - graphicsMemoryMB;
  if (free >= 1024) return 2;
  if (free >= 512) return 1;
  return 0;
}

int ScreenPenalty(long long pixels) {
  if (pixels >= 2073600) return 0;  // 1920 x 1080
  if (pixels >= 921600) return 1;   // 1280 x 720
  if (pixels >= 614400) return 2;   // 1024 x 600
  if (pixels >= 307200) return 3;   // 640 x 480
  return 4;
}

// Example: 8 processors count as 4, 4096 MB less 512 MB adds 2, and 1280 x 720 takes off 1. The
// sum is 5, so the profile is 4.
int AutomaticQualityLevel(const DeviceFacts& facts) {
  const long long pixels =
      static_cast<long long>(std::max(facts.screenWidth, 0)) * std::max(facts.screenHeight, 0);
  const int q = CountedProcessors(facts.processorCount) +
                MemoryBonus(facts.systemMemoryMB, facts.graphicsMemoryMB) - ScreenPenalty(pixels);
  return std::clamp(q - 1, 0, 5);
}

}  // namespace game
