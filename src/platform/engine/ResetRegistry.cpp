#include "engine/ResetRegistry.h"

#include <algorithm>
#include <vector>

namespace eng {

namespace {

// Function-local so that registrations from other translation units' static initialisers never
// meet an unconstructed list.
std::vector<ResetRegistry::ResetFn>& Registered() {
  static std::vector<ResetRegistry::ResetFn> fns;
  return fns;
}

}  // namespace

void ResetRegistry::Add(ResetFn fn) {
  auto& fns = Registered();
  if (std::find(fns.begin(), fns.end(), fn) == fns.end()) fns.push_back(fn);
}

void ResetRegistry::ResetAll() {
  // By index: a reset may register another piece of state, which then runs too.
  auto& fns = Registered();
  for (size_t i = 0; i < fns.size(); ++i)
    fns[i]();
}

}  // namespace eng
