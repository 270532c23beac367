#pragma once
// Mission styles by their lower-case text id. The id names the style's mission folder and the
// middle part of the mission state keys; the menu's style buttons are "mission_" + id.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "game/state/missions.h"

namespace game {

struct MissionStyle {
  std::string_view id;
  // What the menu sets as MissionController.currentMission; free flight sets none.
  std::optional<Missions> mission;
  bool hasStoredMissions;
};

// In the order the mission-state initialiser walks them.
inline constexpr std::array<MissionStyle, 7> kMissionStyles{{
    {"free", Missions::FREE, true},
    {"army", Missions::ARMY, true},
    {"coastguard", Missions::COASTGUARD, true},
    {"transport", Missions::TRANSPORT, true},
    {"tvnews", Missions::TVNEWS, true},
    {"tour", Missions::TOUR, true},
    {"freefly", std::nullopt, false},
}};
// Styles 0..5 have stored missions; "freefly" has none.
constexpr int kStoredStyleCount = 6;
constexpr std::string_view kFreeFlyStyle = "freefly";
constexpr std::string_view kStyleButtonPrefix = "mission_";

// The style by id (case-insensitive); null for an unknown id.
const MissionStyle* FindMissionStyle(std::string_view id);
// The style id of a style button: the text after the first "_", lower-cased ("mission_Army"
// gives "army", "mission_army_old" gives "army_old"); empty when the name has no "_".
std::string StyleIdFromButtonName(std::string_view buttonName);

// Lower-cases ASCII letters; identifiers and style ids are plain ASCII.
std::string ToLowerAscii(std::string_view text);

}  // namespace game
