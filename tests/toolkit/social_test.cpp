/*
 * Tests the leaderboard service that hangs on the hub and the button that displays its data.
 * Scores are kept per board and begin with a placeholder for the local player; platform scores are
 * added behind it, and user profiles that arrive later fill in names and pictures on rows already
 * there. The build platform decides whether profile news is passed on and which leaderboard id is
 * used, and together with a stored preference it decides whether a login is scheduled. The tests
 * call the service and the button's handlers directly, with no real game service involved.
 */
#include <gmock/gmock.h>

#include "engine/core/scene_file.h"
#include "engine/prefs/prefs.h"
#include "toolkit/build_config.h"
#include "toolkit/qz_social.h"
#include "toolkit/qz_social_button.h"
#include "toolkit/qz_tools.h"
#include "toolkit/ui_bitmap_font.h"
#include "toolkit_fixture.h"

namespace toolkittest {
namespace {

using toolkit::QZLeaderBoardID;
using toolkit::QZSocial;

constexpr auto kBoard = QZLeaderBoardID::DEFAULT_HIGH_SCORE;

class SocialTest : public ToolkitTest {
 protected:
  // Preferences are static and not tied to the engine of one test, so both keys are deleted here;
  // otherwise the values set by the login test would reach the tests that expect the defaults.
  void TearDown() override {
    Prefs::DeleteKey("QZSOCIAL_SPEND_PROBABILITY");
    Prefs::DeleteKey("QZSOCIAL_STOP_ASK_AUTO_LOGIN");
    ToolkitTest::TearDown();
  }
  QZSocial& Social() { return *toolkit::QZTools::Instance()->Social; }
};

TEST_F(SocialTest, EveryBoardStartsWithTheLocalPlayersPlaceholder) {
  const auto& scores = Social().GetScores(kBoard);
  ASSERT_EQ(scores.size(), 1u);
  const toolkit::QZSocialScore& entry = scores[0];
  EXPECT_EQ(entry.score_formatted, "Loading...");
  EXPECT_EQ(entry.score_number, 0);
  EXPECT_FALSE(entry.IsRanked());
  // The largest int marks an entry without a rank, so it compares as worse than any real place.
  EXPECT_EQ(entry.rank, 2147483647);
  EXPECT_TRUE(entry.mySelf);
  EXPECT_EQ(entry.userName, "Player");
  EXPECT_EQ(entry.userID, "Player");
  // GoogleTest's own matcher: std::regex makes g++ 12 report false -Wmaybe-uninitialized.
  EXPECT_THAT(entry.date,
              ::testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z"));
  EXPECT_FALSE(Social().spendProbability);
  // One day is 86400 s, and 3661 s is one hour, one minute and one second, counted from 1970-01-01
  // in UTC.
  EXPECT_EQ(toolkit::FormatScoreDate(86400 + 3661), "1970-01-02T01:01:01Z");
}

TEST_F(SocialTest, PlatformScoresJoinTheTableWithSafeIds) {
  QZSocial& social = Social();
  social.localUserID = "g:123:abc";
  social.AddScoreToLeaderboard(kBoard, {"1,200", 1200, 0, 3, "g:123:abc"});
  social.AddScoreToLeaderboard(kBoard, {"900", 900, 0, 7, "g:9"});
  // The same user appears on two rows, to check that allUsers still lists the id once.
  social.AddScoreToLeaderboard(kBoard, {"950", 950, 0, 5, "g:9"});
  const auto& scores = social.GetScores(kBoard);
  // The placeholder keeps index 0 and the three added rows follow it.
  ASSERT_EQ(scores.size(), 4u);
  // Colons become underscores in the safe id only; allUsers keeps the ids as the platform gave
  // them.
  EXPECT_EQ(scores[1].safeUserID, "g_123_abc");
  EXPECT_TRUE(scores[1].mySelf);
  EXPECT_FALSE(scores[2].mySelf);
  EXPECT_EQ(scores[2].userName, "Player");
  EXPECT_EQ(scores[2].date, "1970-01-01T00:00:00Z");
  EXPECT_EQ(social.safeUserID, "g_123_abc");
  EXPECT_EQ(social.GetUserID(), "g_123_abc");
  EXPECT_EQ(social.allUsers, (std::vector<std::string>{"g:123:abc", "g:9"}));

  // One profile updates both rows of "g:9", and the blanks around the name are trimmed.
  social.OnUsersLoaded({{"g:9", "  Ana \t", "avatars/ana"}});
  EXPECT_EQ(social.GetScores(kBoard)[2].userName, "Ana");
  EXPECT_EQ(social.GetScores(kBoard)[3].userImage, "avatars/ana");
}

TEST_F(SocialTest, HighScoreWithoutAPlayerEntryIsAFreshPlaceholder) {
  QZSocial& social = Social();
  // Two cases are covered: a board that exists but has no rows, and further down a table with no
  // boards at all. Both must give a placeholder.
  social.allScores[kBoard].clear();
  toolkit::QZSocialScore first = social.GetUserHighScore(kBoard);
  // The result is a copy, so changing it must not show up in the next call.
  first.score_formatted = "changed";
  EXPECT_EQ(social.GetUserHighScore(kBoard).score_formatted, "Loading...");
  social.allScores.clear();
  EXPECT_EQ(social.GetUserHighScore(kBoard).score_formatted, "Loading...");
  EXPECT_EQ(social.GetUserID(), "Player");
}

TEST_F(SocialTest, PreferencesAndTheBuildDecideTheAutomaticLogin) {
  // The name depends on the platform and not on the preference: android gives an empty name with
  // either value, while the preference only stops the login.
  const struct {
    const char* platform;
    int stopAsking;
    bool login;
    const char* name;  // the player's name with no profile: empty where the service would give one
  } cases[] = {
      {"desktop", 0, false, "Player"}, {"android", 0, true, ""},       {"ios", 0, true, ""},
      {"android", 1, false, ""},       {"amazon", 0, false, "Player"},
  };
  Prefs::SetInt("QZSOCIAL_SPEND_PROBABILITY", 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.platform) + " stop=" + std::to_string(c.stopAsking));
    toolkit::QZBuildConfig::OverridePlatform(c.platform);
    Prefs::SetInt("QZSOCIAL_STOP_ASK_AUTO_LOGIN", c.stopAsking);
    // A new engine brings a new hub and social service, which take up the settings; the platform
    // and both preferences must therefore be set before this line. No frame runs, so a scheduled
    // login stays pending and IsInvoking can see it.
    Engine own;
    QZSocial& social = *toolkit::QZTools::Instance()->Social;
    EXPECT_TRUE(social.spendProbability);
    EXPECT_EQ(social.IsInvoking("Login"), c.login);
    EXPECT_EQ(social.GetUserName(), c.name);
  }
}

TEST_F(SocialTest, ProfileNewsReachListenersOnlyOnGameServiceBuilds) {
  QZSocial& social = Social();
  social.googleDefaultAvatar = "avatars/default";
  std::vector<std::pair<std::string, std::string>> heard;
  social.NotifyUsernameAndAvatar("", "Rui");  // nobody listens yet
  const int id = social.AddSocialListener(
      [&](const std::string& a, const std::string& n) { heard.emplace_back(a, n); });
  social.NotifyUsernameAndAvatar("", "Rui");
  EXPECT_TRUE(heard.empty()) << "a desktop build has no game service";

  toolkit::QZBuildConfig::OverridePlatform("android");
  social.NotifyUsernameAndAvatar("", "Rui");
  ASSERT_EQ(heard.size(), 1u);
  // The empty avatar was replaced by the default one before listeners were told, and the same
  // value was stored in userAvatar.
  EXPECT_EQ(heard[0], (std::pair<std::string, std::string>{"avatars/default", "Rui"}));
  EXPECT_EQ(social.userAvatar, "avatars/default");
  social.RemoveListener(id);
  social.NotifyUsernameAndAvatar("x", "Rui");
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(SocialTest, PlatformLeaderboardIdFollowsTheStore) {
  const std::pair<const char*, std::string> cases[] = {
      {"android", "CgkI-rotorcity-highscore"},
      {"ios", "rotorcity.free.highscore"},
      {"macos", "rotorcity.mac.highscore"},
      {"webgl", ""},
      {"desktop", ""},
  };
  for (const auto& [platform, id] : cases) {
    toolkit::QZBuildConfig::OverridePlatform(platform);
    // The hub isn't rebuilt between rows, so the id has to be worked out from the current platform
    // at each call. Platforms without an id give an empty string.
    EXPECT_EQ(Social().GetPlatformLeaderBoardID(kBoard), id) << platform;
  }
  // Despite the name, only blanks at the two ends are removed; the space inside stays.
  EXPECT_EQ(QZSocial::RemoveSpecialCharacters(" \t Ana Rita \n"), "Ana Rita");
  EXPECT_EQ(QZSocial::RemoveSpecialCharacters("   "), "");
}

TEST_F(SocialTest, ButtonHidesItselfAndShowsTheScoreOnNews) {
  const char* kButton = R"({"name": "Leaderboard", "components": [{"type": "QZSocialButton"}],
    "children": [{"name": "Score", "components": [{"type": "RectTransform"}, {"type": "UIBitmapFont"}]}]})";
  auto roots = BuildObjects(engine.Scene(), ParseJson(kButton, "button"), "button");
  ASSERT_EQ(roots.size(), 1u);
  auto* button = roots[0]->GetComponent<toolkit::QZSocialButton>();
  // On a desktop build the button switches its own object off while it is being built. The
  // handlers are called directly below, so they must work on an inactive object.
  EXPECT_FALSE(roots[0]->ActiveSelf());

  auto* score =
      roots[0]->transform().GetChild(0)->gameObject().GetComponent<toolkit::UIBitmapFont>();
  button->scoreText = score;
  button->OnUpdatedLeaderboardInformation();
  EXPECT_EQ(score->Text(), "Score: Loading...");
  // The log prints the unranked value as it is, while the button's text leaves the rank out; with
  // a real rank it adds " #3".
  EXPECT_TRUE(Log::Contains("SCORES:\n#2147483647 Player = Loading...\n"));

  QZSocial& social = Social();
  // Clearing the board removes the placeholder, so the row added below is the local player's only
  // entry.
  social.allScores[kBoard].clear();
  social.localUserID = "me";
  social.AddScoreToLeaderboard(kBoard, {"1,200", 1200, 0, 3, "me"});
  button->OnUpdatedLeaderboardInformation();
  EXPECT_EQ(score->Text(), "Score: 1,200 #3");

  // The name is only replaced where the name text already says something.
  button->nameText = score;
  score->SetText(" ");
  button->OnUpdatedSocialInformation("", "Rui");
  EXPECT_EQ(score->Text(), " ");
  score->SetText("Player");
  button->OnUpdatedSocialInformation("", "Rui");
  EXPECT_EQ(score->Text(), "Rui");
}

}  // namespace
}  // namespace toolkittest
