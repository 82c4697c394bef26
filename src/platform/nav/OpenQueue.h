#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

// The open list of a search: nodes keyed by an integer f, for searches in which a key pushed is
// never below the last key popped (A* with a consistent heuristic). Keys less than kWindow above
// the last key popped go to a ring of buckets, one per key value, each popped last in first out,
// so among equal keys the node found last (the deepest) comes out first; larger keys (large
// penalties) wait in a binary heap. Push and pop cost O(1) for keys in the window. The memory
// is kept from search to search.
class OpenQueue {
 public:
  // Twice a diagonal step plus slack: an A* step raises f by at most its cost plus the drop in
  // the heuristic.
  static constexpr uint32_t kWindow = 4096;
  // Nodes must be below 2^kNodeBits.
  static constexpr int kNodeBits = 20;

  OpenQueue() { heads_.fill(-1); }

  // Empties the queue; the first key pushed must be at least `floor`.
  void Reset(uint64_t floor);
  void Push(uint64_t f, int node);
  bool Empty() const { return ringCount_ == 0 && overflow_.empty(); }
  // Takes a node with the smallest key. The queue must not be empty.
  void Pop(uint64_t& f, int& node);

 private:
  struct Entry {
    int32_t node;
    int32_t next;  // the entry below in the same bucket; -1 for none
  };
  static constexpr uint32_t kWords = kWindow / 64;

  // Offset from the base of the nearest non-empty bucket; the ring must not be empty.
  uint32_t NearestOffset() const;

  std::array<int32_t, kWindow> heads_;  // top entry of each bucket, -1 when empty
  std::array<uint64_t, kWords> occupied_{};
  std::vector<Entry> entries_;
  std::vector<uint64_t> overflow_;  // f << kNodeBits | node, a min-heap
  uint64_t base_ = 0;               // the last key popped: the ring holds [base_, base_ + kWindow)
  size_t ringCount_ = 0;
};

}  // namespace eng
