#pragma once

#include <iterator>
#include <optional>
#include <ranges>
#include <vector>

#include "engine/Random.h"

// Random orders and picks over sequences, and counting in maps.
class EnumerableExtension {
 public:
  // A random permutation of the sequence, drawn afresh on every call.
  template <std::ranges::input_range R>
  static std::vector<std::ranges::range_value_t<R>> Shuffle(const R& sequence) {
    std::vector<std::ranges::range_value_t<R>> shuffled(std::ranges::begin(sequence),
                                                        std::ranges::end(sequence));
    eng::Random::Shuffle(shuffled.begin(), shuffled.end());
    return shuffled;
  }

  // An element at a uniform random index; none for an empty sequence, which callers answer with
  // their own fallback.
  template <std::ranges::random_access_range R>
  static std::optional<std::ranges::range_value_t<R>> PickRandom(const R& sequence) {
    const auto count = std::ranges::size(sequence);
    if (count == 0) return std::nullopt;
    const auto index = eng::Random::Below(static_cast<uint32_t>(count));
    return *(std::ranges::begin(sequence) + static_cast<std::ptrdiff_t>(index));
  }

  // The count under `key` becomes count + 1, or 1 when the key is absent.
  template <class Map, class K>
  static void SetOrIncrement(Map& counts, const K& key) {
    ++counts[key];
  }

  // The sum of the map's values.
  template <class Map>
  static int Total(const Map& counts) {
    int total = 0;
    for (const auto& entry : counts)
      total += entry.second;
    return total;
  }
};
