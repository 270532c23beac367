/*
 * Checks how the names used by the game become files on disk, and which names are turned away. The
 * Resources calls are static and work on a shared set of folders, so the fixture writes a fresh
 * tree and points them at it before each test. Look-ups return an empty optional both for a
 * missing file and for a refused path; the log tells the two apart. The log is shared as well, so
 * tests compare counts taken before and after a call.
 */
#include "engine/resources/resources.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../prefs/scratch_folder.h"
#include "engine/core/data_files.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {
using testing_support::ScratchFolder;

// A small data tree: mission files in lower case as the generator writes them, files that differ
// only in case, a streaming folder, and a secret file next to (outside) the data root.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.Write("data/missions/belli47/free/Mission_0.txt", "MISSION_MODE=BombTransport\n");
    folder_.Write("data/Case/Foo.txt", "upper");
    folder_.Write("data/Case/foo.txt", "lower");
    // Split after the byte order mark because a hex escape takes in every hex digit that follows:
    // written as one literal, the a of alpha would become part of the last escape.
    folder_.Write("data/Helicopter/AircraftList.txt",
                  "\xEF\xBB\xBF"
                  "alpha;beta");
    folder_.Write("data/scenes/Main.json", R"({"objects": []})");
    folder_.Write("data/scenes/Broken.json", R"({"objects": [)");
    folder_.Write("data/streaming/Helicopter/AircraftList.txt", "gamma;delta");
    folder_.Write("secret.txt", "secret");
    folder_.Write("assets/sounds/Rotor.wav", "RIFF");
    engine::Resources::SetDataRoot(folder_.Path() / "data");
    // An empty path brings back the default folder under the data root, undoing what an earlier
    // test may have set.
    engine::Resources::SetStreamingAssetsPath({});
    engine::Resources::SetAssetsPath(folder_.Path() / "assets");
  }
  ScratchFolder folder_;
};

TEST_F(ResourcesTest, TextIsFoundByPathWithoutExtensionInAnyCase) {
  struct Case {
    const char* path;
    std::optional<std::string> expected;
  };
  // LoadText adds .txt itself, so a path that already ends in it finds nothing. For case/FOO
  // neither file matches exactly, and Foo.txt wins over foo.txt because F comes before f in byte
  // order.
  const Case cases[] = {
      {"missions/belli47/free/Mission_0", "MISSION_MODE=BombTransport\n"},
      {"Missions/belli47/free/Mission_0", "MISSION_MODE=BombTransport\n"},
      {"MISSIONS/BELLI47/FREE/MISSION_0", "MISSION_MODE=BombTransport\n"},
      {"Missions//belli47/./free/Mission_0", "MISSION_MODE=BombTransport\n"},
      {"Missions/belli47/free/Mission_1", std::nullopt},
      {"Missions/belli47/free", std::nullopt},  // a folder, not a file
      {"Missions/belli47/free/Mission_0.txt", std::nullopt},
      // The exact case wins; otherwise the smallest name in byte order, whatever the disk order.
      {"Case/Foo", "upper"},
      {"Case/foo", "lower"},
      {"case/FOO", "upper"},
      {"Helicopter/AircraftList", "alpha;beta"},  // byte order mark removed
  };
  for (const Case& c : cases) {
    // Twice: the second look-up answers from the cached listings.
    for (int round = 0; round < 2; ++round)
      EXPECT_EQ(engine::Resources::LoadText(c.path), c.expected) << c.path << " round " << round;
  }
}

TEST_F(ResourcesTest, PathsThatLeaveTheFolderAreRefusedWithOneLogLine) {
  // Backslashes, a drive letter and a URL scheme are refused on each platform, not only where they
  // mean something. The entry with a zero byte is given its length, 12, because otherwise the
  // string would end at that byte and the rest would not be tested.
  const std::string cases[] = {
      "../secret",
      "Missions/../../secret",
      "..",
      "./..",
      "/etc/passwd",
      "..\\secret",
      "Missions\\..\\..\\secret",
      std::string("secret\0/../x", 12),
      "C:/secret",
      "file:///etc/passwd",
      "",
      "/",
  };
  for (const std::string& path : cases) {
    const std::size_t before = engine::Log::Count("Data files: refused path");
    EXPECT_EQ(engine::Resources::LoadText(path), std::nullopt) << path;
    EXPECT_EQ(engine::Resources::FindAsset(path), std::nullopt) << path;
    // Two look-ups were made, one for text and one for an asset, and each writes one line.
    EXPECT_EQ(engine::Log::Count("Data files: refused path"), before + 2) << path;
  }
}

TEST_F(ResourcesTest, JsonLoadsParsedAndBadJsonIsLogged) {
  const auto scene = engine::Resources::LoadJson("Scenes/Main");
  ASSERT_TRUE(scene.has_value());
  EXPECT_TRUE((*scene)["objects"].is_array());
  EXPECT_EQ(engine::Resources::LoadTextWithExtension("scenes/main", ".json"), R"({"objects": []})");

  // Broken.json stops inside its array. The parse error must come out as an empty result and one
  // log line, not as an exception.
  const std::size_t before = engine::Log::Count("is not valid JSON");
  EXPECT_EQ(engine::Resources::LoadJson("scenes/Broken"), std::nullopt);
  EXPECT_EQ(engine::Log::Count("is not valid JSON"), before + 1);
  EXPECT_EQ(engine::Resources::LoadJson("scenes/Absent"), std::nullopt);
}

TEST_F(ResourcesTest, LaterDataRootsFillInWhatEarlierOnesLack) {
  // Only the added root has World.json, while foo.txt is in both roots, so the two look-ups show
  // the filling in and the order of precedence.
  folder_.Write("generated/scenes/World.json", R"({"objects": [1]})");
  folder_.Write("generated/case/foo.txt", "generated");
  engine::Resources::AddDataRoot(folder_.Path() / "generated");
  const auto world = engine::Resources::LoadJson("Scenes/World");
  ASSERT_TRUE(world.has_value());
  EXPECT_EQ((*world)["objects"].size(), 1u);
  EXPECT_EQ(engine::Resources::LoadText("Case/foo"), "lower");  // the first root wins
}

TEST_F(ResourcesTest, FoldersDefaultAndOverride) {
  // With no folder set, streaming files are expected in the folder named streaming under the data
  // root.
  EXPECT_EQ(engine::Resources::StreamingAssetsPath(),
            (folder_.Path() / "data" / "streaming").string());
  EXPECT_EQ(engine::Resources::AssetsPath(), (folder_.Path() / "assets").string());
  // The path is returned as spelled on disk, not as it was asked for, so it can be opened on a
  // file system that tells cases apart.
  EXPECT_EQ(engine::Resources::FindAsset("Sounds/rotor.WAV"),
            folder_.Path() / "assets" / "sounds" / "Rotor.wav");

  // Joining an empty name leaves a separator at the end of the path; the folder is reported
  // without it.
  engine::Resources::SetStreamingAssetsPath(folder_.Path() / "custom" / "");
  EXPECT_EQ(engine::Resources::StreamingAssetsPath(), (folder_.Path() / "custom").string());
}

TEST_F(ResourcesTest, TheEnvironmentNamesTheFoldersOfANewSetOfDataFiles) {
  struct Variable {
    const char* name;
    std::string value;
  };
  const Variable variables[] = {{"ROTORCITY_ROOT", folder_.Path().string()},
                                {"ROTORCITY_GENERATED_DATA", (folder_.Path() / "gen").string()},
                                {"ROTORCITY_ASSETS", (folder_.Path() / "baked").string()}};
  // The old values are kept, with unset told apart from empty, so that the variables can be put
  // back for the tests that run after this one.
  std::vector<std::optional<std::string>> previous;
  for (const Variable& v : variables) {
    const char* old = std::getenv(v.name);
    previous.push_back(old ? std::optional<std::string>(old) : std::nullopt);
    ::setenv(v.name, v.value.c_str(), 1);
  }
  // The variables are read during this call and restored before the checks, so the returned object
  // must hold the folders itself and not look them up later.
  const auto files = engine::DataFiles::FromEnvironment();
  for (std::size_t i = 0; i < std::size(variables); ++i) {
    if (previous[i])
      ::setenv(variables[i].name, previous[i]->c_str(), 1);
    else
      ::unsetenv(variables[i].name);
  }
  // The root variable names the parent of the data folder, so data is appended to it; the
  // generated folder is used as given and comes second.
  EXPECT_EQ(files->DataRoots(),
            (std::vector<std::filesystem::path>{folder_.Path() / "data", folder_.Path() / "gen"}));
  EXPECT_EQ(files->AssetsFolder(), folder_.Path() / "baked");
  EXPECT_EQ(files->Read("Case/Foo", ".txt"), "upper");
}

// The engine reads scenes and templates through the same look-up as the loaders: the same case
// rules and the same refusals, whichever set of files it was given.
TEST_F(ResourcesTest, AnEngineReadsThroughTheDataFilesItIsGiven) {
  auto files = std::make_shared<engine::DataFiles>();
  files->SetDataRoot(folder_.Path() / "data");
  engine::Engine engine(files);
  // Creating the engine makes its files the current ones, which is why the static Resources calls
  // below read from them too.
  EXPECT_EQ(&engine::DataFiles::Current(), files.get());
  // Here the caller gives the extension as part of the path, unlike LoadText, but case is ignored
  // in the same way.
  EXPECT_EQ(engine.ReadDataFile("SCENES/main.json"), R"({"objects": []})");
  EXPECT_EQ(engine::Resources::LoadText("case/FOO"), "upper");
  const std::size_t before = engine::Log::Count("Data files: refused path");
  EXPECT_EQ(engine.ReadDataFile("../secret.txt"), std::nullopt);
  EXPECT_EQ(engine::Log::Count("Data files: refused path"), before + 1);
}

TEST_F(ResourcesTest, ALinkThatLeadsOutOfADataRootIsRefused) {
  // The link points at the scratch folder, the parent of the data root, so outside/secret is a
  // path without any dots that still ends up at the secret file.
  std::filesystem::create_directory_symlink(folder_.Path(), folder_.Path() / "data" / "outside");
  std::filesystem::create_symlink(folder_.Path() / "secret.txt",
                                  folder_.Path() / "data" / "secret.txt");
  folder_.Write("data/inner/own.txt", "own");
  std::filesystem::create_symlink(folder_.Path() / "data" / "inner" / "own.txt",
                                  folder_.Path() / "data" / "alias.txt");
  // Covers a linked folder, a linked file, and the folder in another case, since a name matched by
  // ignoring case must go through the same check on links.
  for (const char* path : {"outside/secret", "secret", "OUTSIDE/Secret"}) {
    const std::size_t before = engine::Log::Count("a link leads out of");
    EXPECT_EQ(engine::Resources::LoadText(path), std::nullopt) << path;
    EXPECT_EQ(engine::Log::Count("a link leads out of"), before + 1) << path;
  }
  EXPECT_EQ(engine::Resources::LoadText("alias"), "own");  // a link that stays inside is fine
}

TEST_F(ResourcesTest, StreamingFilesAreReadOnlyInsideTheirFolder) {
  const std::string streaming = engine::Resources::StreamingAssetsPath();
  // Both a full path that starts with the streaming folder and one relative to it are accepted.
  EXPECT_EQ(engine::Resources::ReadStreamingText(streaming + "/Helicopter/AircraftList.txt"),
            "gamma;delta");
  EXPECT_EQ(engine::Resources::ReadStreamingText("Helicopter/AircraftList.txt"), "gamma;delta");
  EXPECT_EQ(engine::Resources::ReadStreamingText(streaming + "/Helicopter/Missing.txt"),
            std::nullopt);

  // The first four lead to the secret file, which exists, so an empty result comes from the
  // refusal and not from a missing file. The last is a neighbour whose name merely begins like the
  // streaming folder's: comparing the paths as plain text prefixes would let it through.
  const std::string outside[] = {
      (folder_.Path() / "secret.txt").string(),
      streaming + "/../../secret.txt",
      streaming + "/Helicopter/../../../secret.txt",
      "../../secret.txt",
      streaming + "2/x.txt",
  };
  for (const std::string& path : outside) {
    const std::size_t before = engine::Log::Count("outside the streaming-assets folder");
    EXPECT_EQ(engine::Resources::ReadStreamingText(path), std::nullopt) << path;
    EXPECT_EQ(engine::Log::Count("outside the streaming-assets folder"), before + 1) << path;
  }
}

}  // namespace
