/*
 * Checks how mission files are vetted before a flight: one parsed mission against a scene, the
 * helipad name lookup, and a folder of files on disk. The first test starts from a mission without
 * problems and makes one change per case, so each expected reason has one known cause. The last
 * test points the resource loader at a scratch folder, sweeps the files there and clears the
 * loader's cache at its end, since that state is static and would reach later tests.
 */
#include "game/missions/mission_files_check.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/prefs/scratch_folder.h"
#include "engine/resources/resources.h"
#include "game/missions/helipad_match.h"

namespace {

using game::Mission;
using testing_support::ScratchFolder;

// The lists differ in length so that the bound quoted in a message shows which list was used: 9
// helipads, 12 rescue points, 6 water points, and 6 + 12 = 18 for the two together. Helipad08 is
// the last name, so Helipad09 is the first that is absent.
game::MissionScene Scene() {
  game::MissionScene scene;
  for (int i = 0; i < 9; ++i)
    scene.helipadNames.push_back("Helipad0" + std::to_string(i));
  scene.rescuePoints = 12;
  scene.waterPoints = 6;
  scene.hardPoints = 5;
  return scene;
}

// Position 11 is the last one inside the 12 rescue points and lies past the 6 water points, so
// changing the mode to BombTransport is enough to put it out of range.
Mission Good() {
  return {"me24", "transport", "4", "TransportCargo", "Helipad02", "Helipad06", {"11", "3"}};
}

std::string Joined(const std::vector<std::string>& problems) {
  std::string out;
  for (const auto& p : problems)
    out += p + "; ";
  return out;
}

TEST(MissionFilesCheck, ReportsWhyAMissionWouldNotStart) {
  struct Case {
    const char* name;
    std::function<void(Mission&)> change;
    const char* reason;  // empty: no problem
  };
  const Case cases[] = {
      {"a good mission", [](Mission&) {}, ""},
      {"carriage return in the mode", [](Mission& m) { m.missionMode += "\r"; },
       "unknown mode \"TransportCargo\\x0D\""},
      {"free flight is no mission", [](Mission& m) { m.missionMode = "FreeFlight"; },
       "is not a mission mode"},
      {"start helipad missing", [](Mission& m) { m.from_helipad = "Helipad09"; },
       "FROM_HELIPAD \"Helipad09\" is not a helipad of the scene"},
      {"destination empty", [](Mission& m) { m.to_helipad = " "; }, "TO_HELIPAD is empty"},
      {"helipad text matches by containment", [](Mission& m) { m.to_helipad = "pad0"; },
       "picks the helipad \"Helipad08\""},
      {"position outside", [](Mission& m) { m.missionPosition[1] = "12"; },
       "position 2 = 12 is outside RescuePoints (12)"},
      {"negative position", [](Mission& m) { m.missionPosition[0] = "-1"; }, "is outside"},
      {"position not a number", [](Mission& m) { m.missionPosition[0] = "11\r"; },
       "position 1 \"11\\x0D\" is not a number"},
      {"lost last position", [](Mission& m) { m.missionPosition.pop_back(); },
       "TransportCargo needs 2 positions, the file has 1"},
      {"cargo drops where it picks up", [](Mission& m) { m.missionPosition[1] = "11"; },
       "positions must all differ"},
      {"wrong helicopter line", [](Mission& m) { m.nameHel = "belli47"; }, "NAME_HEL"},
      {"tour stop repeats",
       [](Mission& m) {
         // The repeat is in the first and third place, so comparing neighbours alone would miss
         // it.
         m.missionMode = "CompleteTour", m.missionPosition = {"1", "2", "1"};
       },
       "CompleteTour positions must all differ"},
      {"tour of one stop",
       [](Mission& m) { m.missionMode = "CompleteTour", m.missionPosition = {"1"}; },
       "needs 2 positions"},
      {"film over land past the water points",
       [](Mission& m) { m.missionMode = "FilmTornado", m.missionPosition = {"17"}; }, ""},
      {"film past both lists",
       [](Mission& m) { m.missionMode = "FilmTornado", m.missionPosition = {"18"}; },
       "outside WaterPoints+RescuePoints (18)"},
      {"bomb water point", [](Mission& m) { m.missionMode = "BombTransport"; },
       "position 1 = 11 is outside WaterPoints (6)"},
      {"VIP to a helipad",
       [](Mission& m) { m.missionMode = "TransportVIP", m.missionPosition = {"8"}; }, ""},
      {"VIP past the helipads",
       [](Mission& m) { m.missionMode = "TransportVIP", m.missionPosition = {"9"}; },
       "outside Helipads (9)"},
  };
  for (const Case& c : cases) {
    Mission m = Good();
    c.change(m);
    // The helicopter is asked for as ME24 while the mission holds me24, so the case without
    // problems also shows that letter case does not count.
    const std::string problems = Joined(game::MissionProblems(m, Scene(), "ME24", "transport", 4));
    if (*c.reason == '\0')
      EXPECT_EQ(problems, "") << c.name;
    else
      EXPECT_NE(problems.find(c.reason), std::string::npos) << c.name << ": " << problems;
  }
}

TEST(MissionFilesCheck, HelipadsMatchLikeTheMenu) {
  // Space, tab and capitals sit in the scene names here, so both sides of the comparison have to
  // be trimmed and folded. Helipad010 comes after the exact name because it contains helipad01 and
  // would win a search that takes the last containing name.
  const std::vector<std::string> names{" Helipad00", "HELIPAD01\t", "Helipad010", "Hospital"};
  EXPECT_EQ(game::FindHelipadIndex(names, "helipad00\r"), 0);
  EXPECT_EQ(game::FindHelipadIndex(names, "Helipad01"), 1);  // its own name, not Helipad010
  EXPECT_EQ(game::FindHelipadIndex(names, "Helipad02"), std::nullopt);
}

TEST(MissionFilesCheck, ListsEveryFileThatWouldNotStart) {
  ScratchFolder folder;
  engine::Resources::SetDataRoot(folder.Path());
  const std::string good =
      "NAME_HEL=me24\nMISSION_STYLE=tour\nMISSION_NUMBER=%\nMISSION_MODE=FlyRisky\n"
      "FROM_HELIPAD=Helipad00\nTO_HELIPAD=Helipad01\nMISSION_POSITION=4\n";
  for (int i = 0; i < 20; ++i) {
    std::string text = good;
    text.replace(text.find('%'), 1, std::to_string(i));
    if (i == 3) text.replace(text.find("FlyRisky"), 8, "FlyRiskier");
    if (i == 5) text = "NAME_HEL=me24\n";
    // A position counts only when its line ends in a line feed, so cutting that one character is
    // enough.
    if (i == 7) text.pop_back();  // the only position is lost
    if (i != 9) folder.Write("missions/me24/tour/Mission_" + std::to_string(i) + ".txt", text);
  }
  const auto problems = game::CheckMissionFiles({"me24"}, {"tour"}, Scene());
  std::vector<std::string> lines;
  for (const auto& p : problems)
    lines.push_back(p.file + ": " + p.reason);
  // The whole list is compared, so the other sixteen files must report nothing and the order must
  // follow the mission number.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Missions/me24/tour/Mission_3: unknown mode \"FlyRiskier\"",
                       "Missions/me24/tour/Mission_5: not a mission file (fewer than six lines, "
                       "or too large)",
                       "Missions/me24/tour/Mission_7: FlyRisky needs 1 positions, the file has 0",
                       "Missions/me24/tour/Mission_9: missing",
                   }));
  engine::Resources::ClearCache();
}

}  // namespace
