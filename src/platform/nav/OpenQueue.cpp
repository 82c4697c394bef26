#include "nav/OpenQueue.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace eng {

namespace {

constexpr uint64_t kNodeMask = (uint64_t{1} << OpenQueue::kNodeBits) - 1;

}  // namespace

void OpenQueue::Reset(uint64_t floor) {
  // Only the buckets a search left behind need emptying.
  for (uint32_t word = 0; word < kWords; ++word) {
    for (uint64_t bits = occupied_[word]; bits != 0; bits &= bits - 1)
      heads_[word * 64 + static_cast<uint32_t>(std::countr_zero(bits))] = -1;
    occupied_[word] = 0;
  }
  entries_.clear();
  overflow_.clear();
  base_ = floor;
  ringCount_ = 0;
}

void OpenQueue::Push(uint64_t f, int node) {
  if (f - base_ >= kWindow) {
    overflow_.push_back((f << kNodeBits) | static_cast<uint64_t>(node));
    std::push_heap(overflow_.begin(), overflow_.end(), std::greater<>{});
    return;
  }
  const auto bucket = static_cast<uint32_t>(f & (kWindow - 1));
  entries_.push_back(Entry{node, heads_[bucket]});
  heads_[bucket] = static_cast<int32_t>(entries_.size() - 1);
  occupied_[bucket / 64] |= uint64_t{1} << (bucket % 64);
  ++ringCount_;
}

uint32_t OpenQueue::NearestOffset() const {
  const auto start = static_cast<uint32_t>(base_ & (kWindow - 1));
  // From the base's bucket round the ring back to it: its own word is looked at twice, first
  // for the buckets at and after the base, last for those before it (the far end of the window).
  uint32_t word = start / 64;
  uint64_t bits = occupied_[word] & (~uint64_t{0} << (start % 64));
  for (uint32_t step = 0; bits == 0 && step < kWords; ++step) {
    word = (word + 1) % kWords;
    bits = occupied_[word];
  }
  const uint32_t bucket = word * 64 + static_cast<uint32_t>(std::countr_zero(bits));
  return (bucket - start) & (kWindow - 1);
}

void OpenQueue::Pop(uint64_t& f, int& node) {
  const uint64_t ringKey = ringCount_ > 0 ? base_ + NearestOffset() : ~uint64_t{0};
  if (!overflow_.empty() && (overflow_.front() >> kNodeBits) < ringKey) {
    std::pop_heap(overflow_.begin(), overflow_.end(), std::greater<>{});
    const uint64_t key = overflow_.back();
    overflow_.pop_back();
    f = key >> kNodeBits;
    node = static_cast<int>(key & kNodeMask);
    base_ = f;
    return;
  }
  const auto bucket = static_cast<uint32_t>(ringKey & (kWindow - 1));
  const Entry& top = entries_[static_cast<size_t>(heads_[bucket])];
  node = top.node;
  heads_[bucket] = top.next;
  if (top.next < 0) occupied_[bucket / 64] &= ~(uint64_t{1} << (bucket % 64));
  --ringCount_;
  f = ringKey;
  base_ = ringKey;
}

}  // namespace eng
