#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/AssetRef.h"
#include "engine/Template.h"

// A list of level resources, from which the level-list text of the remote configuration is
// built (the form of WorldInfo's lists).
class LevelList : public eng::Asset {
  ENG_OBJECT(LevelList, eng::Asset)

 public:
  std::vector<eng::AssetRef<eng::Template>> levels;

  // The level lists of `levels` as text: each level's name (its root object's name) under the
  // world number in it ("Level_2_105" goes to world 2), in list order. The text also goes to the
  // clipboard, and "<world> <count>" is logged per world. None (logged) when a level cannot be
  // read or its name has no world number.
  std::optional<std::string> ToJson() const { return ToJson(levels); }
  static std::optional<std::string> ToJson(const std::vector<eng::AssetRef<eng::Template>>& levels);

  // The name of a level resource: its root object's name, else the last part of its path.
  static std::string NameOf(const eng::Template& level);

  static void Reflect(eng::TypeBuilder<LevelList>& t) { t.Field("levels", &LevelList::levels); }
};
