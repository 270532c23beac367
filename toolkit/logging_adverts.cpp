#include "toolkit/logging_adverts.h"

#include "engine/core/log.h"

namespace toolkit {

void LoggingAdverts::Initialise() {
  if (initialised_) return;
  initialised_ = true;
  engine::Log::Info("Adverts: initialised (no ad network; calls are logged)");
}

// Screens ask for the banner's state again and again (the menu once a second): only a change
// is logged, so the log stays readable.
void LoggingAdverts::ShowBanner() {
  ++bannerShows_;
  if (bannerKnown_ && bannerShown_) return;
  bannerKnown_ = bannerShown_ = true;
  engine::Log::Info("Adverts: show banner");
}

void LoggingAdverts::HideBanner() {
  ++bannerHides_;
  if (bannerKnown_ && !bannerShown_) return;
  bannerKnown_ = true;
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
