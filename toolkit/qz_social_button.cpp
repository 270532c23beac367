/*
 * Connects a button to the leaderboard service of the toolkit hub: it listens while enabled and
 * writes the news it gets into its texts and avatar image. Enabling goes through Service(), which
 * may create the hub, and keeps two listener ids that disabling hands back. The text and image
 * references are optional, and each handler checks them before use.
 */
#include "toolkit/qz_social_button.h"

#include <algorithm>
#include <cctype>

#include "toolkit/qz_social.h"
#include "toolkit/qz_tools.h"
#include "toolkit/ui_bitmap_font.h"

namespace toolkit {

RC_REGISTER_COMPONENT(QZSocialButton);

namespace {
QZSocial* Service() {
  QZTools* hub = QZTools::Instance();
  return hub ? hub->Social.Get() : nullptr;
}
bool IsBlank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

void QZSocialButton::Describe(engine::Fields& f) {
  f.Field("scoreText", scoreText);
  f.Field("nameText", nameText);
  f.Field("avatarImage", avatarImage);
  f.Method("ShowLeaderboard", &QZSocialButton::ShowLeaderboard);
}

void QZSocialButton::Awake() {
  if (gameObject().IsTemplate()) return;  // templates are copied, never run
  gameObject().SetActive(false);
}

void QZSocialButton::OnEnable() {
  if (gameObject().IsTemplate()) return;  // templates are copied, never run
  QZSocial* social = Service();
  if (!social) return;
  // The callbacks capture a reference that is tested on each call instead of a bare this, so a
  // button that has been destroyed is not called into.
  engine::Ref<QZSocialButton> self(this);
  leaderboardListener_ = social->AddLeaderboardListener([self] {
    if (self) self->OnUpdatedLeaderboardInformation();
  });
  socialListener_ =
      social->AddSocialListener([self](const std::string& avatar, const std::string& name) {
        if (self) self->OnUpdatedSocialInformation(avatar, name);
      });
}

void QZSocialButton::OnDisable() {
  // Existing() rather than Instance(), because switching a button off, for instance while a scene
  // is torn down, must not create a new hub.
  QZTools* hub = QZTools::Existing();
  if (!hub || !hub->Social) return;
  hub->Social->RemoveListener(leaderboardListener_);
  hub->Social->RemoveListener(socialListener_);
  // 0 is an id no listener ever gets, so a stale id cannot remove someone else's listener.
  leaderboardListener_ = socialListener_ = 0;
}

void QZSocialButton::ShowLeaderboard() {
  if (QZSocial* social = Service())
    social->ShowLeaderboard(QZLeaderBoardID::DEFAULT_HIGH_SCORE, false);
}

void QZSocialButton::OnUpdatedLeaderboardInformation() {
  QZSocial* social = Service();
  if (!social) return;
  const QZSocialScore mine = social->GetUserHighScore(QZLeaderBoardID::DEFAULT_HIGH_SCORE);
  // An unranked entry carries INT_MAX as its rank, so the rank is added only when there is one:
  // "Score: 1200 #3" against "Score: 1200".
  if (scoreText && mine.mySelf && mine.IsRanked())
    scoreText->SetText("Score: " + mine.score_formatted + " #" + std::to_string(mine.rank));
  else if (scoreText)
    scoreText->SetText("Score: " + mine.score_formatted);
  std::string lines = "SCORES:\n";
  for (const QZSocialScore& entry : social->GetScores(QZLeaderBoardID::DEFAULT_HIGH_SCORE))
    lines += "#" + std::to_string(entry.rank) + " " + entry.userName + " = " +
             entry.score_formatted + "\n";
  engine::Log::Info(lines);
}

void QZSocialButton::OnUpdatedSocialInformation(const std::string& avatar,
                                                const std::string& name) {
  if (avatarImage && !avatar.empty()) avatarImage->SetSprite(avatar);
  // A blank name text stays blank; only a text that already shows something is replaced.
  if (nameText && !IsBlank(nameText->Text())) nameText->SetText(name);
}

}  // namespace toolkit
