/*
 * Feeds broken, oversized and sound JSON to the reader and checks what comes back and what is
 * logged. The first tests call the reader directly and compare error positions, or compare its
 * value with the JSON library's own. The later ones go through the engine: they write template
 * files to a temporary folder, or build objects from parsed text, and expect a log line and a
 * usable engine rather than an exception.
 */
#include "engine/core/json_read.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/core/log.h"
#include "engine/core/scene_file.h"
#include "tests/engine/core/probe.h"

namespace {

using engine::Json;
namespace fs = std::filesystem;

// Positions count from 1 and point at the offending character or the start of the offending
// number. In the first case the bracket after the comma is character 10. The string of 300
// brackets fills 303 characters and lacks its closing bracket, so its error is at 304, one past
// the end, and not a depth error.
TEST(JsonReadTest, EveryLibraryErrorIsCaughtWithItsPlace) {
  const struct {
    const char* name;
    std::string text;
    std::size_t line, column;
    const char* says;
  } cases[] = {
      {"stray comma", "{\"a\": [1,]}", 1, 10, "syntax error"},
      {"number overflow", "{\n  \"a\": 1e999}", 2, 8, "number overflow parsing '1e999'"},
      {"negative overflow", "[-1e400]", 1, 2, "number overflow"},
      {"deep arrays", std::string(100000, '[') + std::string(100000, ']'), 1, 257,
       "nested deeper than 256 levels"},
      {"deep objects",
       [] {
         // Each opening is 6 characters long, so 256 allowed levels fill 1536 and the brace that
         // goes too deep is at 1537.
         std::string t;
         for (int i = 0; i < 300; ++i)
           t += "{\"k\": ";
         return t + "1" + std::string(300, '}');
       }(),
       1, 1 + 256 * 6, "nested deeper"},
      {"brackets in a string do not count", "[\"" + std::string(300, '[') + "\"", 1, 304,
       "syntax error"},
      {"bad UTF-8", "[\"\xff\"]", 1, 3, "invalid string"},
      {"trailing text", "{} x", 1, 4, "syntax error"},
      {"empty", "", 1, 1, "syntax error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::JsonReadError error;
    EXPECT_FALSE(engine::ReadJson(c.text, &error));
    EXPECT_EQ(error.line, c.line);
    EXPECT_EQ(error.column, c.column);
    EXPECT_NE(error.what.find(c.says), std::string::npos) << error.what;
    // The message stays short even when the text is 200000 characters long.
    EXPECT_LT(error.what.size(), 200u);
  }
}

TEST(JsonReadTest, SoundTextReadsAsTheLibraryReadsIt) {
  // Exactly 256 levels, the deepest nesting that is accepted; the 257th is refused in the test
  // above.
  const std::string nested = std::string(256, '[') + std::string(256, ']');
  for (const std::string& text :
       {std::string("\xEF\xBB\xBF{\"a\": [1, 2.5, \"x\", null, true]}"), nested,
        std::string("18446744073709551615"), std::string("1e308")}) {
    // The samples sit at the edges: a leading byte order mark, the largest unsigned 64-bit number,
    // and 1e308, just below the limit of a double.
    const auto j = engine::ReadJson(text);
    ASSERT_TRUE(j) << text.substr(0, 40);
    EXPECT_EQ(*j, Json::parse(text));
  }
}

TEST(JsonReadTest, ParseJsonLogsOneLineWithTheSourceAndShortensIt) {
  engine::Log::ClearMemory();
  // A raw control character is not allowed inside a JSON string, so the text fails only after
  // 10000 good letters. Neither that length nor the raw byte may reach the log.
  const std::string hostile = "[\"" + std::string(10000, 'x') + "\x01";
  EXPECT_TRUE(engine::ParseJson(hostile, "scenes/Bad.json").is_discarded());
  ASSERT_EQ(engine::Log::Count("scenes/Bad.json is not valid JSON: line 1, column"), 1u);
  for (const std::string& line : engine::Log::Lines()) {
    EXPECT_LT(line.size(), 400u);
    EXPECT_EQ(line.find('\x01'), std::string::npos);
  }
  // The newline and the delete character each become a four-character escape, so the result is
  // exactly 10 characters long and is not cut.
  EXPECT_EQ(engine::ShortForLog(std::string_view("a\nb\x7f"), 10), "a\\x0Ab\\x7F");
  // Cut before a multi-byte letter rather than through it.
  EXPECT_EQ(engine::ShortForLog(std::string_view("ab\xC3\xA9"), 3), "ab...");
}

// Scene and template files that are bad in ways the old reader let through to a crash: each is
// refused with a line naming the file, and the game goes on.
class HostileDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders.
    root_ = fs::temp_directory_path() / ("rc_hostile_" + std::to_string(::getpid()));
    fs::create_directories(root_ / "templates");
    engine.Files().SetDataRoot(root_.string());
    engine::Log::ClearMemory();
  }
  void TearDown() override { fs::remove_all(root_); }
  // The stream is a temporary, so the file is flushed and closed when the statement ends, before
  // the engine reads it. The folder must exist already, as a stream does not create one.
  void Write(const std::string& relative, const std::string& text) {
    std::ofstream(root_ / relative, std::ios::binary) << text;
  }
  fs::path root_;
  // Has a DataFiles of its own, so moving the data root in SetUp affects this engine.
  engine::Engine engine{std::make_shared<engine::DataFiles>()};
};

TEST_F(HostileDataTest, BadTemplatesAreRefusedWithALine) {
  Write("templates/overflow.json", R"({"name": "o", "position": [0, 1e999, 0]})");
  Write("templates/deep.json", std::string(5000, '[') + std::string(5000, ']'));
  Write("templates/self.json", R"({"name": "s", "children": [{"template": "self"}]})");
  Write("templates/ping.json", R"({"name": "p", "children": [{"template": "pong"}]})");
  Write("templates/pong.json", R"({"name": "q", "children": [{"template": "ping"}]})");
  EXPECT_EQ(engine.Template("overflow"), nullptr);
  EXPECT_TRUE(engine::Log::Contains("templates/overflow.json is not valid JSON: line 1"));
  EXPECT_EQ(engine.Template("deep"), nullptr);
  EXPECT_TRUE(engine::Log::Contains("nested deeper than"));
  // A template that includes itself still loads, unlike one with broken text; the inclusion is
  // what gets reported. With ping, the circle closes one step later: ping asks for pong, which
  // asks for ping again.
  ASSERT_NE(engine.Template("self"), nullptr);
  EXPECT_TRUE(engine::Log::Contains("Template self includes itself"));
  ASSERT_NE(engine.Template("ping"), nullptr);
  EXPECT_TRUE(engine::Log::Contains("Template ping includes itself"));
}

// 1e300 is a sound JSON number, so the text parses and the refusal has to come from the field: it
// is beyond a whole-number counter and a float, whose limit is about 3.4e38. Both fields keep
// their defaults, 0 and 1.5.
TEST_F(HostileDataTest, NumbersAFieldCannotHoldAreRefused) {
  auto roots = engine::BuildObjects(
      engine.Scene(),
      Json::parse(
          R"({"name": "P", "components": [{"type": "Probe", "counter": 1e300, "speed": -1e300}]})"),
      "t");
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_TRUE(engine::Log::Contains("bad value for Probe on P.counter: 1e+300"));
  // A name of the wrong type keeps the default name instead of ending the game.
  auto unnamed = engine::BuildObjects(engine.Scene(), Json::parse(R"([{"name": 5}])"), "t");
  ASSERT_EQ(unnamed.size(), 1u);
  EXPECT_EQ(unnamed[0]->Name(), "GameObject");
  EXPECT_TRUE(engine::Log::Contains("bad value for Probe on P.speed: -1e+300"));
  auto* probe = roots[0]->GetComponent<enginetest::Probe>();
  EXPECT_EQ(probe->counter, 0);
  EXPECT_EQ(probe->speed, 1.5f);
}

}  // namespace
