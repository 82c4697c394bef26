#pragma once

#include <array>
#include <cstdint>

namespace eng {

// Which nodes a search may enter, and what entering them costs beyond distance. Every node has a
// tag 0..31; a node whose tag bit is clear in `traversableTags` is never entered, and entering a
// node adds its tag's `tagPenalties` entry (a straight step costs 1000), at most
// kMaxPenalty.
struct TraversalFilter {
  // Node and tag penalties above this count as this, which keeps every path cost exact.
  static constexpr uint32_t kMaxPenalty = 1u << 22;

  uint32_t traversableTags = ~0u;
  std::array<uint32_t, 32> tagPenalties{};

  constexpr bool CanTraverse(uint8_t tag) const {
    return ((traversableTags >> (tag & 31u)) & 1u) != 0;
  }
  constexpr uint32_t TagPenalty(uint8_t tag) const {
    const uint32_t penalty = tagPenalties[tag & 31u];
    return penalty < kMaxPenalty ? penalty : kMaxPenalty;
  }
};

}  // namespace eng
