#pragma once
// The texts of the loading screen.
#include <string>

namespace game {

// A load's progress (0..1) as a whole percentage with thousands grouping: 0.9 -> "90%".
std::string ProgressText(float progress);
// "V2.8.2 (28226) Q5": the build's version, its code and the quality level in use.
std::string VersionLine(int qualityLevel);

}  // namespace game
