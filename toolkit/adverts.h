#pragma once
// The advertising layer as the game sees it: banners, full-screen adverts and rewarded videos.
// Every advert call of the game goes through this one interface; the toolkit hub owns the
// implementation (LoggingAdverts here, which has no ad network behind it).
//
// A rewarded video reports its end to the reward listeners with the reward it grants: a kind
// ("currency") and an amount. The mission controller revives the flight on kReviveReward.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

inline constexpr std::string_view kReviveReward = "revive";

class Adverts {
 public:
  using RewardListener = std::function<void(const std::string& currency, int value)>;

  virtual ~Adverts() = default;

  // Called once by the hub when it comes to life.
  virtual void Initialise() = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual bool IsBannerShown() const = 0;
  virtual void ShowFullScreen() = 0;
  virtual bool IsRewardedVideoReady() const = 0;
  // Plays a rewarded video that grants `currency` when watched to its end.
  virtual void ShowRewardedVideo(const std::string& currency) = 0;
  // The advert layer's own promotion page.
  virtual void OpenMoreGames() = 0;

  // Listeners hear every completed rewarded video; the id removes the listener again.
  int AddRewardListener(RewardListener listener);
  void RemoveRewardListener(int id);
  std::size_t RewardListenerCount() const { return listeners_.size(); }

 protected:
  // Tells every listener (those added or removed meanwhile are respected).
  void NotifyRewarded(const std::string& currency, int value);

 private:
  struct Entry {
    int id;
    RewardListener fn;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace toolkit
