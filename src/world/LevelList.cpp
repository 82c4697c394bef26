/*
 * Groups level names under the world number that WorldOf reads from each. The first level that
 * fails ends the run before the clipboard is touched, so no partial list is copied.
 */
#include "world/LevelList.h"

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Serializer.h"
#include "services/Device.h"
#include "world/LevelsData.h"
#include "world/WorldInfo.h"

ENG_REGISTER(LevelList)

std::string LevelList::NameOf(const eng::Template& level) {
  const eng::Json& root = level.Root();
  if (root.is_object()) {
    const auto name = root.find("name");
    if (name != root.end() && name->is_string()) return name->get<std::string>();
  }
  const std::string& path = level.Path();
  // Without a slash, find_last_of gives npos and adding 1 wraps to 0, so the whole path is the
  // name.
  return path.substr(path.find_last_of('/') + 1);
}

std::optional<std::string> LevelList::ToJson(
    const std::vector<eng::AssetRef<eng::Template>>& levels) {
  WorldInfo::Levels lists;
  for (const eng::AssetRef<eng::Template>& ref : levels) {
    const eng::Template* level = ref.Get();
    if (level == nullptr) {
      eng::Log::Error("Level {} cannot be read", ref.Path());
      return std::nullopt;
    }
    const std::string name = NameOf(*level);
    const std::optional<int> world = LevelsData::WorldOf(name);
    if (!world) {
      eng::Log::Error("Level \"{}\" names no world after its first \"_\"", name);
      return std::nullopt;
    }
    // The first level of a world creates its entry here, so a world without levels does not appear
    // in the text.
    lists[static_cast<WorldInfo::Type>(*world)].list.push_back(name);
  }
  std::string text = eng::ToJson(lists).dump();
  eng::Device::SetClipboardText(text);
  for (const auto& [world, list] : lists)
    eng::Log::Info("{} {}", static_cast<int>(world), list.list.size());
  return text;
}
