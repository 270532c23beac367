/*
 * Fixes how a mission's text becomes a Mission and which files are loaded at all. Parsing goes by
 * the place of a line and keeps each value as text; reading a mode or a position from that text is
 * a later, stricter step, so an odd value passes the first and fails the second. The file tests go
 * through the resource loader, with a scratch folder as its data root, and check the log too,
 * because an empty result alone does not tell a refused file from a missing one.
 */
#include "game/missions/mission_reader.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/prefs/scratch_folder.h"
#include "engine/resources/resources.h"

namespace {

using game::Mission;
using game::MissionModes;
using testing_support::ScratchFolder;

const std::string kCargo =
    "NAME_HEL=Me24\nMISSION_STYLE=Transport\nMISSION_NUMBER=4\nMISSION_MODE=TransportCargo\n"
    "FROM_HELIPAD=Helipad02\nTO_HELIPAD=Helipad06\nMISSION_POSITION=11\nMISSION_POSITION=3\n";

// Helicopter and style are expected in lower case although kCargo writes Me24 and Transport; the
// number, mode and helipads keep their spelling.
Mission Cargo(std::vector<std::string> positions) {
  return {"me24",      "transport",         "4", "TransportCargo", "Helipad02",
          "Helipad06", std::move(positions)};
}

// At least six lines are needed, and the sixth may lack its line feed. A position line counts only
// when it is ended, so text that closes with 11, a line feed and an unended 3 gives the list 11
// alone.
TEST(MissionReader, LinesAreTakenByPlace) {
  struct Case {
    const char* name;
    std::string text;
    std::optional<Mission> expected;
  };
  const std::string fixed =
      "NAME_HEL=Me24\nMISSION_STYLE=Transport\nMISSION_NUMBER=4\nMISSION_MODE=TransportCargo\n"
      "FROM_HELIPAD=Helipad02\nTO_HELIPAD=Helipad06";
  Mission crlf{"me24\r",      "transport\r", "4\r",          "TransportCargo\r",
               "Helipad02\r", "Helipad06\r", {"11\r", "3\r"}};
  Mission renamedKeys = Cargo({"11", "3"});
  renamedKeys.nameHel = "x=y";
  const Case cases[] = {
      {"every line ended", kCargo, Cargo({"11", "3"})},
      {"last line without its line feed loses its position",
       fixed + "\nMISSION_POSITION=11\n"
               "MISSION_POSITION=3",
       Cargo({"11"})},
      {"a lone position without line feed is lost", fixed + "\nMISSION_POSITION=11", Cargo({})},
      {"six fixed lines only", fixed + "\n", Cargo({})},
      {"six fixed lines, the last without line feed", fixed, Cargo({})},
      {"carriage returns stay in the values",
       "NAME_HEL=Me24\r\nMISSION_STYLE=Transport\r\nMISSION_NUMBER=4\r\n"
       "MISSION_MODE=TransportCargo\r\nFROM_HELIPAD=Helipad02\r\nTO_HELIPAD=Helipad06\r\n"
       "MISSION_POSITION=11\r\nMISSION_POSITION=3\r\n",
       crlf},
      {"keys are not read, only the text after the first =",
       "A=x=y\nB=Transport\nC=4\nD=TransportCargo\nE=Helipad02\nF=Helipad06\nG=11\nH=3\n",
       renamedKeys},
      {"an empty line inside is a position",
       fixed + "\nMISSION_POSITION=11\n\nMISSION_POSITION=3\n", Cargo({"11", "", "3"})},
      {"five lines are not a mission", "A=1\nB=2\nC=3\nD=4\nE=5", std::nullopt},
      {"empty text", "", std::nullopt},
      {"line feeds only", "\n\n\n\n", std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<Mission> parsed = game::ParseMissionText(c.text);
    EXPECT_EQ(parsed, c.expected) << c.name;
  }
}

// No trimming, no folding of case and no numeric form: a value that kept its carriage return from
// the file has no mode.
TEST(MissionReader, ModeParsesOnlyByExactValueName) {
  struct Case {
    const char* mode;
    std::optional<MissionModes> expected;
  };
  const Case cases[] = {
      {"TransportCargo", MissionModes::TransportCargo},
      {"FreeFlight", MissionModes::FreeFlight},
      {"TransportCargo\r", std::nullopt},
      {"transportcargo", std::nullopt},
      {"5", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    Mission m = Cargo({"1"});
    m.missionMode = c.mode;
    EXPECT_EQ(m.MissionModeEnum(), c.expected) << c.mode;
  }
}

TEST(MissionReader, OddBytesGiveValuesNotFailures) {
  engine::Log::ClearMemory();
  std::string text = kCargo;
  // Both texts are 16 characters long; only the = turns into a space, so this is the one line that
  // logs a missing =.
  text.replace(text.find("MISSION_NUMBER=4"), 16, "MISSION_NUMBER 4");
  // The explicit length of 4 keeps the zero byte, at which a plain literal would end.
  text += std::string("X=\0\xff", 4) + "\n";
  std::optional<Mission> parsed = game::ParseMissionText(text);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->missionNumber, "");  // no "=" on the line: nothing after it
  ASSERT_EQ(parsed->missionPosition.size(), 3u);
  EXPECT_EQ(parsed->missionPosition[2], std::string("\0\xff", 2));
  EXPECT_EQ(engine::Log::Count("has no \"=\""), 1u);

  // One byte over the limit, and made of line feeds so that the refusal cannot be for too few
  // lines.
  EXPECT_FALSE(game::ParseMissionText(std::string(game::kMaxMissionTextBytes + 1, '\n')));
  EXPECT_TRUE(engine::Log::Contains("too large for a mission file"));
}

// One sign at most and nothing but digits after it; 99999999999 is beyond a 32-bit int. A negative
// number does parse, since the range is checked apart from this, against the scene.
TEST(MissionReader, PositionsParseAsPlainDecimals) {
  struct Case {
    const char* text;
    std::optional<int> expected;
  };
  const Case cases[] = {
      {"11", 11},
      {"0", 0},
      {"-1", -1},
      {"+7", 7},
      {"", std::nullopt},
      {"3\r", std::nullopt},
      {" 3", std::nullopt},
      {"0x1", std::nullopt},
      {"+-3", std::nullopt},
      {"99999999999", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::ParseMissionPosition(c.text), c.expected) << c.text;
}

class MissionFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetDataRoot(folder_.Path());
    engine::Log::ClearMemory();
  }
  void TearDown() override { engine::Resources::ClearCache(); }
  ScratchFolder folder_;
};

TEST_F(MissionFileTest, GameResourcePathFindsTheLowerCaseTree) {
  folder_.Write("missions/me24/transport/Mission_4.txt", kCargo);
  // The identifier is lower-cased for the path; the menu passes the style as it stores it.
  EXPECT_EQ(game::LoadMissionFile("ME24", "transport", 4), Cargo({"11", "3"}));
}

TEST_F(MissionFileTest, MissingFileIsLoggedAndGivesNothing) {
  EXPECT_FALSE(game::LoadMissionFile("me24", "army", 7));
  EXPECT_TRUE(engine::Log::Contains("arquivo Missions/me24/army/Mission_7 não encontrado"));
}

TEST_F(MissionFileTest, OversizedFileIsRefusedUnread) {
  folder_.Write("missions/me24/army/Mission_0.txt", kCargo + std::string(70000, 'x'));
  EXPECT_FALSE(game::LoadMissionFile("me24", "army", 0));
  EXPECT_TRUE(engine::Log::Contains("too large for a mission file"));
}

TEST_F(MissionFileTest, NamesThatWouldLeaveTheMissionsFolderAreRefused) {
  // Valid missions wait both outside and inside the missions folder, so a name that slipped
  // through could load one instead of failing by chance.
  folder_.Write("secret/free/Mission_0.txt", kCargo);
  folder_.Write("missions/me24/free/Mission_0.txt", kCargo);
  struct Case {
    std::string helicopter, style;
  };
  const Case cases[] = {
      {"..", "free"},      {"../secret", "free"}, {"me24", "../../secret/free"},
      {"me24/..", "free"}, {"me24\\..", "free"},  {std::string("me24\0", 5), "free"},
      {"/etc", "free"},    {"me24", "."},         {"", "free"},
      {"me24", ""},        {"c:", "free"},        {"me24\n", "free"},
  };
  for (const Case& c : cases) {
    // Cleared per case, or the refusal logged for an earlier name would satisfy this one.
    engine::Log::ClearMemory();
    EXPECT_FALSE(game::LoadMissionFile(c.helicopter, c.style, 0)) << c.helicopter << c.style;
    EXPECT_TRUE(engine::Log::Contains("Mission file refused")) << c.helicopter << c.style;
  }
}

}  // namespace
