#include "toolkit/qz_social.h"

#include <algorithm>
#include <cctype>

#include "engine/prefs/prefs.h"
#include "toolkit/build_config.h"

namespace toolkit {

RC_REGISTER_COMPONENT(QZSocial);

namespace {
constexpr const char* kSpendProbabilityKey = "QZSOCIAL_SPEND_PROBABILITY";
constexpr const char* kStopAskAutoLoginKey = "QZSOCIAL_STOP_ASK_AUTO_LOGIN";
}  // namespace

const std::array<QZLeaderBoardData, kLeaderBoardCount>& QZLeaderBoardConfig::LEADERBOARDS() {
  static const std::array<QZLeaderBoardData, kLeaderBoardCount> boards{{
      {QZLeaderBoardID::DEFAULT_HIGH_SCORE, "rotorcity.free.highscore", "rotorcity.paid.highscore",
       "rotorcity.mac.highscore", "CgkI-rotorcity-highscore", 5},
  }};
  return boards;
}

std::string SafeUserID(const std::string& userID) {
  std::string safe = userID;
  // For example "G:12:7" becomes "G_12_7". The change cannot be undone, so entries keep the raw id
  // beside the safe one.
  std::replace(safe.begin(), safe.end(), ':', '_');
  return safe;
}

std::string FormatScoreDate(std::int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm utc{};
  // gmtime_r writes into the caller's struct rather than a shared buffer. A four-digit year gives
  // 20 characters plus the terminator, well within 32; 0 seconds gives "1970-01-01T00:00:00Z".
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

void QZSocial::Describe(engine::Fields& f) {
  f.Field("userAvatar", userAvatar);
  f.Field("userName", userName);
  f.Field("safeUserID", safeUserID);
  f.Field("appleDefaultAvatar", appleDefaultAvatar);
  f.Field("googleDefaultAvatar", googleDefaultAvatar);
  f.Field("spendProbability", spendProbability);
  f.Field("userIsLoggedIn", userIsLoggedIn);
  // Read-only: the setter ignores what it is given. The getter uses find, so that reading the
  // count never creates a board. The placeholder counts too, which makes it 1 right after
  // AwakeCustom.
  f.Property<int>(
      "scoreCount",
      [this] {
        auto it = allScores.find(QZLeaderBoardID::DEFAULT_HIGH_SCORE);
        return it == allScores.end() ? 0 : static_cast<int>(it->second.size());
      },
      [](int) {});
  f.Method("Login", &QZSocial::Login);
  f.Method("Logout", &QZSocial::Logout);
  f.Method("LoadUsers", &QZSocial::LoadUsers);
}

bool QZSocial::HasGameService() {
  return QZBuildConfig::BUILD_PLATFORM == QZPlatformTarget::Android_GooglePlay ||
         QZBuildConfig::BUILD_PLATFORM == QZPlatformTarget::Apple_iOS;
}

void QZSocial::AwakeCustom() {
  allScores.clear();
  for (int i = 0; i < kLeaderBoardCount; ++i)
    allScores[static_cast<QZLeaderBoardID>(i)] = {GetEmptyUser()};
  // The stored preference can only switch the flag on; any value other than 1 leaves the field as
  // it was.
  if (engine::Prefs::GetInt(kSpendProbabilityKey, 0) == 1) spendProbability = true;
  const bool stopAutoLogin = engine::Prefs::GetInt(kStopAskAutoLoginKey, 0) != 0;
  if (!stopAutoLogin && HasGameService()) Invoke("Login", 1.5f);
}

int QZSocial::AddSocialListener(SocialListener fn) {
  // Both kinds of listener share one list and one id sequence, with the unused callback left null,
  // so RemoveListener needs no kind. Ids start at 1, which leaves 0 free to mean "no listener".
  listeners_.push_back({nextListener_, std::move(fn), nullptr});
  return nextListener_++;
}

int QZSocial::AddLeaderboardListener(LeaderboardListener fn) {
  listeners_.push_back({nextListener_, nullptr, std::move(fn)});
  return nextListener_++;
}

void QZSocial::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void QZSocial::RaiseLeaderboardNews() {
  const auto listeners = listeners_;  // a listener may remove itself
  // The loop runs over the copy, so a listener removed by an earlier one in the same round is
  // still called once more.
  for (const Listener& l : listeners)
    if (l.leaderboard) l.leaderboard();
}

void QZSocial::ShowLeaderboard(QZLeaderBoardID, bool) {
  if (HasGameService() && !localUserAuthenticated) Login();
}

void QZSocial::LoadUsers() {
  // The platform would answer with OnUsersLoaded; this build has none to ask.
  if (!localUserAuthenticated || allUsers.empty()) return;
}

// Entries are matched on the raw userID, across all boards, because one user may have several. The
// news goes out once after the whole batch, even if no entry matched.
void QZSocial::OnUsersLoaded(const std::vector<PlatformProfile>& profiles) {
  for (const PlatformProfile& profile : profiles)
    for (auto& [board, scores] : allScores)
      for (QZSocialScore& entry : scores)
        if (entry.userID == profile.id) {
          entry.userImage = profile.image;
          entry.userName = RemoveSpecialCharacters(profile.userName);
        }
  RaiseLeaderboardNews();
}

// Appends the entry without sorting or looking for duplicates, and raises no news itself. The name
// stays "Player" until OnUsersLoaded brings the real one.
void QZSocial::AddScoreToLeaderboard(QZLeaderBoardID id, const PlatformScore& score) {
  QZSocialScore entry;
  entry.score_formatted = score.formattedValue;
  entry.score_number = score.value;
  entry.date = FormatScoreDate(score.date);
  entry.rank = score.rank;
  entry.userID = score.userID;
  entry.safeUserID = SafeUserID(score.userID);
  entry.leaderBoardID = id;
  entry.userName = "Player";
  // Without the check for an empty localUserID, a score with an empty user id would be taken for
  // the local player's own.
  if (!localUserID.empty() && score.userID == localUserID) {
    entry.mySelf = true;
    safeUserID = entry.safeUserID;
  }
  allScores[id].push_back(entry);
  // allUsers holds each id once, however many scores that user has.
  if (std::find(allUsers.begin(), allUsers.end(), score.userID) == allUsers.end())
    allUsers.push_back(score.userID);
}

const std::vector<QZSocialScore>& QZSocial::GetScores(QZLeaderBoardID id) {
  // Indexing creates an empty board when there is none, so the reference is always valid; this is
  // why the method is not const. Later additions show through the same reference.
  return allScores[id];
}

QZSocialScore QZSocial::GetUserHighScore(QZLeaderBoardID id) const {
  auto it = allScores.find(id);
  if (it != allScores.end())
    for (const QZSocialScore& entry : it->second)
      if (entry.mySelf) return entry;
  // A caller always gets an entry it can display, even for a board that does not exist.
  return GetEmptyUser();
}

// The placeholder is marked as the player's own but unranked, so callers must check IsRanked
// before showing its rank. It takes the name and avatar as they are at the time of the call and
// does not follow later changes.
QZSocialScore QZSocial::GetEmptyUser() const {
  QZSocialScore entry;
  entry.score_formatted = "Loading...";
  entry.score_number = 0;
  entry.date = FormatScoreDate(static_cast<std::int64_t>(std::time(nullptr)));
  entry.rank = kUnranked;
  entry.userID = GetUserName();
  entry.userName = GetUserName();
  entry.userImage = GetUserAvatar();
  entry.mySelf = true;
  return entry;
}

std::string QZSocial::GetUserName() const {
  if (!userName.empty()) return userName;
  return HasGameService() ? userName : "Player";
}

// Not const because the first call without an id stores "Player" in safeUserID. A later score of
// the local user replaces it in AddScoreToLeaderboard.
std::string QZSocial::GetUserID() {
  if (!safeUserID.empty()) return safeUserID;
  safeUserID = "Player";
  return safeUserID;
}

std::string QZSocial::GetUserAvatar() const {
  if (!userAvatar.empty()) return userAvatar;
  return HasGameService() ? userAvatar : googleDefaultAvatar;
}

void QZSocial::NotifyUsernameAndAvatar(std::string avatar, const std::string& name) {
  if (!HasGameService()) return;
  const bool anyListener = std::any_of(listeners_.begin(), listeners_.end(), [](const Listener& l) {
    return static_cast<bool>(l.social);
  });
  // Leaving before the fallback below means userAvatar is not replaced by the default picture
  // while no one is listening.
  if (!anyListener) return;
  if (avatar.empty()) {
    avatar = googleDefaultAvatar;
    userAvatar = avatar;
  }
  const auto listeners = listeners_;
  for (const Listener& l : listeners)
    if (l.social) l.social(avatar, name);
}

std::string QZSocial::GetPlatformLeaderBoardID(QZLeaderBoardID id) const {
  for (const QZLeaderBoardData& board : QZLeaderBoardConfig::LEADERBOARDS()) {
    if (board.leaderBoardID != id) continue;
    switch (QZBuildConfig::BUILD_PLATFORM) {
      case QZPlatformTarget::Apple_iOS:
        return board.iOSFreeLeaderBoard;
      case QZPlatformTarget::Apple_MacOSX:
        return board.macOSLeaderBoard;
      case QZPlatformTarget::Android_GooglePlay:
        return board.gPlayLeaderBoard;
      default:
        return {};
    }
  }
  return {};
}

std::string QZSocial::RemoveSpecialCharacters(const std::string& str) {
  auto space = [](unsigned char c) { return std::isspace(c) != 0; };
  auto first = std::find_if_not(str.begin(), str.end(), space);
  // Searching backwards gives the end of the last non-space character, so " Ann Lee " becomes "Ann
  // Lee" with its inner space kept. For an all-blank string first is the end and last the
  // beginning, and the comparison below yields an empty string.
  auto last = std::find_if_not(str.rbegin(), str.rend(), space).base();
  return first < last ? std::string(first, last) : std::string();
}

}  // namespace toolkit
