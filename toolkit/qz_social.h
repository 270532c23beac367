#pragma once
// The leaderboard and player-profile service of the toolkit hub. It keeps a local table of
// scores per board and tells listeners when profiles or scores change. This build has no
// platform game service: login, score reports and statistics do nothing, so the table holds
// the local player's placeholder and answers queries from it.
#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "toolkit/qz_social_score.h"

namespace toolkit {

// A score as the platform's game service reports it.
struct PlatformScore {
  std::string formattedValue;
  std::int64_t value = 0;
  std::int64_t date = 0;  // Unix seconds
  int rank = kUnranked;
  std::string userID;
};

// A user profile as the platform returns it.
struct PlatformProfile {
  std::string id;
  std::string userName;
  std::string image;  // sprite name
};

class QZSocial final : public engine::Component {
  RC_COMPONENT(QZSocial)

 public:
  std::string userAvatar;  // sprite names of pictures; empty for none
  std::string userName;
  std::string safeUserID;
  std::string appleDefaultAvatar;
  std::string googleDefaultAvatar;
  bool spendProbability = false;
  bool userIsLoggedIn = false;
  std::string localUserID;  // the platform's id of the local user (empty: none)
  bool localUserAuthenticated = false;

  std::map<QZLeaderBoardID, std::vector<QZSocialScore>> allScores;
  std::vector<std::string> allUsers;

  using SocialListener = std::function<void(const std::string& avatar, const std::string& name)>;
  using LeaderboardListener = std::function<void()>;
  // Listeners return an id that removes them again.
  int AddSocialListener(SocialListener fn);
  int AddLeaderboardListener(LeaderboardListener fn);
  void RemoveListener(int id);

  void Describe(engine::Fields& f) override;

  // Called by the hub when it comes to life.
  void AwakeCustom();
  // Platform calls; there is no game service in this build, so they do nothing.
  void Login() {}
  void Logout() {}
  void UpdateUserStats() {}
  void ReportScore(std::int64_t, QZLeaderBoardID) {}
  void LoadScoreTable() {}

  void ShowLeaderboard(QZLeaderBoardID id, bool showAllLeaderboards);
  void LoadUsers();
  // The answer to LoadUsers: every entry of those users takes their image and trimmed name.
  void OnUsersLoaded(const std::vector<PlatformProfile>& profiles);
  void AddScoreToLeaderboard(QZLeaderBoardID id, const PlatformScore& score);
  const std::vector<QZSocialScore>& GetScores(QZLeaderBoardID id);
  QZSocialScore GetUserHighScore(QZLeaderBoardID id) const;
  QZSocialScore GetEmptyUser() const;
  std::string GetUserName() const;
  std::string GetUserID();
  std::string GetUserAvatar() const;
  void NotifyUsernameAndAvatar(std::string avatar, const std::string& name);
  std::string GetPlatformLeaderBoardID(QZLeaderBoardID id) const;
  static std::string RemoveSpecialCharacters(const std::string& str);

  // Whether this build talks to a platform game service (Google Play and iOS builds).
  static bool HasGameService();

 private:
  void RaiseLeaderboardNews();

  struct Listener {
    int id;
    SocialListener social;
    LeaderboardListener leaderboard;
  };
  std::vector<Listener> listeners_;
  int nextListener_ = 1;
};

}  // namespace toolkit
