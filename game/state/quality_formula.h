#pragma once
// The device quality profile the loading scene picks on a device's first run: processors
// (counted up to 4) plus a memory bonus, less a penalty for small screens, less one, kept to the
// real profiles 0..5.
//
//   bonus:   2 when system minus graphics memory is at least 1024 MB, 1 from 512 MB, else 0
//   penalty: 0 from 1920 x 1080 pixels, 1 from 1280 x 720, 2 from 1024 x 600, 3 from 640 x 480,
//            4 below
#include <string>

namespace game {

struct DeviceFacts {
  int systemMemoryMB = 0;
  int graphicsMemoryMB = 0;
  int processorCount = 1;
  int screenWidth = 0;
  int screenHeight = 0;
};

// The processor count as the formula counts it: 1..4.
int CountedProcessors(int processorCount);
int MemoryBonus(int systemMemoryMB, int graphicsMemoryMB);
int ScreenPenalty(long long pixels);
// 0..5.
int AutomaticQualityLevel(const DeviceFacts& facts);

}  // namespace game
