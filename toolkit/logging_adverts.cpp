#include "toolkit/logging_adverts.h"

#include "engine/core/log.h"

namespace toolkit {

void LoggingAdverts::Initialise() {
  if (initialised_) return;
  initialised_ = true;
  engine::Log::Info("Adverts: initialised (no ad network; calls are logged)");
}

void LoggingAdverts::ShowBanner() {
  ++bannerShows_;
  bannerShown_ = true;
  engine::Log::Info("Adverts: show banner");
}

void LoggingAdverts::HideBanner() {
  ++bannerHides_;
  bannerShown_ = false;
  engine::Log::Info("Adverts: hide banner");
}

void LoggingAdverts::ShowFullScreen() {
  ++fullScreenShows_;
  engine::Log::Info("Adverts: show full-screen advert");
}

void LoggingAdverts::ShowRewardedVideo(const std::string& currency) {
  ++rewardedShows_;
  engine::Log::Info("Adverts: rewarded video for \"" + currency + "\" completed");
  NotifyRewarded(currency, 1);
}

void LoggingAdverts::OpenMoreGames() {
  engine::Log::Info("Adverts: more games page");
}

}  // namespace toolkit
