#pragma once

#include <string>
#include <vector>

namespace eng {

// The graphics quality levels the project defines, and the one in force. Nothing renders, so a
// level is a name and an index; every change is recorded for tests.
class QualitySettings {
 public:
  struct Change {
    int level;
    bool applyExpensiveChanges;
  };

  static const std::vector<std::string>& Names() { return names_; }
  // Replaces the project's levels (at least one; an empty list is refused). The current level is
  // kept within the new range.
  static void SetNames(std::vector<std::string> names);
  static int Count() { return static_cast<int>(names_.size()); }

  static int GetQualityLevel() { return level_; }
  // Clamped into 0..Count()-1. `applyExpensiveChanges` is whether settings that cost a hitch
  // (anti-aliasing and the like) switch now too.
  static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
  // The name of the current level.
  static const std::string& CurrentName() { return names_[static_cast<size_t>(level_)]; }

  static const std::vector<Change>& Changes() { return changes_; }

  // First-start state: the levels "Low" and "High", "High" in force, no changes.
  static void Reset();

 private:
  static inline std::vector<std::string> names_{"Low", "High"};
  static inline int level_ = 1;
  static inline std::vector<Change> changes_;
};

}  // namespace eng
