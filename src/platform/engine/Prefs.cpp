#include "engine/Prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <system_error>
#include <variant>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/ResetRegistry.h"

namespace eng {

namespace {

constexpr const char* kFileName = "prefs.json";
constexpr const char* kTempName = "prefs.json.tmp";
constexpr const char* kDamagedName = "prefs.json.damaged";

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

struct State {
  std::filesystem::path folder;  // empty while closed
  Values values;
  bool dirty = false;
  bool failing = false;  // the last save failed; its error is already logged
};

State& TheState() {
  static State state;
  return state;
}

const bool kReset = (ResetRegistry::Add(&Prefs::Reset), true);

std::string ErrnoText() {
  return std::error_code(errno, std::generic_category()).message();
}

void ReadSection(const Json& root, const Section& section, Values& values) {
  const auto it = root.find(section.name);
  if (it == root.end()) return;
  if (!it->is_object()) {
    Log::Warning("prefs: section \"{}\" is not an object; ignored", section.name);
    return;
  }
  for (const auto& [key, json] : it->items()) {
    std::optional<Value> value = section.read(json);
    if (!value) {
      Log::Warning("prefs: \"{}\" in section \"{}\" is not a valid {}; skipped", key, section.name,
                   section.name);
    } else if (!values.emplace(key, std::move(*value)).second) {
      Log::Warning("prefs: \"{}\" appears in more than one section; kept the first", key);
    }
  }
}

// Reads the entries of a damaged file up to where it breaks. An entry counts only once the
// text after it (a comma or the end of its section) shows it was not cut short.
class Salvage : public nlohmann::json_sax<Json> {
 public:
  Json root = Json::object();

  bool null() override { return Value(nullptr); }
  bool boolean(bool value) override { return Value(value); }
  bool number_integer(number_integer_t value) override { return Value(value); }
  bool number_unsigned(number_unsigned_t value) override { return Value(value); }
  bool number_float(number_float_t value, const string_t&) override { return Value(value); }
  bool string(string_t& value) override { return Value(value); }
  bool binary(binary_t&) override { return Value(nullptr); }
  bool start_object(std::size_t) override {
    if (++depth_ == 2) inSection_ = true;
    return true;
  }
  bool key(string_t& key) override {
    if (depth_ == 1) section_ = key;
    if (depth_ == 2 && inSection_) {
      Commit();
      key_ = key;
    }
    return true;
  }
  bool end_object() override {
    if (depth_ == 2 && inSection_) Commit();
    --depth_;
    return true;
  }
  bool start_array(std::size_t) override {
    if (++depth_ == 2) inSection_ = false;
    return true;
  }
  bool end_array() override {
    --depth_;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  bool Value(Json value) {
    if (depth_ == 2 && inSection_) pending_ = std::move(value);
    return true;
  }
  void Commit() {
    if (pending_) root[section_][key_] = std::move(*pending_);
    pending_.reset();
  }

  int depth_ = 0;
  bool inSection_ = false;
  std::string section_;
  std::string key_;
  std::optional<Json> pending_;
};

void Load(const std::filesystem::path& folder, Values& values) {
  const std::filesystem::path path = folder / kFileName;
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::optional<Json> root = ParseJson(text.str());
  if (!root || !root->is_object()) {
    Salvage salvage;
    Json::sax_parse(text.str(), &salvage);
    const std::filesystem::path damaged = folder / kDamagedName;
    std::filesystem::rename(path, damaged, error);
    if (error) {
      Log::Error("prefs: {} is damaged and could not be moved aside ({}); kept what could be read",
                 path.string(), error.message());
    } else {
      Log::Error("prefs: {} is damaged; moved to {}, kept what could be read", path.string(),
                 damaged.string());
    }
    root = std::move(salvage.root);
  }
  for (const Section& section : kSections)
    ReadSection(*root, section, values);
}

std::string ToText(const Values& values) {
  Json root = Json::object();
  for (const Section& section : kSections)
    root[section.name] = Json::object();
  for (const auto& [key, value] : values) {
    const Section& section = kSections[value.index()];
    root[section.name][key] = section.write(value);
  }
  return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    text.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Write a sibling file, force it to the disk, then rename it over the old one: rename is atomic,
// so the file name always points at one whole version. Empty on success, else the reason.
std::string WriteAtomically(const std::filesystem::path& folder, std::string_view text) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return error.message();
  const std::filesystem::path temp = folder / kTempName;
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return ErrnoText();
  bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
  std::string reason = ok ? "" : ErrnoText();
  if (::close(fd) != 0 && ok) {
    ok = false;
    reason = ErrnoText();
  }
  if (ok && ::rename(temp.c_str(), (folder / kFileName).c_str()) != 0) {
    ok = false;
    reason = ErrnoText();
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return reason;
  }
  // The rename lives in the folder; syncing it makes the new name survive a power cut. Best
  // effort: some file systems refuse fsync on a folder, and the content is already safe.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return "";
}

template <class T>
T Get(std::string_view key, T def) {
  const Values& values = TheState().values;
  const auto it = values.find(key);
  if (it == values.end()) return def;
  if (const T* value = std::get_if<T>(&it->second)) return *value;
  return def;
}

void Set(std::string_view key, Value value) {
  State& state = TheState();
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
  State& state = TheState();
  state.folder = folder;
  Load(folder, state.values);
}

void Prefs::Close() {
  Save();
  Reset();
}

void Prefs::Reset() {
  TheState() = State{};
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
  return TheState().values.contains(key);
}

void Prefs::DeleteKey(std::string_view key) {
  State& state = TheState();
  const auto it = state.values.find(key);
  if (it == state.values.end()) return;
  state.values.erase(it);
  state.dirty = true;
}

void Prefs::DeleteAll() {
  State& state = TheState();
  if (state.values.empty()) return;
  state.values.clear();
  state.dirty = true;
}

bool Prefs::IsDirty() {
  return TheState().dirty;
}

bool Prefs::Save() {
  State& state = TheState();
  if (!state.dirty) return true;
  const std::string reason = state.folder.empty()
                                 ? std::string("no folder is open")
                                 : WriteAtomically(state.folder, ToText(state.values));
  if (!reason.empty()) {
    if (!state.failing) {
      Log::Error("prefs: cannot save {}: {}", (state.folder / kFileName).string(), reason);
    }
    state.failing = true;
    return false;
  }
  state.failing = false;
  state.dirty = false;
  return true;
}

}  // namespace eng
