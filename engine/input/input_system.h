#pragma once
// Turns the input fed since the last frame into this frame's state, first thing in the frame
// (before UI pointer events and game code). The app and headless runs add it:
//   engine.AddSystem(std::make_unique<InputSystem>());
// It reads the frame's real time, so smoothed axes still move while the game is paused.
#include "engine/core/engine.h"

namespace engine {

class InputSystem final : public EngineSystem {
 public:
  int Order() const override { return -1000; }
  void BeginFrame() override;
};

}  // namespace engine
