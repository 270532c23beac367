#pragma once
// Per helicopter, style and mission index, whether a mission can be played, kept in the
// preference store under the key "<helicopter id>_<style id>_<index>" ("me24_army_2").
// Only the six styles with stored missions and indexes 0..19 have keys.
#include <string>
#include <string_view>
#include <vector>

namespace game {

enum class MissionState : int {
  NotAvailable = 0,
  Available = 1,
  Completed = 2
};

constexpr int kMissionsPerStyle = 20;

// The key, with the helicopter identifier (clone suffix dropped) and style lower-cased.
std::string MissionStateKey(std::string_view helicopter, std::string_view style, int index);
// The stored value as it is (0 when absent, or outside the stored styles and indexes).
int ReadMissionStateValue(std::string_view helicopter, std::string_view style, int index);
// An absent key reads NotAvailable, and so does a value other than 1 and 2. Keys outside the stored
// styles and indexes read the same.
MissionState ReadMissionState(std::string_view helicopter, std::string_view style, int index);

// Writes Available for every helicopter, stored style and index, then "BuildMissions" = 1, but
// only while "BuildMissions" reads 0. True when it wrote.
bool InitialiseMissionStates(const std::vector<std::string>& helicopters);
// A mission may start unless its key reads 0.
bool IsMissionStartable(std::string_view helicopter, std::string_view style, int index);
// The number of indexes 0..19 of the helicopter and style that read Completed.
int CountCompletedMissions(std::string_view helicopter, std::string_view style);
// A won flight: the mission at `index` goes from Available to Completed (any other value is
// left alone), then the next index, when below 20 and reading exactly 0, becomes Available.
// Returns the advanced running index (index + 1). A style without stored missions or an index
// outside 0..19 logs one line and writes nothing.
int CompleteMission(std::string_view helicopter, std::string_view style, int index);

}  // namespace game
