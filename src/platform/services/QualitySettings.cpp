/*
 * Keeps the level names and the current index, clamping the index whenever either is set.
 */
#include "services/QualitySettings.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/ResetRegistry.h"

namespace eng {
namespace {
const bool kQualitySettingsReset = (ResetRegistry::Add(&QualitySettings::Reset), true);
}

void QualitySettings::SetNames(std::vector<std::string> names) {
  if (names.empty()) {
    Log::Error("quality levels refused: a project has at least one");
    return;
  }
  names_ = std::move(names);
  // Cutting three names to two turns level 2 into 1; this adjustment is not added to Changes().
  level_ = std::clamp(level_, 0, Count() - 1);
}

void QualitySettings::SetQualityLevel(int level, bool applyExpensiveChanges) {
  level_ = std::clamp(level, 0, Count() - 1);
  // Records the clamped level, even when it equals the previous one.
  changes_.push_back(Change{level_, applyExpensiveChanges});
}

void QualitySettings::Reset() {
  names_ = {"Low", "High"};
  level_ = 1;
  changes_.clear();
}

}  // namespace eng
