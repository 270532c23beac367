/*
 * Starts a one-shot, a repeating and a coroutine timer together, so that their counts can be
 * compared under one time scale.
 */
#include "engine/scenario/clock_probe.h"

namespace engine {

RC_REGISTER_COMPONENT(ClockProbe);

void ClockProbe::Describe(Fields& f) {
  f.Field("onceCount", onceCount);
  f.Field("tickCount", tickCount);
  f.Field("routineStage", routineStage);
  f.Field("frameSeconds", frameSeconds);
  f.Method("Once", &ClockProbe::Once);
  f.Method("Tick", &ClockProbe::Tick);
}

void ClockProbe::Start() {
  Invoke("Once", 1.0f);
  InvokeRepeating("Tick", 0.5f, 0.5f);
  StartCoroutine(Stages());
}

Coroutine ClockProbe::Stages() {
  co_await WaitForSeconds(2.0f);
  routineStage = 1;
  // Counts real seconds, so this stage ends even at time scale 0.
  co_await WaitForSecondsRealtime(1.0f);
  routineStage = 2;
}

}  // namespace engine
