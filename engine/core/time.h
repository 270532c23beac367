#pragma once
// Game time. The engine owns one TimeState; Time reads it. During physics steps the frame time
// reads as the fixed step, as game code expects.
namespace engine {

struct TimeState {
  double time = 0;          // game seconds since start, scaled
  double unscaledTime = 0;  // seconds since start, unscaled
  double realtime = 0;      // real seconds since start (sum of real frame times)
  double deltaTime = 0;     // this frame, scaled and capped
  double unscaledDeltaTime = 0;
  double fixedDeltaTime = 0.02;
  double fixedTime = 0;  // game time of the last physics step
  double timeScale = 1;
  double maximumDeltaTime = 1.0 / 3.0;  // caps a stalled frame so steps cannot spiral
  double accumulator = 0;               // scaled time not yet consumed by physics steps
  long long frameCount = 0;
  bool inFixedStep = false;
};

// How many fixed steps this frame runs, and the time left over for the next frame.
struct FixedStepPlan {
  int steps = 0;
  double accumulator = 0;
};
// Pure: accumulator + scaledDelta is consumed in whole fixed steps; at most maxSteps run and
// time beyond them is dropped (a stall then slows the game rather than freezing it).
FixedStepPlan PlanFixedSteps(double accumulator, double scaledDelta, double fixedStep,
                             int maxSteps);

// Advances the clocks for a new frame of realDelta seconds; returns the physics plan.
FixedStepPlan BeginFrameTime(TimeState& state, double realDelta);

class Time {
 public:
  static float DeltaTime();  // the fixed step inside FixedUpdate
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float Now();  // game time (scaled), seconds
  static double NowPrecise();
  static float UnscaledNow();
  static float RealtimeSinceStartup();
  static float FixedTime();
  static float TimeScale();
  static void SetTimeScale(float scale);  // negative values are taken as 0
  static long long FrameCount();
  static bool InFixedStep();
};

}  // namespace engine
