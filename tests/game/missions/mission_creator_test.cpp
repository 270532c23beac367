/*
 * Runs the mission generator on a small scene and checks the text files it writes into a scratch
 * folder. The fixture fills the creator's lists, Generate seeds the random numbers and starts the
 * run, and the files are then read back either as raw text, for the format, or through the game's
 * own loader, for their meaning. The cases compare modes, helipads and point indices with the
 * lists they were drawn from. Others feed lists that are too short or names that lead out of the
 * folder, and expect a refusal.
 */
#include "game/missions/mission_creator.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/core/random.h"
#include "engine/prefs/scratch_folder.h"
#include "engine/resources/resources.h"
#include "game/aircraft/aircraft_info_helicopter.h"
#include "game/menu/menu_controller.h"
#include "game/missions/mission_controller.h"
#include "game/missions/mission_reader.h"
#include "game/missions/mission_scene_inputs.h"

namespace {

using game::Mission;
using game::MissionCreator;
using game::MissionModes;
using M = game::MissionModes;
using testing_support::ScratchFolder;

// Keep this at 10 or fewer: several cases build a helipad's name as "Helipad0" plus a single
// digit.
constexpr int kHelipads = 9;  // the hospital is the last one
constexpr int kHospital = 8;
// The point lists differ in length, so an index drawn from a longer list by mistake can fall
// outside the range checked for its mode.
constexpr int kRescue = 12;
constexpr int kWater = 6;
constexpr int kHard = 5;
const std::vector<std::string> kStyles{"free", "army", "coastguard", "transport", "tvnews", "tour"};

// Pads to two digits: 3 gives "Helipad03" and 11 gives "Rescue11".
std::string Padded(const char* prefix, int i) {
  return prefix + std::string(i < 10 ? "0" : "") + std::to_string(i);
}

// A scene holding just what the generator reads: two flyable helicopters (one Army), the
// helipads and the three point lists.
class MissionCreatorTest : public ::testing::Test {
 protected:
  // Also called by hand inside a case: each call adds a new creator with full lists to the same
  // scene and moves creator_ to it, leaving the earlier creator and its changed lists behind.
  void SetUp() override {
    engine::World& scene = engine_.Scene();
    creator_ = scene.CreateObject("MissionCreator")->AddComponent<MissionCreator>();
    for (int i = 0; i < kHelipads; ++i)
      creator_->helipoints.emplace_back(scene.CreateObject(Padded("Helipad", i)));
    // Must be one of helipoints, since missions store the hospital by its place in that list; a
    // rescue is refused otherwise.
    creator_->hospitalHelipad = creator_->helipoints[kHospital];
    AddHelicopter("Belli47", game::AircraftCategory::Civil);
    AddHelicopter("Apache", game::AircraftCategory::Army);
    for (int i = 0; i < kRescue; ++i)
      creator_->RescuePoints.emplace_back(scene.CreateObject(Padded("Rescue", i)));
    for (int i = 0; i < kWater; ++i)
      creator_->WaterPoints.emplace_back(scene.CreateObject(Padded("Water", i)));
    for (int i = 0; i < kHard; ++i)
      creator_->HardPoints.emplace_back(scene.CreateObject(Padded("Hard", i)));
    // The generator writes to the folder that Resources reads from, so LoadMissionFile finds the
    // fresh files.
    creator_->PackagedDataFolder = folder_.Path();
    engine::Resources::SetDataRoot(folder_.Path());
    engine::Log::ClearMemory();
  }
  // Keeps texts cached from this case's folder from being served to the next case.
  void TearDown() override { engine::Resources::ClearCache(); }

  // The order of the calls fixes the indices used later: 0 is the civil Belli47, 1 the Army
  // Apache. The category decides which army list a helicopter gets.
  void AddHelicopter(const char* name, game::AircraftCategory category) {
    engine::GameObject* heli = engine_.Scene().CreateObject(name);
    heli->AddComponent<game::AircraftInfoHelicopter>()->aircraftCategory = category;
    creator_->TrueFlyHeli.emplace_back(heli);
  }

  bool Generate(std::uint64_t seed) {
    // Seeding right before the run makes the draws depend on the seed alone, not on earlier cases.
    engine::Random::InitState(seed);
    return creator_->createMissions();
  }

  // A missing file is recorded as a failure, but an empty mission is returned so that loops over
  // many files go on and name each one that is absent.
  Mission Read(const std::string& heli, const std::string& style, int i) {
    std::optional<Mission> m = game::LoadMissionFile(heli, style, i);
    EXPECT_TRUE(m) << heli << "/" << style << "/" << i;
    return m.value_or(Mission{});
  }

  // Every generated mission of both helicopters, with its mode.
  std::vector<std::pair<MissionModes, Mission>> All() {
    std::vector<std::pair<MissionModes, Mission>> all;
    for (const char* heli : {"belli47", "apache"})
      for (const std::string& style : kStyles)
        for (int i = 0; i < 20; ++i) {
          Mission m = Read(heli, style, i);
          // An unreadable mode is kept as FreeFlight and not dropped, so the result has 2 x 6 x 20
          // = 240 entries whatever the files hold.
          all.emplace_back(m.MissionModeEnum().value_or(M::FreeFlight), m);
        }
    return all;
  }

  // Parses the indices in file order. std::stoi throws on text that does not start with a number,
  // which fails the case.
  static std::vector<int> Positions(const Mission& m) {
    std::vector<int> out;
    for (const std::string& p : m.missionPosition)
      out.push_back(std::stoi(p));
    return out;
  }

  engine::Engine engine_;
  MissionCreator* creator_ = nullptr;
  ScratchFolder folder_;
};

TEST_F(MissionCreatorTest, WritesTwentyFilesPerHelicopterAndStyleWithItsLogLines) {
  ASSERT_TRUE(Generate(7));
  EXPECT_TRUE(engine::Log::Contains("creating missions"));
  EXPECT_TRUE(engine::Log::Contains("TERMINOU DE GERAR AS MISSOES"));
  for (const char* heli : {"belli47", "apache"})
    for (const std::string& style : kStyles) {
      // Number 19 present and number 20 absent together fix the end of the numbering, which starts
      // at 0.
      EXPECT_TRUE(
          std::filesystem::exists(folder_.Path() / "missions" / heli / style / "Mission_19.txt"));
      EXPECT_FALSE(
          std::filesystem::exists(folder_.Path() / "missions" / heli / style / "Mission_20.txt"));
    }
  // The first line spells the template's name as the template does; the folder is lower case.
  EXPECT_EQ(folder_.Read("missions/belli47/free/Mission_0.txt").substr(0, 17),
            "NAME_HEL=Belli47\n");
}

TEST_F(MissionCreatorTest, FilesFollowTheFormatExactly) {
  ASSERT_TRUE(Generate(7));
  // Every line is KEY=value ended by one line feed, keys in their fixed order.
  const char* keys[] = {"NAME_HEL=",     "MISSION_STYLE=", "MISSION_NUMBER=",
                        "MISSION_MODE=", "FROM_HELIPAD=",  "TO_HELIPAD="};
  for (const std::string& style : kStyles) {
    std::string text = folder_.Read("missions/apache/" + style + "/Mission_3.txt");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.find('\r'), std::string::npos);
    std::vector<std::string> lines;
    // Cuts the text at each line feed. Text after the last feed would be left out, which is why
    // the final character is checked first.
    for (std::size_t start = 0, feed; (feed = text.find('\n', start)) != std::string::npos;
         start = feed + 1)
      lines.push_back(text.substr(start, feed - start));
    // Six fixed keys and one to four positions make 7 to 10 lines.
    ASSERT_GE(lines.size(), 7u);
    ASSERT_LE(lines.size(), 10u);
    // A search with rfind from position 0 can match only at the very front, so a result of 0 means
    // the line begins with that key.
    for (std::size_t i = 0; i < lines.size(); ++i)
      EXPECT_EQ(lines[i].rfind(i < 6 ? keys[i] : "MISSION_POSITION=", 0), 0u) << lines[i];
    EXPECT_EQ(lines[2], "MISSION_NUMBER=3");
    EXPECT_EQ(lines[4].rfind("FROM_HELIPAD=Helipad0", 0), 0u);
  }
}

TEST_F(MissionCreatorTest, SameSeedSameBytesAndAnotherSeedAnotherDraw) {
  // Joins all 120 Apache files, so a difference in any byte of any style shows up.
  auto snapshot = [&] {
    std::string all;
    for (const std::string& style : kStyles)
      for (int i = 0; i < 20; ++i)
        all += folder_.Read("missions/apache/" + style + "/Mission_" + std::to_string(i) + ".txt");
    return all;
  };
  ASSERT_TRUE(Generate(42));
  const std::string first = snapshot();
  // The second run writes over the first. Equal text shows that nothing but the seed, such as a
  // list left shuffled, carries over between runs.
  ASSERT_TRUE(Generate(42));
  EXPECT_EQ(snapshot(), first);
  ASSERT_TRUE(Generate(43));
  EXPECT_NE(snapshot(), first);
}

TEST_F(MissionCreatorTest, HelipadsDifferExceptRescueWhichStartsAndEndsAtTheHospital) {
  ASSERT_TRUE(Generate(7));
  int rescues = 0;
  for (const auto& [mode, m] : All()) {
    if (mode == M::RescueVictim) {
      ++rescues;
      EXPECT_EQ(m.from_helipad, Padded("Helipad", kHospital));
      EXPECT_EQ(m.to_helipad, m.from_helipad);
    } else {
      EXPECT_NE(m.from_helipad, m.to_helipad) << m.missionMode;
    }
  }
  // Shuffling changes the order and not the contents of a list, so this count holds for any seed.
  EXPECT_EQ(rescues, 2 * 5);  // five in each coastguard list
}

TEST_F(MissionCreatorTest, PositionsFitTheListOfTheirMode) {
  ASSERT_TRUE(Generate(7));
  std::set<std::size_t> tourLengths;
  for (const auto& [mode, m] : All()) {
    const std::vector<int> p = Positions(m);
    // The ASSERT leaves only this lambda, not the case. It keeps p[i] from being read past the
    // end, and the branches below check the size themselves before calling.
    auto within = [&](std::size_t i, int size) {
      ASSERT_LT(i, p.size()) << m.missionMode;
      EXPECT_GE(p[i], 0) << m.missionMode;
      EXPECT_LT(p[i], size) << m.missionMode;
    };
    switch (mode) {
      // A tour has two to four different stops, all from the rescue points.
      case M::CompleteTour:
        ASSERT_GE(p.size(), 2u);
        ASSERT_LE(p.size(), 4u);
        tourLengths.insert(p.size());
        EXPECT_EQ(std::set<int>(p.begin(), p.end()).size(), p.size()) << "tour stops repeat";
        for (std::size_t i = 0; i < p.size(); ++i)
          within(i, kRescue);
        break;
      case M::TransportCargo:
        ASSERT_EQ(p.size(), 2u);
        EXPECT_NE(p[0], p[1]);
        within(0, kRescue), within(1, kRescue);
        break;
      // The first index is into the water points and the second into the rescue points. Equal
      // numbers name different places here, so they are not compared.
      case M::BombTransport:
        ASSERT_EQ(p.size(), 2u);
        within(0, kWater), within(1, kRescue);
        break;
      // The position repeats the destination: for Helipad05 it is "5", without the leading zero.
      case M::TransportVIP:
      case M::TransportPresident:
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ("Helipad0" + m.missionPosition[0], m.to_helipad);
        break;
      // One index covers the water and rescue points together, so it runs from 0 to 17.
      case M::FilmTornado:
        ASSERT_EQ(p.size(), 1u);
        within(0, kWater + kRescue);
        break;
      case M::FlyRisky:
        ASSERT_EQ(p.size(), 1u);
        within(0, kHard);
        break;
      case M::InspectBoat:
      case M::SearchObject:
      case M::RescueVictim:
        ASSERT_EQ(p.size(), 1u);
        within(0, kWater);
        break;
      // The remaining modes take place at a single rescue point.
      default:
        ASSERT_EQ(p.size(), 1u) << m.missionMode;
        within(0, kRescue);
        break;
    }
  }
  // 2 helicopters x (6 tour + 1 free) tours: every stop count shows up.
  EXPECT_EQ(tourLengths, (std::set<std::size_t>{2, 3, 4}));
}

TEST_F(MissionCreatorTest, FreeKeepsItsFixedOrderOthersAreShuffledPermutations) {
  ASSERT_TRUE(Generate(7));
  // Lists the modes in file order. The optional is dereferenced unchecked, so every file must hold
  // a known mode name.
  auto modes = [&](const std::string& heli, const std::string& style) {
    std::vector<MissionModes> out;
    for (int i = 0; i < 20; ++i)
      out.push_back(*Read(heli, style, i).MissionModeEnum());
    return out;
  };
  const std::vector<MissionModes> free = modes("belli47", "free");
  EXPECT_EQ(free, creator_->freeModeMissions);
  EXPECT_EQ(free.front(), M::FlyRisky);
  EXPECT_EQ(free.back(), M::CompleteTour);
  EXPECT_EQ(modes("apache", "free"), free);

  // Takes a copy, so the order of the caller's list survives for the comparisons that need it. Two
  // lists that are equal after sorting hold the same modes equally often.
  auto sorted = [](std::vector<MissionModes> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  // The civil helicopter flies the non-combat army list, the Army one the combat list.
  EXPECT_EQ(modes("belli47", "army"), creator_->armyModeMissionsNonCombat);
  // The civil army list was compared in its stored order; this one must match only after sorting
  // and differ before it.
  const auto combat = modes("apache", "army");
  EXPECT_EQ(sorted(combat), sorted(creator_->armyModeMissionsCombat));
  // True for the fixed seed 7. A shuffle can in principle return the stored order, so check this
  // again when the seed or the draws change.
  EXPECT_NE(combat, creator_->armyModeMissionsCombat);
  const auto coastBelli = modes("belli47", "coastguard");
  const auto coastApache = modes("apache", "coastguard");
  EXPECT_EQ(sorted(coastBelli), sorted(creator_->coastGuardMissions));
  EXPECT_NE(coastBelli, coastApache);  // each helicopter gets its own order
  EXPECT_EQ(sorted(modes("apache", "transport")), sorted(creator_->transportMissions));
  EXPECT_EQ(sorted(modes("apache", "tvnews")), sorted(creator_->tvNewsMissions));
  EXPECT_EQ(sorted(modes("apache", "tour")), sorted(creator_->tourMissions));
  // The stored lists are not shuffled in place.
  EXPECT_EQ(creator_->coastGuardMissions.front(), M::ExtinguishFire);
  EXPECT_EQ(creator_->coastGuardMissions.back(), M::InspectBoat);
}

TEST_F(MissionCreatorTest, ListsByStyle) {
  // Addresses are compared, so ListForStyle must return the stored list itself and not a copy. The
  // flag chooses between the two army lists and leaves "free" as it is.
  EXPECT_EQ(&creator_->ListForStyle("free", true), &creator_->freeModeMissions);
  EXPECT_EQ(&creator_->ListForStyle("army", true), &creator_->armyModeMissionsCombat);
  EXPECT_EQ(&creator_->ListForStyle("army", false), &creator_->armyModeMissionsNonCombat);
  EXPECT_EQ(&creator_->ListForStyle("coastguard", false), &creator_->coastGuardMissions);
  EXPECT_EQ(&creator_->ListForStyle("transport", false), &creator_->transportMissions);
  EXPECT_EQ(&creator_->ListForStyle("tvnews", false), &creator_->tvNewsMissions);
  EXPECT_EQ(&creator_->ListForStyle("tour", false), &creator_->tourMissions);
  // An unknown style falls back to the tour list and is not an error.
  EXPECT_EQ(&creator_->ListForStyle("anything", false), &creator_->tourMissions);
  // Each mode in a list becomes one file, so twenty entries are what give twenty files per style.
  for (const auto* list :
       {&creator_->freeModeMissions, &creator_->armyModeMissionsCombat,
        &creator_->armyModeMissionsNonCombat, &creator_->coastGuardMissions,
        &creator_->transportMissions, &creator_->tvNewsMissions, &creator_->tourMissions})
    EXPECT_EQ(list->size(), 20u);
}

TEST_F(MissionCreatorTest, UnexpectedModeIsLoggedAndWrittenWithTheDestination) {
  engine::Random::InitState(3);
  // Helicopter 0, style 0 and a list of one mode, so just Mission_0 of belli47/free is written.
  // The unexpected mode is logged, yet the call still succeeds.
  ASSERT_TRUE(creator_->GenerateMissionText(0, 0, {M::FreeFlight}));
  EXPECT_TRUE(engine::Log::Contains("Tipo FreeFlight nao esperado !"));
  Mission m = Read("belli47", "free", 0);
  EXPECT_EQ(m.missionMode, "FreeFlight");
  ASSERT_EQ(m.missionPosition.size(), 1u);
  EXPECT_EQ("Helipad0" + m.missionPosition[0], m.to_helipad);
}

TEST_F(MissionCreatorTest, ListsTooShortForTheirDrawsAreRefusedInsteadOfLooping) {
  struct Case {
    const char* name;
    // Takes the creator as an argument because SetUp replaces it before each case.
    std::function<void(MissionCreator&)> shrink;
    MissionModes mode;
  };
  // Draws that must differ from one another need enough entries to end: two helipads for start and
  // destination, two rescue points for cargo. A tour is refused with three points even though a
  // shorter one would fit, since it may need four.
  const Case cases[] = {
      {"one helipad", [](MissionCreator& c) { c.helipoints.resize(1); }, M::FlyBlimp},
      {"hospital not a helipad", [](MissionCreator& c) { c.hospitalHelipad = nullptr; },
       M::RescueVictim},
      {"three rescue points for a tour", [](MissionCreator& c) { c.RescuePoints.resize(3); },
       M::CompleteTour},
      {"one rescue point for cargo", [](MissionCreator& c) { c.RescuePoints.resize(1); },
       M::TransportCargo},
      {"no water points", [](MissionCreator& c) { c.WaterPoints.clear(); }, M::InspectBoat},
      {"no hard points", [](MissionCreator& c) { c.HardPoints.clear(); }, M::FlyRisky},
  };
  for (const Case& c : cases) {
    // Gives each case full lists and an empty log, so that only its own shrinking can cause the
    // refusal.
    SetUp();
    c.shrink(*creator_);
    // FlyBlimp comes first and, except with one helipad, could be written. That no missions folder
    // appears shows the whole list is checked before the first file is made.
    EXPECT_FALSE(creator_->GenerateMissionText(0, 0, {M::FlyBlimp, c.mode})) << c.name;
    EXPECT_TRUE(engine::Log::Contains("MissionCreator: cannot write Belli47/free")) << c.name;
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "missions")) << c.name;
  }
}

TEST_F(MissionCreatorTest, IdentifiersAndStylesThatLeaveTheFolderAreRefused) {
  // The name becomes a folder below missions, so this one would lead to "escape" beside the
  // scratch folder, which is where the check below looks.
  creator_->TrueFlyHeli[0]->SetName("../../escape");
  // Below missions/apache, "../tour" would end in missions/tour and "a/b" in a nested folder. Both
  // places are checked below.
  creator_->StyleMissions = {"free", "../tour", "a/b"};
  // One refusal makes the whole call return false, but the remaining helicopters and styles are
  // still written.
  EXPECT_FALSE(Generate(7));
  EXPECT_TRUE(engine::Log::Contains("Mission file refused"));
  EXPECT_FALSE(std::filesystem::exists(folder_.Path().parent_path() / "escape"));
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "missions" / "apache" / "a"));
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "missions" / "tour"));
  // The sound helicopter and style still get their files.
  EXPECT_TRUE(std::filesystem::exists(folder_.Path() / "missions/apache/free/Mission_19.txt"));
}

TEST_F(MissionCreatorTest, TakesHelicoptersAndPointListsFromTheSceneControllers) {
  engine::World& scene = engine_.Scene();
  // The scene has neither controller yet, so the search fails and logs what it needs.
  EXPECT_FALSE(creator_->FindSceneInputs());
  EXPECT_TRUE(engine::Log::Contains("the scene needs a MenuController and a MissionController"));

  auto* menu = scene.CreateObject("Menu")->AddComponent<game::MenuController>();
  // Just the Apache, so a list of one afterwards shows that the creator's own two helicopters were
  // replaced and not added to.
  menu->TrueFlyHeli = {creator_->TrueFlyHeli[1]};
  engine::GameObject* controllerObject = scene.CreateObject("MissionController");
  controllerObject->SetActive(false);  // found inactive too
  auto* missions = controllerObject->AddComponent<game::MissionController>();
  // The shortened lists of 4, 2 and 1 differ from the fixture's 12, 6 and 5, so the counts below
  // can only come from the controller.
  missions->RescuePoints.assign(creator_->RescuePoints.begin(), creator_->RescuePoints.begin() + 4);
  missions->WaterPoints.assign(creator_->WaterPoints.begin(), creator_->WaterPoints.begin() + 2);
  missions->HardPoints.assign(creator_->HardPoints.begin(), creator_->HardPoints.begin() + 1);
  missions->Helipads = creator_->helipoints;

  ASSERT_TRUE(creator_->FindSceneInputs());
  ASSERT_EQ(creator_->TrueFlyHeli.size(), 1u);
  EXPECT_EQ(creator_->TrueFlyHeli[0]->Name(), "Apache");
  // The draws work on list lengths and the hospital's index, not on the scene objects. The
  // helipads are the same as before, so the hospital is again found at 8.
  const game::MissionDrawInputs in = creator_->DrawInputs();
  EXPECT_EQ(in.helipads, kHelipads);
  EXPECT_EQ(in.hospital, kHospital);
  EXPECT_EQ(in.rescuePoints, 4);
  EXPECT_EQ(in.waterPoints, 2);
  EXPECT_EQ(in.hardPoints, 1);

  // Reads the lists straight from the scene, without the creator, and turns the helipads into
  // names in list order.
  const game::MissionScene checked = game::ToMissionScene(*game::ReadMissionSceneLists(scene));
  EXPECT_EQ(checked.helipadNames.front(), "Helipad00");
  EXPECT_EQ(checked.helipadNames.size(), std::size_t(kHelipads));
}

TEST(MissionCreatorDuplicates, HasDuplicateNonNegative) {
  struct Case {
    std::vector<int> values;
    bool expected;
  };
  // Negative entries may repeat, so three times -1 is no duplicate. Equal values count even when
  // they are not neighbours, as in 3, -1, 3, and an empty list has none.
  const Case cases[] = {
      {{}, false},           {{-1, -1, -1}, false}, {{3, -1, 3}, true},
      {{0, 1, 2, 3}, false}, {{2, 0, -1, 0}, true}, {{5}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MissionCreator::HasDuplicateNonNegative(c.values), c.expected);
}

}  // namespace
