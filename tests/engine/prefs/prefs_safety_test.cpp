// The player's settings are never lost to a bad file: what cannot be read is kept, a newer
// game's file is left alone, a corrupt file comes back from the last good copy, and sizes are
// bounded.
#include <signal.h>
#include <unistd.h>

#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"
#include "scratch_folder.h"

namespace {
using engine::PrefsStore;
using testing_support::ScratchFolder;
namespace fs = std::filesystem;

// Searching backwards from position 0 can match only at the start of the name, so this is a prefix
// test. Directory order is unspecified, so callers should rely on the count or on a single match.
std::vector<fs::path> FilesIn(const fs::path& folder, const std::string& prefix) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
  return found;
}

// Loads, changes and saves in a store of its own, so each call stands for one run of the game. A
// failed ASSERT here leaves only this helper, and the calling test goes on.
void SaveControl(const fs::path& folder, int control) {
  PrefsStore store;
  store.Load(folder);
  store.SetInt("Control", control);
  store.SetString("lastmission", "mission_4");
  ASSERT_TRUE(store.Flush());
}

TEST(PrefsSafety, AFileWithSkippedEntriesIsKeptOnceBeforeItIsRewritten) {
  ScratchFolder folder;
  // Only "a" can be read. The others hold a text for an int, a number for a string, an array for a
  // float, and a bare number where an object belongs.
  const std::string original = R"({"version": 1, "keys": {
      "a": {"int": 1}, "b": {"int": "two"}, "c": {"string": 3}, "d": {"float": []}, "e": 5}})";
  folder.Write("prefs.json", original);
  {
    PrefsStore store;
    store.Load(folder.Path());
    EXPECT_EQ(store.GetInt("a"), 1);
    // The copy must exist right after Load, before closing the store rewrites the file.
    const auto kept = FilesIn(folder.Path(), "prefs.json.skipped-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(folder.Read(kept[0].filename()), original);
  }  // closing writes the file without what could not be read
  PrefsStore again;
  again.Load(folder.Path());
  EXPECT_EQ(again.Values().size(), 1u);
  // The rewritten file has nothing to skip, so loading it makes no second copy.
  EXPECT_EQ(FilesIn(folder.Path(), "prefs.json.skipped-").size(), 1u);
}

TEST(PrefsSafety, AFileOfANewerVersionIsReadButNeverWrittenOver) {
  ScratchFolder folder;
  const std::string newer = R"({"version": 7, "keys": {
      "Control": {"int": 1}, "future": {"colour": [1, 0, 0]}}})";
  folder.Write("prefs.json", newer);
  // Count looks at the remembered log lines, so older ones are dropped to make the exact count
  // below meaningful.
  engine::Log::ClearMemory();
  {
    PrefsStore store;
    store.Load(folder.Path());
    EXPECT_EQ(store.GetInt("Control"), 1);
    EXPECT_TRUE(store.IsReadOnly());
    // Gives the store a pending change, so that both flushes and the closing of the store have
    // something they must not write.
    store.SetInt("Control", 0);
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.Flush());
  }
  EXPECT_EQ(folder.Read("prefs.json"), newer);
  // Two refused flushes still give one line in the log.
  EXPECT_EQ(engine::Log::Count("belongs to a newer version of the game (file version 7)"), 1u);
  EXPECT_TRUE(FilesIn(folder.Path(), "prefs.json.corrupt-").empty());
}

TEST(PrefsSafety, ACorruptFileComesBackFromTheOneBackup) {
  const std::string corruptions[] = {
      "{\"version\": 1, \"keys\": {\"Control\": {\"int\": 1}",  // cut short
      "{\"version\": 1, \"keys\": {\"Control\": {\"int\": 1e999}}}",
      std::string(PrefsStore::kMaxFileBytes + 1, ' '),
      "{\"version\": \"two\", \"keys\": {}}",
  };
  for (const std::string& corrupt : corruptions) {
    // One of the texts is larger than the whole size limit, so the trace shows just its first 60
    // characters.
    SCOPED_TRACE(corrupt.substr(0, 60));
    ScratchFolder folder;
    SaveControl(folder.Path(), 1);
    // Starts after that keep one backup, however many there are.
    for (int start = 0; start < 3; ++start) {
      PrefsStore store;
      store.Load(folder.Path());
    }
    // The dot at the end of the prefix leaves out prefs.json itself, so the one match is the
    // backup checked next.
    EXPECT_EQ(FilesIn(folder.Path(), "prefs.json.").size(), 1u);
    ASSERT_TRUE(fs::exists(folder.Path() / "prefs.json.bak"));

    folder.Write("prefs.json", corrupt);
    PrefsStore store;
    store.Load(folder.Path());
    EXPECT_EQ(store.GetInt("Control"), 1);
    EXPECT_EQ(store.GetString("lastmission"), "mission_4");
    EXPECT_TRUE(engine::Log::Contains("recovered the settings from the backup"));
    const auto aside = FilesIn(folder.Path(), "prefs.json.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    // The damaged bytes are kept unchanged, even for the file that is one byte over the limit.
    EXPECT_EQ(folder.Read(aside[0].filename()), corrupt);
    // Written back at once: the next start reads the file itself.
    PrefsStore reloaded;
    reloaded.Load(folder.Path());
    EXPECT_EQ(reloaded.GetInt("Control"), 1);
    // Still one, because the repaired file loads without being set aside again.
    EXPECT_EQ(FilesIn(folder.Path(), "prefs.json.corrupt-").size(), 1u);
  }
}

TEST(PrefsSafety, SizesAreBoundedWithAClearLine) {
  ScratchFolder folder;
  PrefsStore store;
  store.Load(folder.Path());
  engine::Log::ClearMemory();
  // 64 << 20 is 67108864, the byte count expected in the log line below.
  store.SetString("huge", std::string(64 << 20, 'x'));
  store.SetString(std::string(PrefsStore::kMaxKeyBytes + 1, 'k'), "v");
  EXPECT_TRUE(store.Values().empty());
  EXPECT_TRUE(engine::Log::Contains("ignored a text of 67108864 bytes for key \"huge\""));
  EXPECT_TRUE(engine::Log::Contains("ignored a key of 1025 bytes"));
  // Many values that each pass still cannot make a file past the limit.
  for (int i = 0; i < 20; ++i)
    store.SetString("slot" + std::to_string(i), std::string(PrefsStore::kMaxTextBytes, 'y'));
  // Each of the twenty texts is exactly at the limit for one value and is accepted. Only their sum
  // is too large, which shows when the file is to be written.
  EXPECT_FALSE(store.Flush());
  EXPECT_TRUE(engine::Log::Contains("a preference file may hold"));
  EXPECT_FALSE(fs::exists(folder.Path() / "prefs.json"));
}

TEST(PrefsSafety, ALinkedFileKeepsItsLink) {
  ScratchFolder folder;
  const fs::path elsewhere = folder.Path() / "synced";
  fs::create_directories(elsewhere);
  fs::create_directories(folder.Path() / "data");
  // The link points at nothing yet, so the first save has to create the target and the second has
  // to replace it. Renaming a new file onto the link's own path would turn the link into a plain
  // file.
  fs::create_symlink(elsewhere / "prefs.json", folder.Path() / "data" / "prefs.json");
  SaveControl(folder.Path() / "data", 1);
  SaveControl(folder.Path() / "data", 0);
  EXPECT_TRUE(fs::is_symlink(folder.Path() / "data" / "prefs.json"));
  PrefsStore store;
  // Loads from the target's folder to show that the data went through the link.
  store.Load(elsewhere);
  EXPECT_EQ(store.GetInt("Control"), 0);
}

// A process killed at any moment of a save leaves a file (or its backup) that reads back.
TEST(PrefsSafety, KillingTheProcessDuringSavesNeverLosesTheSettings) {
  ScratchFolder folder;
  SaveControl(folder.Path(), 1);
  // The wait before the kill changes with the round so that it hits different moments of a save:
  // 200 microseconds in round 0, 597 in round 1, and 376 in round 8, where 3176 wraps to 176.
  for (int round = 0; round < 100; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child loops until it is killed. It must not return from here, or it would run the rest
      // of the test and remove the folder the parent still uses.
      PrefsStore store;
      store.Load(folder.Path());
      for (int i = 0;; ++i) {
        store.SetInt("Control", 1);
        // The counter makes each save differ from the last, and the padding varies the file size
        // by up to 3999 bytes. Control stays 1, so the parent knows what to expect whichever save
        // was the last to finish.
        store.SetInt("counter", i);
        store.SetString("padding", std::string(static_cast<std::size_t>(i % 4000), 'p'));
        store.Flush();
      }
    }
    ::usleep(static_cast<useconds_t>(200 + (round * 397) % 3000));
    ::kill(child, SIGKILL);
    // Waiting makes sure the child is gone before the folder is read, and leaves no zombie process
    // behind.
    int status = 0;
    ::waitpid(child, &status, 0);
    PrefsStore store;
    store.Load(folder.Path());
    ASSERT_EQ(store.GetInt("Control"), 1) << "round " << round;
    ASSERT_TRUE(FilesIn(folder.Path(), "prefs.json.corrupt-").empty()) << "round " << round;
  }
}

}  // namespace
