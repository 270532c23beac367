/*
 * Checks how mission progress is kept in the preference store as one integer per helicopter, style
 * and index, under keys such as me24_army_2. The values in play are 0 for locked, 1 for available
 * and 2 for completed. The tests call the functions that initialise, read, count and complete
 * missions, then look at the raw integers, so the stored format is pinned as well as the
 * behaviour. The store is shared by the whole process, so the fixture points it at a scratch
 * folder and empties it before each test.
 */
#include "game/state/mission_state.h"

#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "engine/prefs/scratch_folder.h"
#include "game/state/pref_keys.h"

namespace {

using namespace game;
using engine::Prefs::GetInt;
using engine::Prefs::SetInt;

// Each test starts from an empty store of its own, like a fresh install.
class MissionStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is set first so that the deletion acts on the scratch store and not on one set
    // earlier.
    engine::Prefs::SetFolder(folder.Path());
    engine::Prefs::DeleteAll();
  }
  // Runs before the folder member is destroyed, so the store is closed while its folder still
  // exists.
  void TearDown() override { engine::Prefs::Shutdown(); }
  testing_support::ScratchFolder folder;
};

TEST_F(MissionStateTest, KeysUseTheLowerCasedIdentifierStyleAndIndex) {
  EXPECT_EQ(MissionStateKey("me24", "army", 2), "me24_army_2");
  EXPECT_EQ(MissionStateKey("ME24(Clone)", "army", 19), "me24_army_19");
  // Templates that differ only by letter case share their keys.
  SetInt("belli47_free_3", 2);
  // The value was written under the lower-case key, so both spellings must be reduced to it before
  // the lookup.
  EXPECT_EQ(ReadMissionState("Belli47", "free", 3), MissionState::Completed);
  EXPECT_EQ(ReadMissionState("BELLI47(Clone)", "free", 3), MissionState::Completed);
}

TEST_F(MissionStateTest, FreshInstallInitialisesEveryStoredKeyOnce) {
  EXPECT_EQ(ReadMissionState("me24", "army", 0), MissionState::NotAvailable);
  EXPECT_FALSE(IsMissionStartable("me24", "army", 0));

  ASSERT_TRUE(InitialiseMissionStates({"belli47", "me24"}));
  EXPECT_EQ(GetInt(PrefKeys::kBuildMissions), 1);
  int written = 0;
  for (const char* heli : {"belli47", "me24"})
    for (const char* style : {"free", "army", "coastguard", "transport", "tvnews", "tour"})
      for (int i = 0; i < kMissionsPerStyle; ++i)
        written += GetInt(MissionStateKey(heli, style, i), 0) == 1;
  // Two helicopters with six styles of 20 missions each give 240 keys, all starting at 1.
  EXPECT_EQ(written, 2 * 120);
  EXPECT_FALSE(engine::Prefs::HasKey("me24_freefly_0")) << "free flight has no stored missions";
  EXPECT_FALSE(engine::Prefs::HasKey("me24_army_20"));

  // A second start writes nothing: a completed mission stays completed.
  SetInt("me24_army_4", 2);
  // The kBuildMissions mark makes this call return false; writing again would put index 4 back
  // from 2 to 1.
  EXPECT_FALSE(InitialiseMissionStates({"belli47", "me24"}));
  EXPECT_EQ(GetInt("me24_army_4"), 2);
}

TEST_F(MissionStateTest, CountsCompletedMissionsOfOneHelicopterAndStyle) {
  InitialiseMissionStates({"me24"});
  for (int i : {0, 5, 19})
    SetInt(MissionStateKey("me24", "tour", i), 2);
  // A completion in another style must not leak into the tour count.
  SetInt(MissionStateKey("me24", "army", 1), 2);
  EXPECT_EQ(CountCompletedMissions("me24", "tour"), 3);
  EXPECT_EQ(CountCompletedMissions("ME24(Clone)", "army"), 1);
  EXPECT_EQ(CountCompletedMissions("me24", "freefly"), 0);
}

TEST_F(MissionStateTest, CompletingAdvancesTheRunningIndex) {
  struct Case {
    const char* name;
    int index;
    int before, nextBefore;  // -1: key absent
    int after, nextAfter;
  };
  // A mission changes only from 1 to 2, while the next one becomes 1 if it was absent or 0. The
  // two steps are independent: in the locked row the mission stays at 0 and its successor is still
  // unlocked.
  const Case cases[] = {
      {"available becomes completed, absent next unlocked", 3, 1, -1, 2, 1},
      {"already completed stays, available next untouched", 3, 2, 1, 2, 1},
      {"completed next is not reset", 3, 1, 2, 2, 2},
      {"locked mission is not completed, locked next unlocked", 3, 0, 0, 0, 1},
      {"values the game never writes are kept", 3, 5, 7, 5, 7},
      {"a negative value is kept too", 3, -3, 9, -3, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once per test, not per row, so without this a row's absent key would hold the
    // previous row's value.
    engine::Prefs::DeleteAll();
    const std::string key = MissionStateKey("me24", "coastguard", c.index);
    const std::string next = MissionStateKey("me24", "coastguard", c.index + 1);
    SetInt(key, c.before);
    if (c.nextBefore >= 0) SetInt(next, c.nextBefore);
    EXPECT_EQ(CompleteMission("me24(Clone)", "coastguard", c.index), c.index + 1);
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(GetInt(key, -1), c.after);
    EXPECT_EQ(GetInt(next, -1), c.nextAfter);
  }
}

TEST_F(MissionStateTest, CompletingTheLastIndexTouchesNoTwentieth) {
  SetInt("me24_army_19", 1);
  EXPECT_EQ(CompleteMission("me24", "army", 19), 20);
  EXPECT_EQ(GetInt("me24_army_19"), 2);
  EXPECT_FALSE(engine::Prefs::HasKey("me24_army_20"));
}

TEST_F(MissionStateTest, CompletingOutsideTheStoredMissionsWritesNothing) {
  EXPECT_EQ(CompleteMission("me24", "freefly", 0), 1);
  EXPECT_EQ(CompleteMission("me24", "army", 20), 21);
  // The successor of -1 is 0, a valid index, so the range check must cover the completed index and
  // not just the one to unlock. The return value is still index + 1.
  EXPECT_EQ(CompleteMission("me24", "army", -1), 0);
  EXPECT_FALSE(engine::Prefs::HasKey("me24_freefly_0"));
  EXPECT_FALSE(engine::Prefs::HasKey("me24_freefly_1"));
  EXPECT_FALSE(engine::Prefs::HasKey("me24_army_20"));
  EXPECT_FALSE(engine::Prefs::HasKey("me24_army_21"));
  EXPECT_FALSE(engine::Prefs::HasKey("me24_army_-1"));
  EXPECT_FALSE(engine::Prefs::HasKey("me24_army_0")) << "an out-of-range index unlocks nothing";
}

}  // namespace
