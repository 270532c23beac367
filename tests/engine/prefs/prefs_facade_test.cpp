/*
 * Checks how the process-wide preferences pick their default folder and when their changes reach
 * the disk. The facade keeps its state between calls, so the second test depends on the order of
 * its steps and ends with Shutdown. Separate PrefsStore objects load the same folders to show what
 * was written, as opposed to what the facade holds in memory.
 */
#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "scratch_folder.h"

namespace {
using testing_support::ScratchFolder;

// Sets or clears an environment variable for one scope.
class ScopedEnvironment {
 public:
  // A null value removes the variable. The name is kept as a pointer, so it must outlive this
  // object, as the string literals below do.
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    // The old value is copied because the pointer from getenv may stop being valid once setenv
    // runs.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnvironment() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(Prefs, DataFolderComesFromTheEnvironment) {
  struct Case {
    const char* dataDir;
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // The override is used as it stands, while the other two get a subfolder added. A relative XDG
  // path is passed over and the folder under HOME is used.
  const Case cases[] = {
      {"/tmp/rc-data", "/xdg", "/home/u", "/tmp/rc-data"},
      {nullptr, "/xdg", "/home/u", "/xdg/rotorcity"},
      {"", "/xdg", "/home/u", "/xdg/rotorcity"},
      {nullptr, "relative/xdg", "/home/u", "/home/u/.local/share/rotorcity"},
      {nullptr, nullptr, "/home/u", "/home/u/.local/share/rotorcity"},
  };
  for (const Case& c : cases) {
    ScopedEnvironment dataDir("ROTORCITY_DATA_DIR", c.dataDir);
    ScopedEnvironment xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnvironment home("HOME", c.home);
    EXPECT_EQ(engine::Prefs::DefaultFolder(), std::filesystem::path(c.expected)) << c.expected;
  }
}

TEST(Prefs, FacadeSavesToTheFolderItIsGivenAndFlushesAtShutdown) {
  ScratchFolder folder;
  engine::Prefs::SetFolder(folder.Path());
  EXPECT_EQ(engine::Prefs::Folder(), folder.Path());
  engine::Prefs::SetInt("Control", 1);
  EXPECT_TRUE(engine::Prefs::Save());
  engine::Prefs::SetString("lastmission", "mission_4");  // not flushed explicitly
  engine::Prefs::Shutdown();

  engine::PrefsStore onDisk;
  onDisk.Load(folder.Path());
  EXPECT_EQ(onDisk.GetInt("Control"), 1);
  EXPECT_EQ(onDisk.GetString("lastmission"), "mission_4");
  // After a shutdown the next access reads the file again.
  EXPECT_EQ(engine::Prefs::GetString("lastmission"), "mission_4");

  // Moving to another folder saves what is pending in the old one first.
  ScratchFolder other("-other");
  engine::Prefs::SetFloat("volume", 0.5f);
  engine::Prefs::SetFolder(other.Path());
  // The new folder starts without the key, which stayed behind with the old one.
  EXPECT_FALSE(engine::Prefs::HasKey("volume"));
  engine::PrefsStore first;
  first.Load(folder.Path());
  EXPECT_EQ(first.GetFloat("volume"), 0.5f);
  // Runs while both scratch folders still exist, since they are removed when the test returns.
  engine::Prefs::Shutdown();
}

}  // namespace
