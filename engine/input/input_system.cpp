/*
 * Advances the process-wide input state by the engine's unscaled frame time.
 */
#include "engine/input/input_system.h"

#include "engine/input/input_state.h"

namespace engine {

void InputSystem::BeginFrame() {
  CurrentInput().BeginFrame(static_cast<float>(Engine::Current().TimeData().unscaledDeltaTime));
}

}  // namespace engine
