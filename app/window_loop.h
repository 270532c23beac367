#pragma once
// The interactive run: a window, real input and sound, frames paced to the display.
#include <string>
#include <vector>

namespace app {

// Runs the game in a window until it is closed or the game quits; returns the exit code.
int RunWindow(std::vector<std::string> args);
// Renders offscreen: plays the scenario if one is given, then writes the last frame as PNG.
int RunShot(std::vector<std::string> args);

}  // namespace app
