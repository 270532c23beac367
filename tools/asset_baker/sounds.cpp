/*
 * Provides two sine helpers for the recipes and the table that `MakeSounds` walks to bake the
 * sounds in order. One helper derives phase from the sample index, for fixed tones that close on a
 * loop; the other accumulates it, for sweeping pitches.
 */
#include "tools/asset_baker/sounds.h"

#include <cmath>

#include "tools/asset_baker/sound_recipes.h"

namespace asset_baker {

double LoopSine(std::size_t index, double cycles, std::size_t length, double phase) {
  return std::sin(kTwoPi * cycles * static_cast<double>(index) / static_cast<double>(length) +
                  phase);
}

double Oscillator::Step(double frequencyHz) {
  const double phase = phase_;
  // Wrapping keeps the phase small over long sounds. Harmonics taken as sin(k * phase) survive the
  // wrap only when k is a whole number.
  phase_ = std::fmod(phase_ + kTwoPi * frequencyHz / kSampleRate, kTwoPi);
  return phase;
}

std::vector<Sound> MakeSounds() {
  struct Recipe {
    const char* Name;
    bool Loop;
    Buffer (*Make)();
  };
  static constexpr Recipe kRecipes[] = {
      {"rotor", true, MakeRotor},
      {"engine", true, MakeEngine},
      {"engine_idle", true, MakeEngineIdle},
      {"starter", false, MakeStarter},
      {"shutdown", false, MakeShutdown},
      {"explosion", false, MakeExplosion},
      {"thunder", false, MakeThunder},
      {"water", true, MakeWater},
      {"traffic", true, MakeTraffic},
      {"missile", false, MakeMissile},
      {"siren", true, MakeSiren},
      {"chime", false, MakeChime},
      {"win", false, MakeWin},
      {"click", false, MakeClick},
  };
  std::vector<Sound> sounds;
  for (const Recipe& recipe : kRecipes)
    sounds.push_back({recipe.Name, recipe.Loop, recipe.Make()});
  return sounds;
}

}  // namespace asset_baker
