#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/JsonFwd.h"

namespace eng {

// The project's fixed tables, read once from content/Project.json: the scene build list, the 32
// named layers and the known tags.
class ProjectSettings {
 public:
  // Reads the settings; a missing or unreadable file keeps the built-in tables (logged).
  static bool Load(const Json& json);

  static const std::vector<std::string>& BuildList() { return buildList_; }

  // -1 for an unknown name; callers must not shift by it.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed layer or one out of range.
  static const std::string& LayerToName(int layer);
  // Bit set of the named layers; unknown names add nothing.
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  static uint32_t GetMask(const std::vector<std::string>& names);

  static bool IsKnownTag(std::string_view tag);
  static const std::vector<std::string>& Tags() { return tags_; }

  static void Reset();

 private:
  static inline std::vector<std::string> buildList_;
  static inline std::array<std::string, 32> layers_;
  static inline std::vector<std::string> tags_;
};

}  // namespace eng
