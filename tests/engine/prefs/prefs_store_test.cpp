/*
 * Checks the preference store through its file: values are set in one store, flushed or written on
 * closing, and read back by a second store on the same folder. Tests of damaged input write
 * prefs.json by hand first, then look at the values, the log lines and the files that Load leaves
 * behind. The last test exercises the atomic write on its own.
 */
#include "engine/prefs/prefs_store.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/prefs/atomic_file.h"
#include "scratch_folder.h"

namespace {
using engine::PrefsStore;
using testing_support::ScratchFolder;

// Matches by prefix because the names of files set aside end in a part the tests don't know
// beforehand.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder,
                                           const std::string& prefix) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
  return found;
}

// Comparing with == would take -0.0f and 0.0f as equal. Comparing the bytes also catches a lost
// sign of zero.
bool SameBits(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(PrefsStore, ValuesSurviveAFlushAndReload) {
  ScratchFolder folder;
  const std::pair<const char*, int> ints[] = {
      {"Control", 1}, {"me24_army_2", 2}, {"min", INT_MIN}, {"max", INT_MAX}, {"", 7}};
  // 7.038531e-26 is a float whose shortest decimal rounds to its neighbour through a double.
  const std::pair<const char*, float> floats[] = {{"volume", 0.8f},
                                                  {"tiny", 1e-45f},
                                                  {"huge", std::numeric_limits<float>::max()},
                                                  {"negativeZero", -0.0f},
                                                  {"third", 1.0f / 3},
                                                  {"twice rounded", 7.038531e-26f},
                                                  {"lowest", std::numeric_limits<float>::lowest()},
                                                  {"minus", -123.456f}};
  // Quotes, line breaks, tabs and backslashes need escaping in JSON, and the characters outside
  // ASCII take several bytes each. All must come back unchanged.
  const std::pair<const char*, const char*> texts[] = {
      {"laststylemission", "mission_army"},
      {"empty", ""},
      {"quotes and lines", "say \"hi\"\n\ttab\\"},
      {"unicode", "avião ✈ 🚁"},
      {"SkyvaleWEATHER_ hour with spaces", "value"}};
  {
    // The inner scope closes this store before another one opens the same file.
    PrefsStore store;
    store.Load(folder.Path());
    for (const auto& [key, value] : ints)
      store.SetInt(key, value);
    for (const auto& [key, value] : floats)
      store.SetFloat(key, value);
    for (const auto& [key, value] : texts)
      store.SetString(key, value);
    ASSERT_TRUE(store.Flush());
  }
  PrefsStore reloaded;
  reloaded.Load(folder.Path());
  // The defaults -1 and "?" differ from the values stored above, so a lost key cannot pass for one
  // that was read.
  for (const auto& [key, value] : ints)
    EXPECT_EQ(reloaded.GetInt(key, -1), value) << key;
  for (const auto& [key, value] : floats)
    EXPECT_TRUE(SameBits(reloaded.GetFloat(key, -1), value))
        << key << " " << reloaded.GetFloat(key);
  for (const auto& [key, value] : texts)
    EXPECT_EQ(reloaded.GetString(key, "?"), value) << key;
  // Loading alone must not count as a change, or each start would rewrite the file.
  EXPECT_FALSE(reloaded.IsDirty());
}

TEST(PrefsStore, FileIsReadableTypedJson) {
  ScratchFolder folder;
  PrefsStore store;
  store.Load(folder.Path());
  store.SetInt("Control", 1);
  store.SetFloat("volume", 0.8f);
  store.SetString("lastmission", "mission_3");
  ASSERT_TRUE(store.Flush());
  const std::string text = folder.Read("prefs.json");
  EXPECT_NE(text.find("0.8"), std::string::npos) << text;
  // As a double, 0.8f is 0.800000011920929, so this text would appear if the value were widened
  // before printing. The file should hold the short form that still reads back as the same float.
  EXPECT_EQ(text.find("0.800000"), std::string::npos) << text;
  const auto document = nlohmann::json::parse(text);
  // Each key maps to an object with a single member, whose name tells the type.
  EXPECT_EQ(document["keys"]["Control"], nlohmann::json({{"int", 1}}));
  EXPECT_EQ(document["keys"]["lastmission"], nlohmann::json({{"string", "mission_3"}}));
  EXPECT_TRUE(document["keys"]["volume"]["float"].is_number_float());
}

TEST(PrefsStore, AbsentKeysAndOtherTypesReadTheDefault) {
  // This store is never loaded, so the test works on values in memory alone.
  PrefsStore store;
  store.SetInt("count", 5);
  store.SetFloat("speed", 2.5f);
  store.SetString("name", "belli47");
  // A key read as a type it does not hold answers like an absent key.
  EXPECT_EQ(store.GetInt("absent"), 0);
  EXPECT_EQ(store.GetInt("absent", 9), 9);
  EXPECT_EQ(store.GetFloat("absent"), 0.0f);
  EXPECT_EQ(store.GetString("absent"), "");
  EXPECT_EQ(store.GetString("absent", "mission_free"), "mission_free");
  // Numbers are not converted between types: 2.5 is not cut to 2 here, and the int 5 is not read
  // as 5.0 below.
  EXPECT_EQ(store.GetInt("speed", -1), -1);
  EXPECT_EQ(store.GetInt("name", -1), -1);
  EXPECT_EQ(store.GetFloat("count", -1), -1);
  EXPECT_EQ(store.GetFloat("name", -1), -1);
  EXPECT_EQ(store.GetString("count", "d"), "d");
  EXPECT_EQ(store.GetString("speed", "d"), "d");
  EXPECT_TRUE(store.HasKey("speed"));
  // Writing another type replaces the key.
  store.SetString("count", "five");
  // A key holds one value of one type, so the earlier int 5 is gone.
  EXPECT_EQ(store.GetInt("count", -1), -1);
  EXPECT_EQ(store.GetString("count"), "five");
}

TEST(PrefsStore, DeletionsReachTheFile) {
  ScratchFolder folder;
  {
    PrefsStore store;
    store.Load(folder.Path());
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetInt("c", 3);
    // Puts all three keys on disk first, so that the second flush has to take one out of an
    // existing file.
    store.Flush();
    store.DeleteKey("b");
    // Deleting an absent key must not get in the way of saving the real deletion.
    store.DeleteKey("never there");
    store.Flush();
  }
  PrefsStore reloaded;
  reloaded.Load(folder.Path());
  EXPECT_TRUE(reloaded.HasKey("a"));
  EXPECT_FALSE(reloaded.HasKey("b"));
  // Nothing was set in this store, so the flush writes the emptied file only if deleting counts as
  // a change.
  reloaded.DeleteAll();
  reloaded.Flush();
  PrefsStore emptied;
  emptied.Load(folder.Path());
  EXPECT_TRUE(emptied.Values().empty());
}

TEST(PrefsStore, UnsavedChangesAreWrittenWhenTheStoreCloses) {
  ScratchFolder folder;
  {
    PrefsStore store;
    store.Load(folder.Path());
    store.SetInt("Tutorialok", 1);
  }
  PrefsStore reloaded;
  reloaded.Load(folder.Path());
  EXPECT_EQ(reloaded.GetInt("Tutorialok"), 1);
}

TEST(PrefsStore, MissingFolderIsCreated) {
  ScratchFolder folder;
  // Two levels are missing, so creating just the last one would not be enough.
  const auto nested = folder.Path() / "a" / "b";
  PrefsStore store;
  store.Load(nested);
  store.SetInt("x", 1);
  EXPECT_TRUE(store.Flush());
  EXPECT_TRUE(std::filesystem::exists(nested / "prefs.json"));
}

TEST(PrefsStore, UnstorableValuesAreRefusedWithALogLine) {
  PrefsStore store;
  store.SetFloat("keep", 1.5f);
  store.SetString("text", "ok");
  // Lines logged earlier in the same process may match as well, so the test compares with a count
  // taken beforehand.
  const std::size_t before = engine::Log::Count("Preferences: ignored");
  store.SetFloat("keep", std::numeric_limits<float>::quiet_NaN());
  store.SetFloat("keep", std::numeric_limits<float>::infinity());
  store.SetString("text", "\xC3");          // truncated sequence
  store.SetString("text", "\xC0\xAF");      // overlong '/'
  store.SetString("text", "\xED\xA0\x80");  // surrogate half
  store.SetInt("\xFF key", 1);              // key not UTF-8
  // Two floats, three texts and one key are refused, with one line for each: six in all.
  EXPECT_EQ(engine::Log::Count("Preferences: ignored"), before + 6);
  // A refused write leaves the earlier value in place and does not clear the key.
  EXPECT_EQ(store.GetFloat("keep"), 1.5f);
  EXPECT_EQ(store.GetString("text"), "ok");
  EXPECT_EQ(store.Values().size(), 2u);
}

TEST(PrefsStore, CorruptFileIsMovedAsideAndDefaultsUsed) {
  // Some cases are not JSON at all, others parse but have the wrong shape: an array, no "keys", or
  // "keys" that is a number. The binary case passes its length, 3 bytes plus the 8 of " garbage",
  // because a plain C string would end at its leading zero byte.
  const std::string cases[] = {
      "",
      "{",
      "not json at all",
      "[1, 2, 3]",
      "{\"version\": 1}",
      "{\"keys\": 3}",
      std::string("\x00\xFF\xFE garbage", 11),
      "{\"keys\": {\"Control\": {\"int\": 1}}",  // cut short mid-write
  };
  for (const std::string& contents : cases) {
    ScratchFolder folder;
    folder.Write("prefs.json", contents);
    const std::size_t before = engine::Log::Count("and starting with default settings");
    PrefsStore store;
    store.Load(folder.Path());
    EXPECT_TRUE(store.Values().empty()) << contents;
    EXPECT_EQ(engine::Log::Count("and starting with default settings"), before + 1) << contents;
    // The file is moved and not copied, so its name is free for the next save.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "prefs.json")) << contents;
    const auto aside = FilesIn(folder.Path(), "prefs.json.corrupt-");
    ASSERT_EQ(aside.size(), 1u) << contents;
    // What was set aside must match byte for byte, so that the player's data can still be rescued
    // by hand.
    EXPECT_EQ(folder.Read(aside[0].filename()), contents);
    // The game goes on and saves a sound file again.
    store.SetInt("Control", 1);
    ASSERT_TRUE(store.Flush());
    PrefsStore reloaded;
    reloaded.Load(folder.Path());
    EXPECT_EQ(reloaded.GetInt("Control"), 1);
  }
}

TEST(PrefsStore, UnreadableFileIsMovedAside) {
  ScratchFolder folder;
  // A folder with the file's name cannot be read as a file, whatever rights the user running the
  // tests has.
  std::filesystem::create_directories(folder.Path() / "prefs.json");
  PrefsStore store;
  store.Load(folder.Path());
  EXPECT_TRUE(store.Values().empty());
  EXPECT_EQ(FilesIn(folder.Path(), "prefs.json.corrupt-").size(), 1u);
  store.SetInt("x", 1);
  // The save succeeds only because the folder was moved out of the way, as a file cannot take the
  // place of a folder.
  EXPECT_TRUE(store.Flush());
}

TEST(PrefsStore, MalformedEntriesAreDroppedAndTheRestKept) {
  ScratchFolder folder;
  // Two entries are sound and six are not. 10000000000 is above the largest int, 2147483647, and
  // 1e300 is above the largest float, about 3.4e38. An entry with two types is dropped whole,
  // since neither can be preferred.
  folder.Write("prefs.json", R"({"version": 1, "keys": {
      "good": {"int": 4},
      "text": {"string": "kept"},
      "wrongType": {"int": "four"},
      "tooBig": {"int": 10000000000},
      "floatTooBig": {"float": 1e300},
      "unknownType": {"bool": true},
      "twoTypes": {"int": 1, "float": 2.0},
      "notAnObject": 5}})");
  const std::size_t before = engine::Log::Count("ignored 6 malformed entries");
  PrefsStore store;
  store.Load(folder.Path());
  EXPECT_EQ(engine::Log::Count("ignored 6 malformed entries"), before + 1);
  EXPECT_EQ(store.GetInt("good"), 4);
  EXPECT_EQ(store.GetString("text"), "kept");
  EXPECT_EQ(store.Values().size(), 2u);
  // Bad entries alone do not make the file corrupt, so it is not moved aside.
  EXPECT_TRUE(FilesIn(folder.Path(), "prefs.json.corrupt-").empty());
}

TEST(PrefsStore, InterruptedWriteLeavesTheOldContent) {
  ScratchFolder folder;
  {
    PrefsStore store;
    store.Load(folder.Path());
    store.SetInt("Control", 1);
    store.Flush();
  }
  // A process that died while writing left its half-written temporary file behind.
  const auto stale = std::filesystem::path("prefs.json.tmp-999999999");
  // Holds 0 where the real file holds 1, so the check below shows which of the two was read.
  folder.Write(stale, "{\"version\": 1, \"keys\": {\"Control\": {\"int\": 0");
  PrefsStore store;
  store.Load(folder.Path());
  EXPECT_EQ(store.GetInt("Control"), 1);
  // Load also clears away the leftover, so such files don't pile up.
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / stale));
  EXPECT_TRUE(FilesIn(folder.Path(), "prefs.json.corrupt-").empty());
}

TEST(PrefsStore, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
  ScratchFolder folder;
  const auto target = folder.Path() / "prefs.json";
  std::string error;
  // The long text goes first: if the second write only overwrote the beginning, 99995 old bytes
  // would remain after "short".
  ASSERT_TRUE(engine::WriteFileAtomically(target, std::string(100000, 'a'), error)) << error;
  ASSERT_TRUE(engine::WriteFileAtomically(target, "short", error)) << error;
  EXPECT_EQ(folder.Read("prefs.json"), "short");
  EXPECT_FALSE(std::filesystem::exists(engine::TemporaryPathFor(target)));
  // A target that cannot be replaced keeps what it had and reports why.
  std::filesystem::create_directories(folder.Path() / "blocked" / "inner");
  // The target is a folder with something in it, which a file cannot replace, so the write has to
  // fail.
  EXPECT_FALSE(engine::WriteFileAtomically(folder.Path() / "blocked", "x", error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "blocked" / "inner"));
  // A failed write must remove its temporary file too.
  EXPECT_FALSE(std::filesystem::exists(engine::TemporaryPathFor(folder.Path() / "blocked")));
}

}  // namespace
