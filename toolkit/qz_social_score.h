#pragma once
// Leaderboard records: the boards the game knows, their platform identifiers, and one score
// entry as the local table keeps it.
#include <array>
#include <climits>
#include <cstdint>
#include <string>

#include "engine/core/fields.h"

namespace toolkit {

enum class QZLeaderBoardID : int {
  DEFAULT_HIGH_SCORE = 0
};
RC_ENUM_NAMES(QZLeaderBoardID, "DEFAULT_HIGH_SCORE")
inline constexpr int kLeaderBoardCount = 1;

struct QZLeaderBoardData {
  QZLeaderBoardID leaderBoardID = QZLeaderBoardID::DEFAULT_HIGH_SCORE;
  std::string iOSFreeLeaderBoard;
  std::string iOSPaidLeaderBoard;
  std::string macOSLeaderBoard;
  std::string gPlayLeaderBoard;
  int maxLoadedScores = 5;
};

struct QZLeaderBoardConfig {
  static const std::array<QZLeaderBoardData, kLeaderBoardCount>& LEADERBOARDS();
};

// The rank of an entry that has none.
inline constexpr int kUnranked = INT_MAX;

struct QZSocialScore {
  std::string userID;
  std::string safeUserID;  // userID with every ':' replaced by '_'
  std::string userImage;   // sprite name of the avatar; empty for none
  std::string userName;
  QZLeaderBoardID leaderBoardID = QZLeaderBoardID::DEFAULT_HIGH_SCORE;
  std::string score_formatted = "0";
  std::int64_t score_number = 0;
  int rank = kUnranked;
  std::string date;  // "yyyy-MM-ddTHH:mm:ssZ", UTC
  bool mySelf = false;

  bool IsRanked() const { return rank != kUnranked; }

  void Describe(engine::Fields& f) {
    f.Field("userID", userID);
    f.Field("safeUserID", safeUserID);
    f.Field("userImage", userImage);
    f.Field("userName", userName);
    f.Field("leaderBoardID", leaderBoardID);
    f.Field("score_formatted", score_formatted);
    f.Field("score_number", score_number);
    f.Field("rank", rank);
    f.Field("date", date);
    f.Field("mySelf", mySelf);
  }
};

// A user id made safe for file and key names: every ':' becomes '_'.
std::string SafeUserID(const std::string& userID);
// A moment as "yyyy-MM-ddTHH:mm:ssZ" in UTC.
std::string FormatScoreDate(std::int64_t unixSeconds);

}  // namespace toolkit
