#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/util/EnumerableExtension.h"
#include "engine/Random.h"

// Per-element calls, turns through lists and random draws on lists.
class ArrayExtensions {
 public:
  // `index` taken round a list of `count` (> 0) elements: the floored modulo, so saved counters
  // below 0 still land on an element.
  static size_t Wrap(int64_t index, size_t count) {
    const int64_t n = static_cast<int64_t>(count);
    const int64_t r = index % n;
    return static_cast<size_t>(r < 0 ? r + n : r);
  }

  // The element at Wrap(index); the list must not be empty.
  template <class T>
  static const T& Wrapped(const std::vector<T>& list, int64_t index) {
    return list[Wrap(index, list.size())];
  }

  // Calls `callback` on each element in order.
  template <class Range, class F>
  static void Action(Range& elements, F&& callback) {
    for (auto& e : elements)
      callback(e);
  }

  // A random element, taken out of the list unless it is the only one and `keepOne`; none for an
  // empty list.
  template <class T>
  static std::optional<T> ExtractRandomValue(std::vector<T>& list, bool keepOne) {
    if (list.empty()) return std::nullopt;
    const auto index =
        static_cast<std::ptrdiff_t>(eng::Random::Below(static_cast<uint32_t>(list.size())));
    T value = list[static_cast<size_t>(index)];
    if (!(keepOne && list.size() == 1)) {
      // erase() written out: GCC 12 at -O3 misreads it here as a copy of a huge size.
      std::move(list.begin() + index + 1, list.end(), list.begin() + index);
      list.pop_back();
    }
    return value;
  }

  // A random element; none for an empty list.
  template <class T>
  static std::optional<T> Random(const std::vector<T>& list) {
    return EnumerableExtension::PickRandom(list);
  }
};
