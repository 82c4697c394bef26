#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "core/util/EnumerableExtension.h"
#include "engine/Random.h"

// Per-element calls and random draws on lists.
class ArrayExtensions {
 public:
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
