// save_check: looks at a data folder as a crash left it, without changing anything. The
// preferences file must be missing (no save yet) or parse whole; the saved game in it must read
// whole as the game reads it; no earlier copy may have been moved aside as damaged, and at most
// one unique file of an atomic write may be left for each file (each write sweeps its own file's
// leftovers, so a kill leaves one, kept until that file is written again). Prints
// "level N" (0 with no save yet) and exits 0, or prints what is wrong and exits 1.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ToolStart.h"
#include "core/save/RecordStore.h"
#include "core/save/SaveData.h"
#include "engine/Files.h"
#include "engine/Json.h"

namespace {

namespace fs = std::filesystem;
using eng::Files;

// Every problem found, one line each; empty when the folder is sound.
std::vector<std::string> Check(const fs::path& data, int& level) {
  std::vector<std::string> problems;
  std::map<fs::path, int> unfinished;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(data, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (const size_t at = name.find(".tmp."); at != std::string::npos)
      ++unfinished[it->path().parent_path() / name.substr(0, at)];
    if (name.find(".damaged") != std::string::npos)
      problems.push_back(it->path().string() + " was moved aside as damaged");
  }
  if (ec) problems.push_back(data.string() + ": " + ec.message());
  for (const auto& [file, count] : unfinished) {
    if (count > 1)
      problems.push_back(std::to_string(count) + " unwritten files of atomic writes of " +
                         file.string() + " are left");
  }

  level = 0;
  const Files::Read prefs = Files::ReadText(data / "prefs.json");
  if (prefs.status == Files::Read::Status::Missing) return problems;
  if (!prefs.Ok()) {
    problems.push_back("prefs.json cannot be read: " + prefs.error);
    return problems;
  }
  std::string why;
  const std::optional<eng::Json> root = eng::ParseJson(prefs.text, &why);
  if (!root || !root->is_object()) {
    problems.push_back("prefs.json does not parse: " + (why.empty() ? "not an object" : why));
    return problems;
  }
  const auto strings = root->find("string");
  if (strings == root->end() || !strings->is_object()) {
    problems.push_back("prefs.json has no \"string\" section");
    return problems;
  }
  for (const auto& [key, value] : strings->items()) {
    if (key.starts_with(SaveData::kBackupKey))
      problems.push_back("the game found its saved game unreadable and kept it under " + key);
  }
  const auto save = strings->find(SaveData::kPrefsKey);
  if (save == strings->end()) return problems;
  if (!save->is_string()) {
    problems.push_back("the saved game is not a text");
    return problems;
  }
  std::vector<std::string> unread;
  RecordStore::ParseJson<SaveData>(
      save->get<std::string>(),
      [&](bool ok, std::optional<SaveData> value) {
        if (ok && unread.empty()) {
          level = value->level;
        } else {
          problems.push_back("the saved game does not read whole");
        }
      },
      &unread);
  for (const std::string& u : unread)
    problems.push_back("saved game: " + u);
  return problems;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "Checks a data folder as a crash left it: the preferences, the saved game, the "
      "files of unfinished writes."};
  std::string data;
  app.add_option("--data", data, "The data folder")->required();
  if (const std::optional<int> code = tools::ParseCommandLine(app, argc, argv)) return *code;
  if (!tools::StartEngine(SNIPER_CONTENT_DIR, "save-check")) return 1;
  int level = 0;
  const std::vector<std::string> problems = Check(data, level);
  eng::Engine::Shutdown();
  for (const std::string& p : problems)
    std::printf("%s\n", p.c_str());
  if (!problems.empty()) return 1;
  std::printf("level %d\n", level);
  return 0;
}
