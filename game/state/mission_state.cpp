/*
 * Reads and advances mission progress, held as one integer per mission in the preference store.
 * Each access is built on MissionStateKey, and reads go through ReadMissionStateValue, which
 * answers 0 for a style or index that has no key. InitialiseMissionStates fills the store once;
 * after that CompleteMission moves the states on.
 */
#include "game/state/mission_state.h"

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/state/helicopter_id.h"
#include "game/state/mission_styles.h"
#include "game/state/pref_keys.h"

namespace game {
namespace {

bool HasStoredMissions(std::string_view style) {
  const MissionStyle* s = FindMissionStyle(style);
  return s && s->hasStoredMissions;
}

bool InRange(int index) {
  return index >= 0 && index < kMissionsPerStyle;
}

void Write(std::string_view helicopter, std::string_view style, int index, MissionState state) {
  engine::Prefs::SetInt(MissionStateKey(helicopter, style, index), static_cast<int>(state));
}

}  // namespace

std::string MissionStateKey(std::string_view helicopter, std::string_view style, int index) {
  return HelicopterIdentifier(helicopter) + "_" + ToLowerAscii(style) + "_" + std::to_string(index);
}

int ReadMissionStateValue(std::string_view helicopter, std::string_view style, int index) {
  if (!HasStoredMissions(style) || !InRange(index)) return 0;
  return engine::Prefs::GetInt(MissionStateKey(helicopter, style, index), 0);
}

MissionState ReadMissionState(std::string_view helicopter, std::string_view style, int index) {
  int v = ReadMissionStateValue(helicopter, style, index);
  if (v == 1) return MissionState::Available;
  if (v == 2) return MissionState::Completed;
  return MissionState::NotAvailable;
}

bool InitialiseMissionStates(const std::vector<std::string>& helicopters) {
  if (engine::Prefs::GetInt(PrefKeys::kBuildMissions, 0) != 0) return false;
  // The style loop takes the first kStoredStyleCount table rows, so styles with stored missions
  // must stay ahead of "freefly" in kMissionStyles.
  for (const std::string& heli : helicopters)
    for (int s = 0; s < kStoredStyleCount; ++s)
      for (int i = 0; i < kMissionsPerStyle; ++i)
        Write(heli, kMissionStyles[s].id, i, MissionState::Available);
  // Set after the loops, so a pass that stops half-way leaves the flag at 0 and the next call
  // writes everything again.
  engine::Prefs::SetInt(PrefKeys::kBuildMissions, 1);
  return true;
}

// Tests the raw number, so a stored 3 can start although ReadMissionState reports it as
// NotAvailable.
bool IsMissionStartable(std::string_view helicopter, std::string_view style, int index) {
  return ReadMissionStateValue(helicopter, style, index) != 0;
}

int CountCompletedMissions(std::string_view helicopter, std::string_view style) {
  int count = 0;
  for (int i = 0; i < kMissionsPerStyle; ++i)
    if (ReadMissionStateValue(helicopter, style, i) == 2) ++count;
  return count;
}

int CompleteMission(std::string_view helicopter, std::string_view style, int index) {
  if (!HasStoredMissions(style) || !InRange(index)) {
    engine::Log::Warning("Mission state: no stored mission " +
                         MissionStateKey(helicopter, style, index) + " to complete");
    // The running index advances even though nothing was stored.
    return index + 1;
  }
  // Only the exact values move on: a value this game never writes (a newer version's state,
  // say) is kept as it is.
  if (ReadMissionStateValue(helicopter, style, index) == 1)
    Write(helicopter, style, index, MissionState::Completed);
  int next = index + 1;
  // Demanding exactly 0 keeps a replay from turning a Completed next mission back to Available.
  // Index 19 gives 20, which is out of range, so nothing is unlocked.
  if (InRange(next) && ReadMissionStateValue(helicopter, style, next) == 0)
    Write(helicopter, style, next, MissionState::Available);
  return next;
}

}  // namespace game
