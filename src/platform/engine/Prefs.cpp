#include "engine/Prefs.h"

#include <climits>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "engine/BackgroundWriter.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/ResetRegistry.h"

namespace eng {

namespace {

constexpr const char* kFileName = "prefs.json";
constexpr const char* kDamagedSuffix = ".damaged";
// Problems of one file named one by one in the log before the rest are only counted.
constexpr size_t kProblemsLogged = 10;

// The alternatives' order is the order of kSections below.
using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

std::optional<Value> ReadInt(const Json& json) {
  if (json.is_number_unsigned()) {
    const auto value = json.get<uint64_t>();
    if (value <= uint64_t{INT_MAX}) return Value(static_cast<int>(value));
  } else if (json.is_number_integer()) {
    const auto value = json.get<int64_t>();
    if (value >= INT_MIN && value <= INT_MAX) return Value(static_cast<int>(value));
  }
  return std::nullopt;
}

std::optional<Value> ReadFloat(const Json& json) {
  const std::optional<float> value = FloatFromJson(json);
  if (!value) return std::nullopt;
  return Value(*value);
}

std::optional<Value> ReadString(const Json& json) {
  if (!json.is_string()) return std::nullopt;
  return Value(json.get<std::string>());
}

Json WriteInt(const Value& value) {
  return Json(std::get<int>(value));
}
Json WriteFloat(const Value& value) {
  return FloatToJson(std::get<float>(value));
}
Json WriteString(const Value& value) {
  return Json(std::get<std::string>(value));
}

struct Section {
  const char* name;
  std::optional<Value> (*read)(const Json&);
  Json (*write)(const Value&);
};

// Indexed by Value's alternative.
constexpr Section kSections[] = {{"int", &ReadInt, &WriteInt},
                                 {"float", &ReadFloat, &WriteFloat},
                                 {"string", &ReadString, &WriteString}};
static_assert(std::size(kSections) == std::variant_size_v<Value>);

// A key as a log line shows it: a damaged file's key can be any length.
std::string_view Shown(std::string_view key) {
  constexpr size_t kShown = 64;
  return key.substr(0, kShown);
}

const Section* FindSection(std::string_view name) {
  for (const Section& section : kSections) {
    if (name == section.name) return &section;
  }
  return nullptr;
}

struct PrefsState {
  std::filesystem::path folder;  // empty while closed
  Values values;
  bool dirty = false;
  bool failing = false;  // the last save failed; its error is already logged
  // Set when the file on disk could be neither read nor moved aside: a save would replace it.
  std::string blocked;
};

PrefsState& ThePrefs() {
  static PrefsState state;
  return state;
}

// Made by the first save that goes to the background.
std::unique_ptr<BackgroundWriter>& TheWriter() {
  static std::unique_ptr<BackgroundWriter> writer;
  return writer;
}

// Lands what the background still writes, and returns how the last of those writes went (see
// BackgroundWriter::TakeResult).
std::optional<std::string> Settle(const PrefsState& state) {
  if (!TheWriter()) return std::nullopt;
  TheWriter()->Flush();
  return TheWriter()->TakeResult(state.folder / kFileName);
}

void Failed(PrefsState& state, const std::string& reason) {
  if (!state.failing)
    Log::Error("prefs: cannot save {}: {}", (state.folder / kFileName).string(), reason);
  state.failing = true;
}

// A background save that failed leaves the store dirty again, so the next save tries again.
void Landed(PrefsState& state, const std::optional<std::string>& reason) {
  if (!reason) return;
  if (reason->empty()) {
    state.failing = false;
    return;
  }
  Failed(state, *reason);
  state.dirty = true;
}

const bool kPrefsReset = (ResetRegistry::Add(&Prefs::Reset), true);

// What one read of the file found: the entries kept, and what could not be kept.
struct Reading {
  Values values;
  // The first few problems in words; the rest only counted, however many a damaged text holds.
  std::vector<std::string> problems;
  size_t unlisted = 0;

  bool Damaged() const { return !problems.empty(); }

  template <class... Args>
  void Problem(fmt::format_string<Args...> format, Args&&... args) {
    if (problems.size() < kProblemsLogged) {
      problems.push_back(fmt::format(format, std::forward<Args>(args)...));
    } else {
      ++unlisted;
    }
  }

  void Entry(const Section& section, std::string key, const Json& json) {
    std::optional<Value> value = section.read(json);
    if (!value) {
      Problem("\"{}\" in section \"{}\" is not a valid {}; skipped", Shown(key), section.name,
              section.name);
    } else if (!values.emplace(key, std::move(*value)).second) {
      Problem("\"{}\" appears in more than one section; kept the first", Shown(key));
    }
  }

  void Report() const {
    for (const std::string& problem : problems)
      Log::Warning("prefs: {}", problem);
    if (unlisted > 0) Log::Warning("prefs: and {} more problems", unlisted);
  }
};

void ReadDocument(const Json& root, Reading& reading) {
  for (const auto& [name, section] : root.items()) {
    const Section* known = FindSection(name);
    if (known == nullptr) {
      reading.Problem("unknown section \"{}\"; ignored", Shown(name));
    } else if (!section.is_object()) {
      reading.Problem("section \"{}\" is not an object; ignored", name);
    } else {
      for (const auto& [key, json] : section.items())
        reading.Entry(*known, key, json);
    }
  }
}

// Reads the entries of a text that is not JSON, one by one: an entry that cannot be read is
// skipped and the next one is read. An entry counts only once the text after it (a comma or the
// end of its section) shows it was not cut short. Scans without recursion, however deep the text.
class Salvage {
 public:
  Salvage(std::string_view text, Reading& reading) : text_(text), reading_(reading) {}

  void Run() {
    SkipSpace();
    if (!Take('{')) return;
    while (More()) {
      const std::optional<std::string> name = Key();
      const size_t start = at_;
      const bool separated = Take(':');
      const Section* section = name ? FindSection(*name) : nullptr;
      SkipSpace();
      if (section != nullptr && separated && Peek() == '{') {
        ++at_;
        Entries(*section);
        continue;
      }
      if (!Skip()) return;
      if (!name || !separated) {
        reading_.Problem("unreadable text at byte {}; skipped", start);
      } else if (section == nullptr) {
        reading_.Problem("unknown section \"{}\"; ignored", Shown(*name));
      } else {
        reading_.Problem("section \"{}\" is not an object; ignored", *name);
      }
    }
  }

 private:
  void Entries(const Section& section) {
    while (More()) {
      const std::optional<std::string> key = Key();
      const size_t start = at_;
      const bool separated = Take(':');
      const size_t from = at_;
      if (!Skip()) return;
      const std::optional<Json> value =
          key && separated ? ParseJson(text_.substr(from, at_ - from)) : std::nullopt;
      if (value) {
        reading_.Entry(section, *key, *value);
      } else if (key) {
        reading_.Problem("\"{}\" in section \"{}\" cannot be read; skipped", Shown(*key),
                         section.name);
      } else {
        reading_.Problem("unreadable text at byte {}; skipped", start);
      }
    }
  }

  // Before an entry: true when one may follow, false at the end of the object or of the text.
  bool More() {
    SkipSpace();
    if (Take(',')) SkipSpace();
    if (at_ >= text_.size()) return false;
    if (Peek() == '}') {
      ++at_;
      return false;
    }
    return true;
  }

  std::optional<std::string> Key() {
    SkipSpace();
    if (Peek() != '"') return std::nullopt;
    const size_t from = at_;
    if (!SkipString()) return std::nullopt;
    const std::optional<Json> key = ParseJson(text_.substr(from, at_ - from));
    if (!key || !key->is_string()) return std::nullopt;
    return key->get<std::string>();
  }

  // Moves past one value, or past any text up to the comma or brace that ends it. False when the
  // text ends first: what is left was cut short.
  bool Skip() {
    size_t depth = 0;
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c == '"') {
        if (!SkipString()) return false;
        continue;
      }
      if (depth == 0 && (c == ',' || c == '}')) return true;
      if (c == '{' || c == '[') ++depth;
      if ((c == '}' || c == ']') && depth > 0) --depth;
      ++at_;
    }
    return false;
  }

  bool SkipString() {
    for (++at_; at_ < text_.size(); ++at_) {
      if (text_[at_] == '\\') {
        ++at_;
      } else if (text_[at_] == '"') {
        ++at_;
        return true;
      }
    }
    return false;
  }

  void SkipSpace() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t'))
      ++at_;
  }
  char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++at_;
    return true;
  }

  std::string_view text_;
  Reading& reading_;
  size_t at_ = 0;
};

void Load(PrefsState& state) {
  const std::filesystem::path path = state.folder / kFileName;
  const Files::Read file = Files::ReadText(path);
  if (file.status == Files::Read::Status::Missing) return;
  if (file.status == Files::Read::Status::NotAFile ||
      file.status == Files::Read::Status::Unreadable) {
    state.blocked = fmt::format("{} cannot be read ({})", path.string(), file.error);
    Log::Error("prefs: {}; it is left alone, and nothing is saved this run", state.blocked);
    return;
  }
  Reading reading;
  std::string damage;
  if (file.status == Files::Read::Status::TooLarge) {
    damage = file.error;
  } else if (std::optional<Json> root = ParseJson(file.text, &damage); root && root->is_object()) {
    ReadDocument(*root, reading);
    if (reading.Damaged()) damage = "entries that cannot be kept";
  } else {
    if (root || damage.empty()) damage = "not a JSON object";
    Salvage(file.text, reading).Run();
  }
  state.values = std::move(reading.values);
  if (damage.empty()) return;

  reading.Report();
  // The damaged file is kept whole beside the new one, and what was read is written back at
  // once, so neither the next run nor the next damage loses what the player had.
  std::string error;
  const std::filesystem::path aside = Files::MoveAside(path, kDamagedSuffix, error);
  if (aside.empty()) {
    state.blocked =
        fmt::format("{} is damaged and could not be moved aside ({})", path.string(), error);
    Log::Error("prefs: {}; kept {} entries in memory, and nothing is saved this run", state.blocked,
               state.values.size());
    return;
  }
  Log::Error("prefs: {} is damaged ({}); moved to {}, kept {} entries", path.string(), damage,
             aside.string(), state.values.size());
  state.dirty = true;
  Prefs::Save();
}

std::string ToText(const Values& values) {
  Json root = Json::object();
  for (const Section& section : kSections)
    root[section.name] = Json::object();
  // Taken once the root is whole: adding a section copies the ones before it.
  Json::object_t::Container* sections[std::size(kSections)];
  for (size_t i = 0; i < std::size(kSections); ++i)
    sections[i] = root[kSections[i].name].get_ptr<Json::object_t*>();
  // The keys are unique, so they are appended to the ordered object's vector underneath without
  // its lookup, which scans every key.
  for (const auto& [key, value] : values) {
    const Section& section = kSections[value.index()];
    sections[value.index()]->emplace_back(key, section.write(value));
  }
  return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

template <class T>
T Get(std::string_view key, T def) {
  const Values& values = ThePrefs().values;
  const auto it = values.find(key);
  if (it == values.end()) return def;
  if (const T* value = std::get_if<T>(&it->second)) return *value;
  return def;
}

void Set(std::string_view key, Value value) {
  PrefsState& state = ThePrefs();
  const auto it = state.values.find(key);
  if (it == state.values.end()) {
    state.values.emplace(std::string(key), std::move(value));
  } else if (it->second == value) {
    return;
  } else {
    it->second = std::move(value);
  }
  state.dirty = true;
}

}  // namespace

void Prefs::Open(const std::filesystem::path& folder) {
  Close();
  PrefsState& state = ThePrefs();
  state.folder = folder;
  Load(state);
}

void Prefs::Close() {
  Save();
  Reset();
}

void Prefs::Reset() {
  // A write still under way would land after the reset, in a folder that may be gone by then.
  Settle(ThePrefs());
  ThePrefs() = PrefsState{};
}

int Prefs::GetInt(std::string_view key, int def) {
  return Get(key, def);
}
float Prefs::GetFloat(std::string_view key, float def) {
  return Get(key, def);
}
std::string Prefs::GetString(std::string_view key, std::string def) {
  return Get(key, std::move(def));
}

void Prefs::SetInt(std::string_view key, int value) {
  Set(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    Log::Error("prefs: \"{}\" cannot hold {}; not stored", key, value);
    return;
  }
  Set(key, value);
}

void Prefs::SetString(std::string_view key, std::string value) {
  Set(key, std::move(value));
}

bool Prefs::HasKey(std::string_view key) {
  return ThePrefs().values.contains(key);
}

void Prefs::DeleteKey(std::string_view key) {
  PrefsState& state = ThePrefs();
  const auto it = state.values.find(key);
  if (it == state.values.end()) return;
  state.values.erase(it);
  state.dirty = true;
}

void Prefs::DeleteAll() {
  PrefsState& state = ThePrefs();
  if (state.values.empty()) return;
  state.values.clear();
  state.dirty = true;
}

bool Prefs::IsDirty() {
  return ThePrefs().dirty;
}

bool Prefs::Save() {
  // A background save still under way lands first: it must not overtake this newer one.
  WaitForSaves();
  PrefsState& state = ThePrefs();
  if (!state.dirty) return true;
  const std::string reason =
      state.folder.empty() ? std::string("no folder is open")
      : !state.blocked.empty()
          ? state.blocked
          : Files::WriteAtomically(state.folder / kFileName, ToText(state.values));
  if (!reason.empty()) {
    Failed(state, reason);
    return false;
  }
  state.failing = false;
  state.dirty = false;
  return true;
}

void Prefs::WaitForSaves() {
  PrefsState& state = ThePrefs();
  Landed(state, Settle(state));
}

void Prefs::SaveInBackground() {
  PrefsState& state = ThePrefs();
  if (TheWriter()) Landed(state, TheWriter()->TakeResult(state.folder / kFileName));
  if (!state.dirty) return;
  // Nothing would reach the disk: failing takes no time.
  if (state.folder.empty() || !state.blocked.empty()) {
    Save();
    return;
  }
  if (!TheWriter()) TheWriter() = std::make_unique<BackgroundWriter>();
  TheWriter()->Write(state.folder / kFileName, ToText(state.values));
  state.dirty = false;
}

}  // namespace eng
