#pragma once
// The graphics quality levels: seven profiles, 0 (lowest) to 6. Levels 0 to 5 are the real
// profiles the loading scene chooses from; level 6, "Automatic", is where a run starts and
// tells the loading scene to pick a profile from the device. Later code reads the level
// (view distance, traffic density, clouds) and the profile's name (real-time shadows only on
// "MobileHigh" and "Desktop").
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace toolkit {

struct QualityProfile {
  std::string name;
  float viewDistance;    // metres: far clipping of the flight cameras, fog end
  bool shadows;          // real-time shadows (else blob shadows)
  float shadowDistance;  // metres from the camera that real-time shadows reach
  float particleScale;   // 0..1: share of each emitter's authored particle count
  bool effects;          // lens flares, ground dust, rotor wash
  int antiAliasing;      // multisample count: 0, 2 or 4
  int pixelLightCount;   // point lights lit per pixel, 0..4
};

struct QualitySettings {
  static constexpr int kLevelCount = 7;
  static constexpr int kAutomatic = 6;

  static const std::array<QualityProfile, kLevelCount>& Levels();
  static std::vector<std::string> Names();

  static int GetQualityLevel();
  // Switches profile; a level outside 0..6 logs one line and is clamped. With
  // applyExpensiveChanges the profile's costly parts (anti-aliasing, shadow maps) are applied
  // now rather than left for the next scene.
  static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
  static const QualityProfile& Current();

  // Anti-aliasing in effect: the profile's, unless switched off for the device.
  static int AntiAliasing();
  static void SetAntiAliasing(int samples);

  // Puts a profile into effect in the renderer; the app installs it. Called on every switch.
  using Applier =
      std::function<void(const QualityProfile& profile, int antiAliasing, bool expensive)>;
  static void SetApplier(Applier applier);
};

}  // namespace toolkit
