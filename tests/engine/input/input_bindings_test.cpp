/*
 * Checks how key bindings pass between the built-in defaults, JSON text and a file on disk. A
 * field that is absent or wrong ends up with its default, and each problem is logged. The file on
 * disk is written when missing, set aside when it is not JSON, and left alone when just a field is
 * wrong. The log lines are part of what is tested, so the log memory is cleared before the call
 * whose messages are counted.
 */
#include "engine/input/input_bindings.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/input/input_state.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps line endings as they are, so the result can be compared byte for byte. A file
// that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The temporary stream is destroyed at the end of the statement, so the text is flushed and the
// file closed before the loader opens it.
void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class BindingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name in the path keeps the tests of this fixture out of each other's folders.
    dir_ = fs::temp_directory_path() /
           ("rc_bindings_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a run that ended before TearDown may have left. The folder is not created here:
    // tests that need it make it themselves, and the missing-file test relies on its absence.
    fs::remove_all(dir_);
    Log::ClearMemory();
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST(Bindings, DefaultsCoverEveryNameTheGameReads) {
  const InputBindings d = DefaultBindings();
  for (const char* name :
       {"Roll", "Pitch", "yaw", "Mouse X", "Mouse Y", "Horizontal", "Vertical", "Jump", "elevator",
        "aileron", "rudder", "Throttle", "Board", "Back", "Camera", "Help"})
    EXPECT_NE(d.Find(name), nullptr) << name;
}

TEST(Bindings, NoKeyDrivesTwoFlightControlsAtOnce) {
  // A key shared between the flight axes, throttle and the actions would do two things in the
  // air (E yawing and leaving the helicopter, say).
  const InputBindings d = DefaultBindings();
  const char* flight[] = {"Roll", "Pitch", "yaw", "Throttle", "Board", "Back", "Camera", "Help"};
  std::map<std::string, std::string> owner;
  for (const char* name : flight) {
    // Find returns null for an unknown name; each name in flight is also in the list that the test
    // above requires.
    const AxisBinding& b = *d.Find(name);
    // Both directions go into the same map, so a key bound to the two ends of one axis is caught
    // as well. Analogue sources are not compared.
    for (const auto* list : {&b.positive, &b.negative}) {
      for (const auto& control : *list) {
        const std::string key = DigitalControlName(control);
        // emplace leaves an existing entry alone, so on a clash fresh is false and it->second
        // still names the first binding that used the key.
        auto [it, fresh] = owner.emplace(key, name);
        EXPECT_TRUE(fresh) << key << " drives both " << it->second << " and " << name;
      }
    }
  }
}

TEST(Bindings, WrittenBindingsReadBackTheSame) {
  const InputBindings d = DefaultBindings();
  Log::ClearMemory();
  // Compares whole binding sets, so a field that the writer omits or the parser misreads shows up
  // whenever its value differs from what parsing fills in.
  EXPECT_EQ(ParseBindings(BindingsToJson(d), "test"), d);
  EXPECT_TRUE(Log::Lines().empty());
  // A button-like binding with a setting of its own keeps the setting through the file, also
  // one that matches a fresh binding's but not the button default's.
  const InputBindings tuned = ParseBindings(
      R"({"bindings": {"Board": {"positive": ["e"], "dead": 0.07, "sensitivity": 5},
                         "Help": {"positive": ["f1"], "gravity": 3, "sensitivity": 3}}})",
      "test");
  EXPECT_EQ(ParseBindings(BindingsToJson(tuned), "test"), tuned);
}

TEST(Bindings, EachProblemIsOneLineAndTakesTheDefaultForWhatIsWrong) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<const char*> lines;  // each logged exactly once
  };
  // Lines are counted per problem, not per field: two unknown keys in one list must log two lines.
  const std::vector<Case> cases = {
      {"not json", "{ \"bindings\": { ", {"not valid JSON"}},
      {"no bindings object", "[1, 2]", {"no \"bindings\" object"}},
      {"unknown key",
       R"({"bindings": {"Roll": {"positive": ["a", "hyper"]}}})",
       {"\"Roll\" \"positive\" unknown control \"hyper\"; using the default [\"a\", \"left\"]"}},
      {"two unknown keys",
       R"({"bindings": {"yaw": {"negative": ["foo", "bar"]}}})",
       {"unknown control \"foo\"", "unknown control \"bar\""}},
      {"wrong type",
       R"({"bindings": {"Jump": {"positive": "space"}}})",
       {"\"Jump\" \"positive\" should be a list of control names"}},
      {"negative gravity",
       R"({"bindings": {"Pitch": {"gravity": -2}}})",
       {"\"Pitch\" \"gravity\" should be a number from 0 to 1e+06, not -2; using the default 3"}},
      {"dead zone of 1", R"({"bindings": {"Pitch": {"dead": 1}}})", {"\"Pitch\" \"dead\""}},
      {"snap as text",
       R"({"bindings": {"Pitch": {"snap": "yes"}}})",
       {"\"Pitch\" \"snap\" should be true or false; using the default true"}},
      {"bad analog",
       R"({"bindings": {"Roll": {"analog": [{"control": "pad middle x"}]}}})",
       {"unknown analogue control \"pad middle x\""}},
      {"unknown field",
       R"({"bindings": {"Roll": {"inverted": true}}})",
       {"unknown field \"inverted\" ignored"}},
      {"unknown name",
       R"({"bindings": {"Rol": {"positive": ["q"]}}})",
       {"\"Rol\" is not an input the game reads; ignored"}},
      {"binding not an object",
       R"({"bindings": {"Roll": 5}})",
       {"\"Roll\" should be an object of fields"}},
  };
  const InputBindings defaults = DefaultBindings();
  for (const auto& c : cases) {
    Log::ClearMemory();
    const InputBindings got = ParseBindings(c.text, "my.json");
    EXPECT_EQ(got, defaults) << c.name;  // every case above is wholly wrong where it differs
    // The total count catches extra messages that the searches below would not notice.
    EXPECT_EQ(Log::Lines().size(), c.lines.size()) << c.name;
    for (const char* line : c.lines)
      EXPECT_EQ(Log::Count(line), 1u) << c.name << ": " << line;
    // The second argument of ParseBindings must appear in each line, so the player can tell which
    // file is meant.
    for (const auto& line : Log::Lines())
      EXPECT_NE(line.find("my.json"), std::string::npos);
  }
}

TEST(Bindings, TheSoundPartsOfAPartlyWrongFileAreKept) {
  Log::ClearMemory();
  const InputBindings got = ParseBindings(R"({"bindings": {
      "Roll": {"positive": ["j"], "negative": ["l", "nope"], "sensitivity": 5},
      "Board": {"positive": ["f", "pad a"]}}})",
                                          "my.json");
  const AxisBinding& roll = *got.Find("Roll");
  EXPECT_EQ(roll.positive, std::vector{DigitalControl::Key(KeyCode::J)});
  // One bad name rejects its whole list: "l" is not kept, and the default keys stand in for both.
  // The positive list and the sensitivity of the same binding still come from the file.
  EXPECT_EQ(roll.negative, DefaultBindings().Find("Roll")->negative);
  EXPECT_EQ(roll.sensitivity, 5.0f);
  EXPECT_EQ(got.Find("Board")->positive,
            (std::vector{DigitalControl::Key(KeyCode::F), DigitalControl::Pad(GamepadButton::A)}));
  // A binding that the text does not mention keeps its defaults and logs nothing; the single line
  // counted below is for "nope".
  EXPECT_EQ(got.Find("Pitch")->positive, DefaultBindings().Find("Pitch")->positive);
  EXPECT_EQ(Log::Lines().size(), 1u);
}

TEST_F(BindingsFileTest, AMissingFileIsWrittenWithTheDefaults) {
  // Neither dir_ nor settings exists yet, so the loader has to create both folders before it can
  // write.
  const fs::path path = dir_ / "settings" / "bindings.json";
  const InputBindings got = LoadBindingsFile(path.string());
  EXPECT_EQ(got, DefaultBindings());
  ASSERT_TRUE(fs::exists(path));
  EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
  EXPECT_TRUE(Log::Contains("Wrote the default key bindings to " + path.string()));
  Log::ClearMemory();
  // The second load reads the file just written. An empty log shows that it parses without
  // complaint and is not written again.
  EXPECT_EQ(LoadBindingsFile(path.string()), DefaultBindings());
  EXPECT_TRUE(Log::Lines().empty());
}

// Text that is not JSON at all (a stray comma, a number no type holds, nesting no one writes)
// plays with the defaults, keeps the player's text beside a fresh file, and the next start reads
// cleanly.
TEST_F(BindingsFileTest, AnUnreadableFileIsKeptAsideAndTheDefaultsWritten) {
  // Column 41 is the closing bracket right after the stray comma. 1e999 is beyond the range of a
  // double. 100000 open brackets can exhaust the stack of a parser that recurses without a depth
  // limit.
  const struct {
    const char* name;
    std::string text;
    const char* logged;
  } cases[] = {
      {"stray comma", "{\"bindings\": {\"Roll\": {\"positive\": [\"a\",]}}}", "line 1, column 41"},
      {"number overflow", "{\"bindings\": {\"Roll\": {\"gravity\": 1e999}}}", "number overflow"},
      {"deep nesting", std::string(100000, '[') + std::string(100000, ']'), "nested deeper than"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Log::ClearMemory();
    // Starting from an empty folder keeps a .bad file from the previous case from satisfying the
    // checks of this one.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const fs::path path = dir_ / "bindings.json";
    WriteFile(path, c.text);
    EXPECT_EQ(LoadBindingsFile(path.string()), DefaultBindings());
    // The player's text must survive unchanged beside the new file, so that no edits are lost.
    EXPECT_EQ(ReadFile(dir_ / "bindings.json.bad"), c.text);
    EXPECT_EQ(ReadFile(path), BindingsToJson(DefaultBindings()));
    EXPECT_EQ(Log::Count("not valid JSON"), 1u);
    EXPECT_TRUE(Log::Contains(c.logged)) << Log::Lines().front();
    Log::ClearMemory();
    EXPECT_EQ(LoadBindingsFile(path.string()), DefaultBindings());
    EXPECT_TRUE(Log::Lines().empty() || !Log::Contains("Key bindings"));
  }
}

// A file with a sound shape but a bad field keeps the rest and stays as the player wrote it.
TEST_F(BindingsFileTest, AFileWithABadFieldIsLeftInPlaceForThePlayerToMend) {
  fs::create_directories(dir_);
  const fs::path path = dir_ / "bindings.json";
  // 1e300 fits a double, so the text is valid JSON and the file stays in place. The value fails
  // the range check instead, and the analog list falls back to its default.
  const std::string text =
      R"({"bindings": {"Board": {"positive": ["f"]}, "Roll": {"analog": [{"control": "pad left x", "scale": 1e300}]}}})";
  WriteFile(path, text);
  const InputBindings read = LoadBindingsFile(path.string());
  // A single entry means that the file's list replaced the default one instead of being added to
  // it.
  EXPECT_EQ(read.Find("Board")->positive.size(), 1u);
  EXPECT_EQ(read.Find("Roll")->analog, DefaultBindings().Find("Roll")->analog);
  EXPECT_EQ(ReadFile(path), text);
  EXPECT_FALSE(fs::exists(dir_ / "bindings.json.bad"));
  EXPECT_TRUE(Log::Contains("should be a number from -1000 to 1000"));
}

TEST_F(BindingsFileTest, ARebindingActsOnTheNamedInput) {
  fs::create_directories(dir_);
  const fs::path path = dir_ / "bindings.json";
  WriteFile(path, R"({"bindings": {"Board": {"positive": ["f"]}}})");
  InputState in;
  in.LoadBindings(path.string());
  in.SetKey(KeyCode::F, true);
  // E is bound to Board by default and stays down to the end of the test. If the file's list were
  // merged with the default, Board would still be held after F is released.
  in.SetKey(KeyCode::E, true);
  in.BeginFrame(0.02f);
  EXPECT_TRUE(in.GetButtonDown("Board"));
  in.SetKey(KeyCode::F, false);
  in.BeginFrame(0.02f);
  EXPECT_FALSE(in.GetButton("Board"));  // E no longer boards
}

TEST_F(BindingsFileTest, AnUnwritableFolderStillPlaysWithTheDefaults) {
  fs::create_directories(dir_);
  // A regular file in the folder's place makes creating the folder fail whatever rights the test
  // runs with, which removing write permission would not ensure.
  WriteFile(dir_ / "file", "x");
  const fs::path path = dir_ / "file" / "bindings.json";  // a file stands where the folder goes
  EXPECT_EQ(LoadBindingsFile(path.string()), DefaultBindings());
  EXPECT_EQ(Log::Count("Cannot write the default key bindings"), 1u);
}

}  // namespace
}  // namespace engine
