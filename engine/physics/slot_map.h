#pragma once
// Internal to engine/physics: records addressed by {slot, generation} handles. A freed slot is
// reused with a new generation, so old handles find nothing. Records never move in memory.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine::physics {

template <typename Record>
class SlotMap {
 public:
  template <typename Id>
  Record* Get(Id id) const {
    if (!id.IsValid() || id.slot >= records_.size()) return nullptr;
    if (generations_[id.slot] != id.generation) return nullptr;
    return records_[id.slot].get();
  }

  // Creates a record and returns it with its id written into `id`.
  template <typename Id>
  Record& Create(Id& id) {
    std::uint32_t slot;
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
    } else {
      slot = static_cast<std::uint32_t>(records_.size());
      records_.emplace_back();
      generations_.push_back(0);
    }
    std::uint32_t generation = generations_[slot] + 1;
    if (generation == 0) generation = 1;
    generations_[slot] = generation;
    records_[slot] = std::make_unique<Record>();
    id.slot = slot;
    id.generation = generation;
    ++count_;
    return *records_[slot];
  }

  template <typename Id>
  void Destroy(Id id) {
    if (!Get(id)) return;
    records_[id.slot].reset();
    free_.push_back(id.slot);
    --count_;
  }

  std::size_t Count() const { return count_; }

  // Visits live records in slot order.
  template <typename Fn>
  void ForEach(Fn&& fn) const {
    for (const auto& record : records_) {
      if (record) fn(*record);
    }
  }

 private:
  std::vector<std::unique_ptr<Record>> records_;
  std::vector<std::uint32_t> generations_;
  std::vector<std::uint32_t> free_;
  std::size_t count_ = 0;
};

}  // namespace engine::physics
