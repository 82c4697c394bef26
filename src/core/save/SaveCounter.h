#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

// A counter of the saved game. A tampered save may hold counters at the int limits: a step stops
// there instead of wrapping.
class SaveCounter {
 public:
  static int Sum(int value, int64_t amount) {
    int64_t sum = 0;
    if (__builtin_add_overflow(int64_t{value}, amount, &sum)) return amount > 0 ? INT_MAX : INT_MIN;
    return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
  }
  static void Add(int& counter, int64_t amount) { counter = Sum(counter, amount); }
  // A count of things held (keys, phones) is never below 0: a tampered negative count steps from
  // 0, and a step below 0 stops there.
  static void AddCount(int& counter, int64_t amount) {
    counter = std::max(0, Sum(std::max(counter, 0), amount));
  }
};
