#pragma once
// The profile and leaderboard button. This build reports no scores, so the button hides itself
// when it is created; its handlers still show the player's score, rank, name and avatar when
// the leaderboard service has news.
#include "engine/core/core.h"
#include "engine/ui/image.h"

namespace toolkit {

class UIBitmapFont;

class QZSocialButton final : public engine::Component {
  RC_COMPONENT(QZSocialButton)

 public:
  engine::Ref<UIBitmapFont> scoreText;
  engine::Ref<UIBitmapFont> nameText;
  engine::Ref<engine::ui::Image> avatarImage;

  void Describe(engine::Fields& f) override;

  // Opens the platform's leaderboard view of the high-score board.
  void ShowLeaderboard();
  // Leaderboard news: the score line, and every entry into the log.
  void OnUpdatedLeaderboardInformation();
  // Profile news: the avatar when given; the name only where the name text already says one.
  void OnUpdatedSocialInformation(const std::string& avatar, const std::string& name);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  int leaderboardListener_ = 0;
  int socialListener_ = 0;
};

}  // namespace toolkit
