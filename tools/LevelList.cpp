// level_list: the level catalogue's build step. Reads every level under content/Levels and prints
// the level-list text of the remote configuration ("levels_general", and "levels_bosses" with
// --bosses) for the levels that exist, one text per line on stdout; the log (stderr) has the count
// per world and how many levels the built-in remote lists name that have no file yet.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ToolStart.h"
#include "engine/AssetRef.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "monetization/TelvKit.h"
#include "monetization/TelvKitGameConfig.h"
#include "world/LevelList.h"
#include "world/LevelsData.h"
#include "world/WorldInfo.h"

namespace {

namespace fs = std::filesystem;

// Level names in the order a designer reads them: world, then each number as a number
// ("Level_1_2" before "Level_1_10").
std::vector<long> NumbersOf(const std::string& name) {
  std::vector<long> numbers;
  for (size_t at = 0; at < name.size();) {
    if (std::isdigit(static_cast<unsigned char>(name[at])) != 0) {
      size_t end = at;
      while (end < name.size() && std::isdigit(static_cast<unsigned char>(name[end])) != 0)
        ++end;
      numbers.push_back(std::stol(name.substr(at, end - at)));
      at = end;
    } else {
      ++at;
    }
  }
  return numbers;
}

bool IsLevel(const eng::Template& level) {
  const eng::Json& root = level.Root();
  const auto components = root.find("components");
  if (components == root.end() || !components->is_array()) return false;
  return std::any_of(components->begin(), components->end(), [](const eng::Json& c) {
    return c.is_object() && c.value("type", "") == "Level";
  });
}

// The resource paths of the levels directly in each "World_<n>" folder (or its "Boss_<n>" folder).
std::optional<std::vector<eng::AssetRef<eng::Template>>> Collect(const fs::path& content,
                                                                 bool bosses) {
  std::vector<std::string> names;
  const fs::path root = content / "Levels";
  std::error_code ec;
  for (const fs::directory_entry& world : fs::directory_iterator(root, ec)) {
    const std::string folder = world.path().filename().string();
    if (!world.is_directory() || folder.rfind("World_", 0) != 0) continue;
    const fs::path dir = bosses ? world.path() / ("Boss_" + folder.substr(6)) : world.path();
    if (!fs::is_directory(dir)) continue;
    for (const fs::directory_entry& file : fs::directory_iterator(dir, ec)) {
      if (!file.is_regular_file() || file.path().extension() != ".json") continue;
      names.push_back(fs::relative(file.path(), content).replace_extension().generic_string());
    }
  }
  if (ec) {
    eng::Log::Error("Cannot read the levels under {}: {}", root.string(), ec.message());
    return std::nullopt;
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return NumbersOf(a) < NumbersOf(b) || (NumbersOf(a) == NumbersOf(b) && a < b);
  });
  std::vector<eng::AssetRef<eng::Template>> levels;
  for (const std::string& path : names) {
    const eng::Template* level = eng::Resources::Load<eng::Template>(path);
    if (level == nullptr || !IsLevel(*level)) {
      eng::Log::Warning("{} is not a level: no Level on its root", path);
      continue;
    }
    levels.emplace_back(path);
  }
  return levels;
}

// The names a remote list holds that no level file answers.
void ReportMissing(const std::optional<WorldInfo::Levels>& listed,
                   const std::vector<eng::AssetRef<eng::Template>>& levels, const char* key) {
  if (!listed) return;
  for (const auto& [world, list] : *listed) {
    int missing = 0;
    for (const std::string& name : list.list) {
      const bool found = std::any_of(levels.begin(), levels.end(), [&](const auto& level) {
        return LevelList::NameOf(*level.Get()) == name;
      });
      missing += found ? 0 : 1;
    }
    eng::Log::Info("{} world {}: {} of {} listed levels have no file", key, static_cast<int>(world),
                   missing, list.list.size());
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"level_list: the level-list text of the levels under content/Levels"};
  std::string content = SNIPER_CONTENT_DIR;
  bool bosses = false;
  app.add_option("--content", content, "content folder")->check(CLI::ExistingDirectory);
  app.add_flag("--bosses", bosses, "also print the boss lists, on a second line");
  if (const std::optional<int> code = tools::ParseCommandLine(app, argc, argv)) return *code;
  if (!tools::StartEngine(content, "level-list")) return 1;

  LevelsData* catalogue = eng::Resources::Load<LevelsData>("Data/Levels");
  if (catalogue == nullptr || !catalogue->OnBuild()) return 1;
  WorldInfo::Initialize();
  int status = 0;
  for (const bool boss : {false, true}) {
    if (boss && !bosses) break;
    const std::optional<std::vector<eng::AssetRef<eng::Template>>> levels = Collect(content, boss);
    const std::optional<std::string> text =
        levels ? LevelList::ToJson(*levels) : std::optional<std::string>();
    if (!text) {
      status = 1;
      break;
    }
    ReportMissing(boss ? WorldInfo::bosses : WorldInfo::general, *levels,
                  boss ? "levels_bosses" : "levels_general");
    std::printf("%s\n", text->c_str());
  }
  eng::Engine::Shutdown();
  return status;
}
