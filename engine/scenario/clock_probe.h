#pragma once
// A component for the engine's own scenario tests: it counts its timers and routine stages so a
// scenario can check game time, real time and the time scale through the real app.
#include "engine/core/core.h"

namespace engine {

class ClockProbe : public Component {
  RC_COMPONENT(ClockProbe)
 public:
  int onceCount = 0;       // "Once" after 1 game second
  int tickCount = 0;       // "Tick" every 0.5 game seconds from 0.5 s
  int routineStage = 0;    // 1 after 2 game seconds, 2 after 1 more real second
  float frameSeconds = 0;  // sum of frame times seen by Update (scaled)

  void Describe(Fields& f) override;
  void Once() { ++onceCount; }
  void Tick() { ++tickCount; }

 protected:
  void Start() override;
  void Update() override { frameSeconds += Time::DeltaTime(); }

 private:
  Coroutine Stages();
};

}  // namespace engine
