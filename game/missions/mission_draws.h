#pragma once
// The random part of one mission: start and destination helipads and the objective positions,
// drawn by mode from the sizes of the scene's lists, and the file text that records them. Every
// draw is a whole number from the engine's shared generator, so a seed repeats the files.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/mission_modes.h"

namespace game {

// Sizes of the lists a mission's numbers index.
struct MissionDrawInputs {
  int helipads = 0;             // MissionController.Helipads, in index order
  std::optional<int> hospital;  // index of the hospital helipad among them
  int rescuePoints = 0;         // land points
  int waterPoints = 0;          // points on the water or the coast
  int hardPoints = 0;           // risky-flight ring points
};

struct MissionDraw {
  int from = 0;  // start helipad index
  int to = 0;    // destination helipad index
  std::vector<int> positions;
};

// True when two different slots hold the same value other than -1.
bool HasDuplicateNonNegative(std::span<const int> values);

// Why mode cannot be drawn from these lists (too few helipads or points to draw the distinct
// values it needs, which would otherwise redraw for ever); empty when it can.
std::string MissingDrawInputs(int mode, const MissionDrawInputs& inputs);

// Draws one mission; MissingDrawInputs(mode, inputs) must be empty. A mode above CompleteTour
// logs "Tipo <name> nao esperado !" and gets one position, the destination helipad.
MissionDraw DrawMission(int mode, const MissionDrawInputs& inputs);

// The file text: six fixed lines and one MISSION_POSITION line per position, each ended by a
// line feed. `helicopterName` is the template's name as it is spelt.
std::string MissionText(std::string_view helicopterName, std::string_view style, int number,
                        int mode, const MissionDraw& draw);

}  // namespace game
