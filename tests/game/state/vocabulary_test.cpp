/*
 * Pins the numbers and names that stored data and object names depend on: enumeration values,
 * their spelling in files, style and helicopter identifiers, and the default last choices. Each
 * test stands alone. The mode report is read back through the log's memory, which is cleared
 * first, and the last test opens a preference store in its own scratch folder.
 */
#include <gtest/gtest.h>

#include "engine/core/field_traits.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/scratch_folder.h"
#include "game/state/helicopter_id.h"
#include "game/state/mission_modes.h"
#include "game/state/mission_styles.h"
#include "game/state/missions.h"
#include "game/state/pref_keys.h"

namespace {

using namespace game;

TEST(Vocabulary, EnumerationsKeepTheirStoredValuesAndNames) {
  EXPECT_EQ(static_cast<int>(Missions::TOUR), 0);
  EXPECT_EQ(static_cast<int>(Missions::FREE), 4);
  EXPECT_EQ(static_cast<int>(Missions::FREEFLYGHT), 6);
  EXPECT_EQ(static_cast<int>(MissionModes::RescueVictim), 13);
  EXPECT_EQ(static_cast<int>(MissionModes::FreeFlight), 17);
  // Files spell modes and styles by their value names.
  EXPECT_EQ(engine::FieldTraits<MissionModes>::ToJson(MissionModes::TransportVIP), "TransportVIP");
  // Starts at value 0, as does s below, where 0 is TOUR; reading TVNEWS must therefore really
  // change s.
  MissionModes m{};
  ASSERT_TRUE(engine::FieldTraits<MissionModes>::FromJson(m, "CompleteTour", nullptr));
  EXPECT_EQ(m, MissionModes::CompleteTour);
  Missions s{};
  ASSERT_TRUE(engine::FieldTraits<Missions>::FromJson(s, "TVNEWS", nullptr));
  EXPECT_EQ(s, Missions::TVNEWS);
  EXPECT_EQ(MissionModeFromName("FilmTornado"), MissionModes::FilmTornado);
  // Mode names are matched by exact case, unlike helicopter identifiers.
  EXPECT_FALSE(MissionModeFromName("filmtornado").has_value());
}

TEST(Vocabulary, UnexpectedModesAreReportedByName) {
  engine::Log::ClearMemory();
  // 17 is the first value reported. It has a name, which goes into the message; 25 has none, so
  // its number is written instead.
  EXPECT_FALSE(ReportUnexpectedMode(16));
  EXPECT_TRUE(ReportUnexpectedMode(17));
  EXPECT_TRUE(engine::Log::Contains("Tipo FreeFlight nao esperado !"));
  EXPECT_TRUE(ReportUnexpectedMode(25));
  EXPECT_TRUE(engine::Log::Contains("Tipo 25 nao esperado !"));
}

TEST(Vocabulary, StylesComeFromButtonNames) {
  struct Case {
    const char* button;
    const char* style;
  };
  // In these rows the identifier is the lower-cased text after the first underscore, so later
  // underscores stay, as in tour_2. Without an underscore it is empty.
  for (const Case& c : {Case{"mission_army", "army"}, Case{"mission_FreeFly", "freefly"},
                        Case{"Mission_tvnews", "tvnews"}, Case{"mission_tour_2", "tour_2"},
                        Case{"mission_", ""}, Case{"missionfree", ""}}) {
    EXPECT_EQ(StyleIdFromButtonName(c.button), c.style) << c.button;
  }
  ASSERT_NE(FindMissionStyle("coastguard"), nullptr);
  EXPECT_EQ(FindMissionStyle("coastguard")->mission, Missions::COASTGUARD);
  // Free flight is a known style with no Missions value, so callers must test the optional before
  // using it.
  EXPECT_FALSE(FindMissionStyle("freefly")->mission.has_value());
  EXPECT_FALSE(FindMissionStyle("freefly")->hasStoredMissions);
  EXPECT_EQ(FindMissionStyle("racing"), nullptr);
}

TEST(Vocabulary, HelicopterIdentifiersDropTheFirstCloneSuffix) {
  struct Case {
    const char* name;
    const char* id;
  };
  // In each row with a bracket, seven characters from the first one are gone, wherever they stand:
  // heli(Clone)X keeps its X, and a second suffix survives in lower case.
  for (const Case& c : {Case{"belli47", "belli47"}, Case{"Belli47(Clone)", "belli47"},
                        Case{"ME24(Clone)(Clone)", "me24(clone)"}, Case{"heli(Clone)X", "helix"},
                        Case{"heli(broken", "heli"}}) {
    EXPECT_EQ(HelicopterIdentifier(c.name), c.id) << c.name;
  }
  EXPECT_TRUE(SameHelicopter("me24", "ME24(Clone)"));
  EXPECT_FALSE(SameHelicopter("me24", "belli47"));
}

TEST(Vocabulary, EmptyLastChoicesReadAsTheDefaults) {
  testing_support::ScratchFolder folder;
  engine::Prefs::SetFolder(folder.Path());
  EXPECT_EQ(PrefKeys::LastStyleButton(), "mission_free");
  EXPECT_EQ(PrefKeys::LastMissionToggle(), "mission_1");
  EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::kLastHelicopter), 0);
  // The whole button name is stored, prefix included, not the style identifier.
  engine::Prefs::SetString(PrefKeys::kLastStyleMission, "mission_army");
  engine::Prefs::SetString(PrefKeys::kLastMission, "mission_7");
  EXPECT_EQ(PrefKeys::LastStyleButton(), "mission_army");
  EXPECT_EQ(PrefKeys::LastMissionToggle(), "mission_7");
  // Closes the store before the scratch folder goes out of scope.
  engine::Prefs::Shutdown();
}

}  // namespace
