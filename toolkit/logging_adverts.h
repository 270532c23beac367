#pragma once
// Adverts with no network behind them: each call writes one log line ("Adverts: ...") and keeps
// the banner's state and a count per kind, so the game's advert calls can be seen and tested.
// A rewarded video is always ready and completes at once, granting its reward.
#include "toolkit/adverts.h"

namespace toolkit {

class LoggingAdverts final : public Adverts {
 public:
  void Initialise() override;
  void ShowBanner() override;
  void HideBanner() override;
  bool IsBannerShown() const override { return bannerShown_; }
  void ShowFullScreen() override;
  bool IsRewardedVideoReady() const override { return true; }
  void ShowRewardedVideo(const std::string& currency) override;
  void OpenMoreGames() override;

  int BannerShows() const { return bannerShows_; }
  int BannerHides() const { return bannerHides_; }
  int FullScreenShows() const { return fullScreenShows_; }
  int RewardedShows() const { return rewardedShows_; }

 private:
  bool initialised_ = false;
  bool bannerShown_ = false;
  bool bannerKnown_ = false;  // false until the first call: that one is always logged
  int bannerShows_ = 0;
  int bannerHides_ = 0;
  int fullScreenShows_ = 0;
  int rewardedShows_ = 0;
};

}  // namespace toolkit
