#pragma once
// What the flight controls ask of the device, in one place: whether the game runs as a mobile
// build (tilt steering, on-screen buttons instead of keys) and the graphics quality level
// (0 lowest; ground dust needs 2 and more). Both come from the toolkit: the running platform
// (a desktop run started with --platform android is mobile) and the quality profile.
namespace game {

struct DeviceInfo {
  static bool IsMobile();
  static int QualityLevel();
};

}  // namespace game
