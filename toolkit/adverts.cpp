#include "toolkit/adverts.h"

#include <algorithm>

namespace toolkit {

int Adverts::AddRewardListener(RewardListener listener) {
  const int id = nextId_++;
  listeners_.push_back({id, std::move(listener)});
  return id;
}

void Adverts::RemoveRewardListener(int id) {
  std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void Adverts::NotifyRewarded(const std::string& currency, int value) {
  // A listener may remove itself or others while being told; work from the ids of this moment.
  std::vector<int> ids;
  for (const Entry& e : listeners_)
    ids.push_back(e.id);
  for (int id : ids) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [id](const Entry& e) { return e.id == id; });
    if (it == listeners_.end()) continue;
    RewardListener fn = it->fn;  // a copy: the listener may remove itself while it runs
    fn(currency, value);
  }
}

}  // namespace toolkit
