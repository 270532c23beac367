/*
 * Turns the helipad texts and first position of a mission into the indexes a flight starts from.
 * ReadHandOver resolves the start helipad, then the destination, then the position, and stops at
 * the first that fails, so `error` carries one reason. Both helipad look-ups go through
 * FindHelipadIndex.
 */
#include "game/missions/helipad_match.h"

#include "engine/core/resource_path.h"
#include "game/missions/mission.h"
#include "game/state/mission_styles.h"

namespace game {

std::string_view TrimAsciiSpace(std::string_view text) {
  constexpr std::string_view kSpace = " \t\n\r\v\f";
  const std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  // The result is a view into the caller's text, so it must not outlive it. For " a b " first is 1
  // and the last kept index 3, giving length 3.
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::optional<int> FindHelipadIndex(std::span<const std::string> helipadNames,
                                    std::string_view text) {
  const std::string wanted = ToLowerAscii(TrimAsciiSpace(text));
  // An empty text is contained in every name, so without this test it would pick the last helipad.
  if (wanted.empty()) return std::nullopt;
  std::optional<int> containing;
  for (std::size_t i = 0; i < helipadNames.size(); ++i) {
    const std::string name = ToLowerAscii(TrimAsciiSpace(helipadNames[i]));
    if (name == wanted) return static_cast<int>(i);
    // The loop goes on after a loose match, since an exact name may still follow. Text "pad1"
    // against Helipad1, Helipad10, Helipad12 ends with index 2.
    if (name.find(wanted) != std::string::npos) containing = static_cast<int>(i);
  }
  return containing;
}

std::optional<MissionHandOver> ReadHandOver(const Mission& mission,
                                            std::span<const std::string> helipadNames,
                                            std::string_view source, std::string& error) {
  // Line numbers of the file: the helipads on lines 5 and 6, the first position on line 7.
  const std::string where = "mission file " + engine::PrintablePath(source) + " line ";
  auto quoted = [](std::string_view text) { return "\"" + engine::PrintablePath(text) + "\""; };
  MissionHandOver handOver;
  const std::optional<int> from = FindHelipadIndex(helipadNames, mission.from_helipad);
  if (!from) {
    error =
        where + "5: FROM_HELIPAD " + quoted(mission.from_helipad) + " is no helipad of the scene";
    return std::nullopt;
  }
  const std::optional<int> to = FindHelipadIndex(helipadNames, mission.to_helipad);
  if (!to) {
    error = where + "6: TO_HELIPAD " + quoted(mission.to_helipad) + " is no helipad of the scene";
    return std::nullopt;
  }
  if (mission.missionPosition.empty()) {
    error = where + "7: no MISSION_POSITION";
    return std::nullopt;
  }
  // Unlike the helipad names this text is not trimmed, so "3 " is refused. Whether the index fits
  // a point list is not checked here.
  const std::optional<int> position = ParseMissionPosition(mission.missionPosition.front());
  if (!position) {
    error = where + "7: MISSION_POSITION " + quoted(mission.missionPosition.front()) +
            " is not a number";
    return std::nullopt;
  }
  handOver.fromHelipad = *from;
  handOver.toHelipad = *to;
  handOver.firstPosition = *position;
  return handOver;
}

}  // namespace game
