/*
 * Runs the whole asset bake in memory and checks that it is repeatable, that the written folder
 * has the expected layout, and that failures are reported. BakeEverything returns files and
 * errors, and WriteAssets then puts those files on disk together with a manifest. Tests that need
 * real fonts are skipped where these aren't installed.
 */
#include "tools/asset_baker/bake.h"

#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "tools/asset_baker/file_io.h"
#include "tools/asset_baker/font_bake.h"

namespace asset_baker {
namespace {

class Bake : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const FontSpec& face : GameFonts())
      if (!std::filesystem::exists(DefaultFontDir() / face.File))
        GTEST_SKIP() << "font not installed: " << face.File;
  }
};

TEST_F(Bake, SameBytesEveryRun) {
  const BakeResult first = BakeEverything({});
  const BakeResult second = BakeEverything({});
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  ASSERT_TRUE(first.Errors.empty()) << first.Errors.front();
  ASSERT_EQ(first.Files.size(), second.Files.size());
  for (std::size_t i = 0; i < first.Files.size(); ++i) {
    // Paths are compared by position, so the order of the files must be repeatable too.
    ASSERT_EQ(first.Files[i].Path, second.Files[i].Path);
    // Comparing inside EXPECT_TRUE keeps a failure from printing the contents of whole files.
    EXPECT_TRUE(first.Files[i].Bytes == second.Files[i].Bytes) << first.Files[i].Path;
  }
}

TEST_F(Bake, WritesTheLayoutTheGameReadsWithAManifestOfEveryFile) {
  const BakeResult result = BakeEverything({});
  ASSERT_TRUE(result.Errors.empty()) << result.Errors.front();
  const auto dir = std::filesystem::temp_directory_path() / "rc_asset_baker_test";
  // Leftovers from an interrupted run would upset the exact file count below.
  std::filesystem::remove_all(dir);
  std::string error;
  ASSERT_TRUE(WriteAssets(dir, result.Files, error)) << error;

  std::set<std::string> onDisk;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
    if (entry.is_regular_file())
      onDisk.insert(std::filesystem::relative(entry.path(), dir).generic_string());
  // The extra file is manifest.json, which WriteAssets adds and which isn't in result.Files.
  EXPECT_EQ(onDisk.size(), result.Files.size() + 1);
  const auto manifest = ReadFileBytes(dir / "manifest.json");
  ASSERT_TRUE(manifest);
  const std::string manifestText(manifest->begin(), manifest->end());
  for (const BakedFile& file : result.Files) {
    EXPECT_TRUE(onDisk.count(file.Path)) << file.Path;
    // The quotes make the whole path match, not just a part of a longer one.
    EXPECT_NE(manifestText.find("\"" + file.Path + "\""), std::string::npos) << file.Path;
  }
  for (const char* wanted :
       {"fonts/fonts.json", "fonts/sans/font.json", "fonts/sans/32.png", "fonts/sans/65.png",
        "fonts/sans_bold/231.png", "fonts/digital/48.png", "sounds/rotor.wav", "sounds/sounds.json",
        "pictures.json", "ui/stick_knob.png"})
    EXPECT_TRUE(onDisk.count(wanted)) << wanted;
  std::filesystem::remove_all(dir);
}

TEST_F(Bake, FailsLoudlyWhenFontsAreMissingOrTheFolderIsUnwritable) {
  BakeOptions options;
  options.FontDir = "/nonexistent/fonts";
  const BakeResult result = BakeEverything(options);
  // The bake carries on after a missing font and gives one error per face.
  EXPECT_EQ(result.Errors.size(), GameFonts().size());

  const auto blocker = std::filesystem::temp_directory_path() / "rc_asset_baker_blocker";
  // A regular file stands where the parent folder would have to be, so creating the folder fails
  // whatever rights the user has.
  ASSERT_TRUE(WriteFileBytes(blocker, ToBytes("a file where a folder should be")));
  std::string error;
  EXPECT_FALSE(WriteAssets(blocker / "assets", {{"ui/white.png", {1, 2, 3}}}, error));
  EXPECT_NE(error.find("ui/white.png"), std::string::npos) << error;
  std::filesystem::remove(blocker);
}

}  // namespace
}  // namespace asset_baker
