// What makes one mission record unplayable, without touching files.
#include <algorithm>

#include "engine/core/resource_path.h"
#include "game/missions/helipad_match.h"
#include "game/missions/mission_files_check.h"
#include "game/state/mission_styles.h"

namespace game {
namespace {

using M = MissionModes;

// The list each position of a mode indexes, in file order. The tour reads every position as a
// stop; the last entry repeats for its third and fourth stops.
struct PositionRule {
  // These names are used twice: ListSize finds the size by them, and the messages print them.
  std::vector<const char*> lists;
  int atLeast = 0;
  // Positions beyond this count are neither parsed nor reported.
  int atMost = 0;
  bool distinct = false;
};

// States per mode what CheckPositions demands. It has to match what DrawMission produces, in
// number and in order: a bomb transport has its water point first and its rescue point second.
PositionRule RuleFor(M mode) {
  switch (mode) {
    case M::BombTransport:
      return {{"WaterPoints", "RescuePoints"}, 2, 2, false};
    case M::InspectBoat:
    case M::SearchObject:
    case M::RescueVictim:
      return {{"WaterPoints"}, 1, 1, false};
    case M::FilmTornado:
      return {{"WaterPoints+RescuePoints"}, 1, 1, false};
    case M::TransportCargo:
      return {{"RescuePoints", "RescuePoints"}, 2, 2, true};
    case M::FlyRisky:
      return {{"HardPoints"}, 1, 1, false};
    case M::TransportVIP:
    case M::TransportPresident:
      return {{"Helipads"}, 1, 1, false};
    case M::CompleteTour:
      return {{"RescuePoints", "RescuePoints", "RescuePoints", "RescuePoints"}, 2, 4, true};
    default:  // the land objectives
      return {{"RescuePoints"}, 1, 1, false};
  }
}

// A name that matches none of the tests gets the joined size, which is how
// "WaterPoints+RescuePoints" is served. A new list name therefore needs its own line here.
int ListSize(std::string_view list, const MissionScene& scene) {
  if (list == "WaterPoints") return scene.waterPoints;
  if (list == "RescuePoints") return scene.rescuePoints;
  if (list == "HardPoints") return scene.hardPoints;
  if (list == "Helipads") return static_cast<int>(scene.helipadNames.size());
  return scene.waterPoints + scene.rescuePoints;
}

std::string Quoted(std::string_view text) {
  return "\"" + engine::PrintablePath(text) + "\"";
}

// Adds at most one problem per helipad: empty text, no match, or a match under a different name.
void CheckHelipad(const char* key, const std::string& text, const MissionScene& scene,
                  std::vector<std::string>& problems) {
  if (TrimAsciiSpace(text).empty()) {
    problems.push_back(std::string(key) + " is empty");
    return;
  }
  std::optional<int> index = FindHelipadIndex(scene.helipadNames, text);
  if (!index) {
    problems.push_back(std::string(key) + " " + Quoted(text) + " is not a helipad of the scene");
    return;
  }
  const std::string& picked = scene.helipadNames[*index];
  // FindHelipadIndex may settle on a helipad whose name is not the text given. Case and outer
  // spaces are ignored here; any other difference is reported together with the helipad that would
  // really be used.
  if (ToLowerAscii(TrimAsciiSpace(picked)) != ToLowerAscii(TrimAsciiSpace(text)))
    problems.push_back(std::string(key) + " " + Quoted(text) + " picks the helipad " +
                       Quoted(picked));
}

// Checks count, then each value, then distinctness, adding to problems without stopping, so one
// pass can report several faults of the same file.
void CheckPositions(M mode, const Mission& mission, const MissionScene& scene,
                    std::vector<std::string>& problems) {
  const PositionRule rule = RuleFor(mode);
  const int count = static_cast<int>(mission.missionPosition.size());
  const std::string name = MissionModeName(static_cast<int>(mode));
  if (count < rule.atLeast) {
    problems.push_back(name + " needs " + std::to_string(rule.atLeast) +
                       " positions, the file has " + std::to_string(count));
  }
  std::vector<int> values;
  // Too few positions do not end the check: those present are still examined. Both limits are
  // needed, as the file may hold fewer or more than the rule allows.
  for (int i = 0; i < count && i < rule.atMost; ++i) {
    const std::string& text = mission.missionPosition[i];
    std::optional<int> value = ParseMissionPosition(text);
    if (!value) {
      problems.push_back("position " + std::to_string(i + 1) + " " + Quoted(text) +
                         " is not a number");
      // Text that is not a number is left out of values, so it cannot count as a duplicate.
      continue;
    }
    // The index is clamped to the last entry, so a rule may name fewer lists than it allows
    // positions without reading past the end.
    const char* list = rule.lists[std::min<std::size_t>(i, rule.lists.size() - 1)];
    const int size = ListSize(list, scene);
    // The size itself is already outside: with 8 rescue points 0 to 7 pass, and 8 gives "position
    // 1 = 8 is outside RescuePoints (8)".
    if (*value < 0 || *value >= size)
      problems.push_back("position " + std::to_string(i + 1) + " = " + std::to_string(*value) +
                         " is outside " + list + " (" + std::to_string(size) + ")");
    // Values out of range are kept as well, so two equal ones are reported both as outside and as
    // not differing.
    values.push_back(*value);
  }
  if (rule.distinct) {
    // Sorting brings equal values next to each other, where adjacent_find sees them: {4, 1, 4}
    // becomes {1, 4, 4}.
    std::vector<int> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
      problems.push_back(name + " positions must all differ");
  }
}

}  // namespace

// Compares the record with the place it was read from, then checks helipads, mode and positions,
// collecting every reason instead of returning at the first.
std::vector<std::string> MissionProblems(const Mission& mission, const MissionScene& scene,
                                         const std::string& helicopter, const std::string& style,
                                         int index) {
  std::vector<std::string> problems;
  // Only the expected name is lower-cased here, so the record's own value must already be in lower
  // case to match; the style below works the same way.
  if (mission.nameHel != ToLowerAscii(helicopter))
    problems.push_back("NAME_HEL " + Quoted(mission.nameHel) + " is not " + Quoted(helicopter));
  if (mission.missionType != ToLowerAscii(style))
    problems.push_back("MISSION_STYLE " + Quoted(mission.missionType) + " is not " + Quoted(style));
  // Compared as text, so "03" does not match index 3.
  if (mission.missionNumber != std::to_string(index))
    problems.push_back("MISSION_NUMBER " + Quoted(mission.missionNumber) + " is not " +
                       std::to_string(index));
  CheckHelipad("FROM_HELIPAD", mission.from_helipad, scene, problems);
  CheckHelipad("TO_HELIPAD", mission.to_helipad, scene, problems);

  const std::optional<MissionModes> mode = mission.MissionModeEnum();
  if (!mode) {
    problems.push_back("unknown mode " + Quoted(mission.missionMode));
  } else if (static_cast<int>(*mode) > kLastPlayableMode) {
    problems.push_back("mode " + mission.missionMode + " is not a mission mode");
  } else {
    CheckPositions(*mode, mission, scene, problems);
  }
  return problems;
}

}  // namespace game
