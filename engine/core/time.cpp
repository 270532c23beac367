/*
 * Advances the engine's clocks once a frame and works out how many fixed physics steps that frame
 * owes. BeginFrameTime updates the state and gets the plan from PlanFixedSteps. The Time methods
 * read the current engine's state; the frame delta and the game clock switch to their fixed-step
 * values while inFixedStep is set.
 */
#include "engine/core/time.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"

namespace engine {

// With 0.01 left over, a delta of 0.035 and a step of 0.02, the total of 0.045 gives 2 steps and
// leaves 0.005.
FixedStepPlan PlanFixedSteps(double accumulator, double scaledDelta, double fixedStep,
                             int maxSteps) {
  FixedStepPlan plan;
  if (fixedStep <= 0) return {0, 0};
  double total = accumulator + std::max(0.0, scaledDelta);
  // A tiny tolerance so that 0.02 + 0.02 + ... accumulates to whole steps despite rounding.
  double whole = std::floor(total / fixedStep + 1e-9);
  int steps = static_cast<int>(std::min<double>(whole, maxSteps));
  plan.steps = steps;
  // The tolerance can count a step the total falls just short of, so the remainder is kept from
  // going below zero.
  plan.accumulator = steps < whole ? 0.0 : std::max(0.0, total - steps * fixedStep);
  return plan;
}

FixedStepPlan BeginFrameTime(TimeState& s, double realDelta) {
  realDelta = std::max(0.0, realDelta);
  s.unscaledDeltaTime = realDelta;
  s.realtime += realDelta;
  s.unscaledTime += realDelta;
  // The cap comes before the scale, and the unscaled clocks above take the full frame time.
  double capped = std::min(realDelta, s.maximumDeltaTime);
  s.deltaTime = capped * s.timeScale;
  s.time += s.deltaTime;
  // With the defaults, (1/3) / 0.02 = 16.67 rounds up to 17 steps.
  int maxSteps = static_cast<int>(std::ceil(s.maximumDeltaTime / s.fixedDeltaTime - 1e-9));
  FixedStepPlan plan = PlanFixedSteps(s.accumulator, s.deltaTime, s.fixedDeltaTime, maxSteps);
  s.accumulator = plan.accumulator;
  return plan;
}

namespace {
TimeState& T() {
  return Engine::Current().TimeData();
}
}  // namespace

float Time::DeltaTime() {
  const TimeState& s = T();
  return static_cast<float>(s.inFixedStep ? s.fixedDeltaTime : s.deltaTime);
}
float Time::UnscaledDeltaTime() {
  return static_cast<float>(T().unscaledDeltaTime);
}
float Time::FixedDeltaTime() {
  return static_cast<float>(T().fixedDeltaTime);
}
void Time::SetFixedDeltaTime(float seconds) {
  // Zero and negative steps are ignored, as BeginFrameTime divides by this value.
  if (seconds > 0) T().fixedDeltaTime = seconds;
}
float Time::Now() {
  const TimeState& s = T();
  return static_cast<float>(s.inFixedStep ? s.fixedTime : s.time);
}
double Time::NowPrecise() {
  const TimeState& s = T();
  return s.inFixedStep ? s.fixedTime : s.time;
}
float Time::UnscaledNow() {
  return static_cast<float>(T().unscaledTime);
}
float Time::RealtimeSinceStartup() {
  return static_cast<float>(T().realtime);
}
float Time::FixedTime() {
  return static_cast<float>(T().fixedTime);
}
float Time::TimeScale() {
  return static_cast<float>(T().timeScale);
}
void Time::SetTimeScale(float scale) {
  T().timeScale = std::max(0.0f, scale);
}
long long Time::FrameCount() {
  return T().frameCount;
}
bool Time::InFixedStep() {
  return T().inFixedStep;
}

}  // namespace engine
