#pragma once
// One function per sound. Shared between the sound files of the baker; not used elsewhere.
// Sound events (a thump, a bubble, a crack) get buffers long enough for their envelopes to die
// away, about seven decay times, so none is cut off with a click.
#include <cstddef>

#include "tools/asset_baker/synth.h"

namespace asset_baker {

// sin of `cycles` whole cycles across a loop of `length` samples, at sample `index`: exactly
// periodic whatever the loop length.
double LoopSine(std::size_t index, double cycles, std::size_t length, double phase = 0.0);

// Oscillator that follows a changing frequency without jumps in phase.
class Oscillator {
 public:
  double Step(double frequencyHz);  // returns the phase (radians) before the step

 private:
  double phase_ = 0.0;
};

// Rotor and turbine: loops the game pitches with rotor speed and engine power.
Buffer MakeRotor();
Buffer MakeEngine();
Buffer MakeEngineIdle();
Buffer MakeStarter();
Buffer MakeShutdown();

// The world around the helicopter.
Buffer MakeExplosion();
Buffer MakeThunder();
Buffer MakeWater();
Buffer MakeTraffic();
Buffer MakeMissile();
Buffer MakeSiren();

// Interface and rewards.
Buffer MakeChime();
Buffer MakeWin();
Buffer MakeClick();

}  // namespace asset_baker
