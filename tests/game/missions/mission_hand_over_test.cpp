// A mission file's helipads and first position as the flight takes them: exact names first,
// and a file that names no helipad or gives no usable position starts nothing.
#include <gtest/gtest.h>

#include "game/missions/helipad_match.h"
#include "game/missions/mission.h"

namespace missiontest {
namespace {

using game::FindHelipadIndex;
using game::ReadHandOver;

TEST(HelipadMatch, TheExactNameWinsOverALaterNameThatContainsIt) {
  std::vector<std::string> names;
  for (int i = 0; i < 12; ++i)
    names.push_back("Helipad0" + std::to_string(i));  // ... "Helipad010", "Helipad011"
  EXPECT_EQ(FindHelipadIndex(names, "Helipad01"), 1);
  EXPECT_EQ(FindHelipadIndex(names, " helipad01\r"), 1);
  EXPECT_EQ(FindHelipadIndex(names, "Helipad011"), 11);
  // A text that is only part of a name still finds the last helipad containing it.
  const std::vector<std::string> loose{"North Helipad", "Harbour Helipad"};
  EXPECT_EQ(FindHelipadIndex(loose, "helipad"), 1);
  EXPECT_EQ(FindHelipadIndex(names, "Pad99"), std::nullopt);
  EXPECT_EQ(FindHelipadIndex(names, "  "), std::nullopt);
}

TEST(MissionHandOver, ABadHelipadOrPositionNamesTheFileAndLineAndStartsNothing) {
  const std::vector<std::string> pads{"Helipad00", "Helipad01", "Helipad02"};
  struct Case {
    const char* what;
    const char* from;
    const char* to;
    std::vector<std::string> positions;
    const char* error;  // empty: the hand-over goes through
  };
  const Case cases[] = {
      {"a good file", "Helipad01", "Helipad02", {"7", "3"}, ""},
      {"an unknown start", "Helipad09", "Helipad02", {"7"}, "line 5: FROM_HELIPAD \"Helipad09\""},
      {"an unknown destination", "Helipad01", "Heliport", {"7"}, "line 6: TO_HELIPAD \"Heliport\""},
      {"no position", "Helipad01", "Helipad02", {}, "line 7: no MISSION_POSITION"},
      {"a position that is not a number",
       "Helipad01",
       "Helipad02",
       {"x7"},
       "line 7: MISSION_POSITION \"x7\" is not a number"},
      {"an empty position", "Helipad01", "Helipad02", {""}, "line 7: MISSION_POSITION \"\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game::Mission mission;
    mission.from_helipad = c.from;
    mission.to_helipad = c.to;
    mission.missionPosition = c.positions;
    std::string error;
    auto handOver = ReadHandOver(mission, pads, "Missions/belli47/transport/Mission_3.txt", error);
    if (std::string(c.error).empty()) {
      ASSERT_TRUE(handOver);
      EXPECT_EQ(handOver->fromHelipad, 1);
      EXPECT_EQ(handOver->toHelipad, 2);
      EXPECT_EQ(handOver->firstPosition, 7);
    } else {
      EXPECT_FALSE(handOver);
      EXPECT_NE(error.find("Missions/belli47/transport/Mission_3.txt"), std::string::npos) << error;
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
}

}  // namespace
}  // namespace missiontest
