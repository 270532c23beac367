#pragma once
// Facts about the machine the game runs on, read from the machine itself: memory from the
// kernel, processor count, dedicated graphics memory where the driver tells it, and the pixel
// size of what the game draws.
#include <optional>

#include <glm/glm.hpp>

namespace toolkit::SystemInfo {

// Physical memory in MB; nothing when it cannot be read.
std::optional<int> SystemMemorySize();
// Dedicated video memory in MB; 0 when the graphics share system memory or the driver does
// not say (software rendering, most integrated chips).
int GraphicsMemorySize();
// Logical processors, at least 1.
int ProcessorCount();
// Pixels of the drawable: the render system's window or picture size, else the UI's screen,
// else 1280 x 720.
glm::ivec2 ScreenSize();

}  // namespace toolkit::SystemInfo
