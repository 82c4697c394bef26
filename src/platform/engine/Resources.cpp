/*
 * Turns content paths into parsed JSON and typed assets, and keeps both in maps inside one
 * process-wide state. LoadAsset looks in the asset map first. On a miss it goes through LoadJson,
 * which checks the spelling of the path, then where its links lead, and only then reads and parses
 * the file. Asynchronous requests are just queued, and EndOfFrame sends them through the same
 * LoadAsset. A failed load is logged, gives null and is not remembered, so the next call tries
 * again. Faults in single fields do not fail a load; they collect in a list until TakeProblems
 * empties it.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "engine/Application.h"
#include "engine/Asset.h"
#include "engine/AssetRef.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/ResetRegistry.h"
#include "engine/Template.h"

namespace eng {
namespace {

// Paths are looked up for every template placed and every asset field read, and many share a
// long start ("Characters/..."): hashed, not compared down a tree.
struct PathHash {
  using is_transparent = void;
  // A std::string key and a string_view of the same text must hash alike. With is_transparent and
  // std::equal_to<> this lets find take a view without building a string for each look-up.
  size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
};

template <class T>
using PathMap = std::unordered_map<std::string, T, PathHash, std::equal_to<>>;

struct ResourcesState {
  // Shared with the templates made from them, so a template's file is held once.
  PathMap<std::shared_ptr<const Json>> json;
  // LoadAsset hands out raw pointers to these. Each asset sits on the heap behind its unique_ptr,
  // so a growing map does not move it; erasing the entry ends it.
  PathMap<std::unique_ptr<Asset>> assets;
  // Holds only paths that were found. A path that was missing is looked up on disk again each
  // time.
  std::unordered_set<std::string, PathHash, std::equal_to<>> existing;
  // The content folder as given, and as the file system resolves it (empty when it cannot).
  std::filesystem::path contentGiven;
  // Also empty before the first look-up; contentKnown tells that apart from a folder that could
  // not be resolved.
  std::filesystem::path contentResolved;
  bool contentKnown = false;
  // Whether each folder named on a path ("Levels/World_1") resolves inside the content folder.
  PathMap<bool> foldersInside;
  // Shared with the callers, so a request completes even when its caller has let go of it.
  std::vector<std::shared_ptr<ResourceRequest>> requests;
  std::vector<std::string> problems;
};

ResourcesState& TheResources() {
  static ResourcesState state;
  return state;
}

// Checks one part of a path against a fixed list of characters, so a slash, backslash or colon
// fails. Dots are refused only when they are the whole name: ".." fails, "a..b" passes.
bool SafeName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == ' ' || c == '_' || c == '-' || c == '.' || c == '(' || c == ')';
    if (!ok) return false;
  }
  return true;
}

const bool kResourcesReset = (ResetRegistry::Add(&Resources::Reset), true);

// Compares whole path elements, not text: with root /data/content, the path /data/content2/a stops
// at "content" and is outside, though the strings share a start. The root itself counts as inside.
bool Within(const std::filesystem::path& root, const std::filesystem::path& resolved) {
  const auto [rootEnd, at] =
      std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
  return rootEnd == root.end();
}

// A path that cannot be resolved is not refused: the read that follows reports it.
bool ResolvesInside(const std::filesystem::path& root, const std::filesystem::path& path) {
  std::error_code ec;
  // Follows links for the part of the path that exists and keeps the rest as written, so a file
  // that is not there yet is no error.
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, ec);
  return ec || Within(root, resolved);
}

// Links inside the content folder are fine; one that leads out of it (a file or any folder on
// the way) is refused. A file that does not exist is not refused here. Content does not change
// under a running game, so the content folder and each folder below it are resolved once, and a
// file needs resolving only when it is a link itself (`status`, not following it, tells).
bool InsideContent(std::string_view path, const std::filesystem::file_status& status) {
  ResourcesState& state = TheResources();
  const std::filesystem::path& content = Application::ContentFolder();
  // The folder verdicts hold for one content root only. When the content folder changes, the root
  // is resolved again and the old verdicts are dropped.
  if (!state.contentKnown || state.contentGiven.native() != content.native()) {
    std::error_code ec;
    state.contentResolved = std::filesystem::weakly_canonical(content, ec);
    if (ec) state.contentResolved.clear();
    state.contentGiven = content;
    state.contentKnown = true;
    state.foldersInside.clear();
  }
  const std::filesystem::path& root = state.contentResolved;
  if (root.empty()) return true;
  const size_t slash = path.rfind('/');
  // For "Levels/World_1/Level_1_1" the folder checked is "Levels/World_1". A path without a slash
  // lies directly in the content folder, which is the root itself.
  if (slash != std::string_view::npos) {
    const std::string_view folder = path.substr(0, slash);
    auto it = state.foldersInside.find(folder);
    if (it == state.foldersInside.end())
      it = state.foldersInside.emplace(std::string(folder), ResolvesInside(root, content / folder))
               .first;
    if (!it->second) return false;
  }
  // With its folder known to be inside, a file that is no link must be inside too, so the costly
  // resolving is left to links.
  return !std::filesystem::is_symlink(status) || ResolvesInside(root, Resources::FileOf(path));
}

bool InsideContent(std::string_view path) {
  std::error_code ec;
  // For a missing file the status is not that of a link, so it passes here and the read reports
  // it.
  return InsideContent(path, std::filesystem::symlink_status(Resources::FileOf(path), ec));
}

}  // namespace

// Splits at each "/" and checks every part. A leading, trailing or doubled slash yields an empty
// part, which SafeName refuses.
bool Resources::IsSafePath(std::string_view path) {
  if (path.empty()) return false;
  size_t start = 0;
  while (true) {
    const size_t slash = path.find('/', start);
    // For the last part slash is npos, and the oversized count makes substr run to the end of the
    // text.
    if (!SafeName(path.substr(start, slash - start))) return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

std::filesystem::path Resources::FileOf(std::string_view path) {
  // The ending is appended to the text, since replacing an extension would turn "Boss_1.5" into
  // "Boss_1.json". An absolute path would displace the content folder in the join, so Exists and
  // LoadJson check IsSafePath before they call this.
  return Application::ContentFolder() / (std::string(path) + ".json");
}

bool Resources::Exists(std::string_view path) {
  // Content does not change under a running game: a file found once is remembered, which spares
  // every template instantiated the file-system look-ups of each asset it names.
  if (TheResources().existing.find(path) != TheResources().existing.end()) return true;
  if (!IsSafePath(path)) return false;
  const std::filesystem::path file = FileOf(path);
  std::error_code ec;
  // Asks about the entry itself, without following it. Only a link needs the second query for its
  // target, and InsideContent reuses the same status.
  const std::filesystem::file_status status = std::filesystem::symlink_status(file, ec);
  const bool regular = std::filesystem::is_symlink(status)
                           ? std::filesystem::is_regular_file(file, ec)
                           : std::filesystem::is_regular_file(status);
  const bool exists = regular && InsideContent(path, status);
  if (exists) TheResources().existing.emplace(path);
  return exists;
}

// A cached path skips the checks, because an entry is made only after they have passed. The
// pointer stays good while the map grows, until Unload or Reset drops the entry; a Template
// sharing the JSON keeps it alive longer.
const Json* Resources::LoadJson(std::string_view path) {
  if (auto it = TheResources().json.find(path); it != TheResources().json.end())
    return it->second.get();
  if (!IsSafePath(path)) {
    Log::Error("refused to load \"{}\": not a plain content path", path);
    return nullptr;
  }
  // Comes before the read, so a file reached through a refused link is not opened.
  if (!InsideContent(path)) {
    Log::Error("refused to load \"{}\": a link that leads out of the content folder", path);
    return nullptr;
  }
  const Files::Read file = Files::ReadText(FileOf(path));
  if (file.status == Files::Read::Status::Missing) {
    Log::Error("missing resource \"{}\"", path);
    return nullptr;
  }
  if (!file.Ok()) {
    Log::Error("resource \"{}\" cannot be read: {}", path, file.error);
    return nullptr;
  }
  std::string why;
  std::optional<Json> parsed = ParseJson(file.text, &why);
  if (!parsed) {
    Log::Error("resource \"{}\" is not valid JSON: {}", path, why);
    return nullptr;
  }
  // The key is copied because path is only a view of the caller's text.
  auto [it, inserted] = TheResources().json.emplace(
      std::string(path), std::make_shared<const Json>(std::move(*parsed)));
  return it->second.get();
}

Asset* Resources::LoadAsset(std::string_view path, const TypeInfo& expected) {
  if (auto it = TheResources().assets.find(path); it != TheResources().assets.end()) {
    Asset* a = it->second.get();
    // Load<T> casts the result with static_cast, so the type must be proved here on a cache hit as
    // well. A mismatch leaves the cached asset in place for callers that ask for the right type.
    if (!a->GetType().DerivesFrom(expected)) {
      Log::Error("resource \"{}\" is a {}, not a {}", path, a->GetType().name, expected.name);
      return nullptr;
    }
    return a;
  }
  const Json* json = LoadJson(path);
  if (json == nullptr) return nullptr;

  std::unique_ptr<Asset> asset;
  ReadContext ctx(ReadContext::Mode::Strict, std::string(path));
  // A template file needs no type key: the type asked for decides. LoadJson has just put the entry
  // in the map, so the find below succeeds, and the template shares that JSON instead of copying
  // it.
  if (&expected == &TypeOf<Template>()) {
    auto t = std::make_unique<Template>();
    t->SetRoot(TheResources().json.find(path)->second);
    asset = std::move(t);
  } else {
    const char* key = json->is_object() ? TypeKeyIn(*json) : "type";
    auto typeIt = json->is_object() ? json->find(key) : json->end();
    // is_object is tested first, so the iterator is read only when it points at a real member.
    if (!json->is_object() || typeIt == json->end() || !typeIt->is_string()) {
      Log::Error("resource \"{}\" has no \"type\"", path);
      return nullptr;
    }
    const TypeInfo* type = FindRegisteredType(typeIt->get<std::string>());
    // The type named in the file may be more derived than the one asked for, but not unrelated to
    // it. This is settled before anything is created.
    if (type == nullptr || type->create == nullptr || !type->DerivesFrom(expected)) {
      Log::Error("resource \"{}\": \"{}\" is not a kind of {}", path, typeIt->get<std::string>(),
                 expected.name);
      return nullptr;
    }
    std::unique_ptr<Object> created(type->create());
    // The downcast relies on the check above and on expected being an asset type. Ownership passes
    // from created to asset here.
    asset.reset(static_cast<Asset*>(created.release()));
    CheckTypeKey(*type, key, ctx);
    ReadFields(*type, type->fromObject(asset.get()), *json, ctx, {key});
  }
  // Problems found while reading fields are logged and kept for TakeProblems, yet the asset is
  // still cached and returned.
  for (const std::string& p : ctx.Problems())
    Log::Error("content: {}", p);
  AddProblems(ctx.Problems());
  asset->path_ = std::string(path);
  // Taken before the move, which leaves asset empty.
  Asset* raw = asset.get();
  TheResources().assets.emplace(std::string(path), std::move(asset));
  return raw;
}

std::shared_ptr<ResourceRequest> Resources::LoadAssetAsync(std::string_view path,
                                                           const TypeInfo& expected) {
  auto request = std::make_shared<ResourceRequest>();
  request->path = std::string(path);
  // Kept as a pointer until the frame ends, so the TypeInfo must live at least that long.
  request->type = &expected;
  TheResources().requests.push_back(request);
  return request;
}

// Does nothing for a path that is not cached. The path stays in existing, so Exists still answers
// from memory.
void Resources::Unload(std::string_view path) {
  if (auto it = TheResources().assets.find(path); it != TheResources().assets.end())
    TheResources().assets.erase(it);
  if (auto it = TheResources().json.find(path); it != TheResources().json.end())
    TheResources().json.erase(it);
}

size_t Resources::CachedAssetCount() {
  return TheResources().assets.size();
}

void Resources::EndOfFrame() {
  std::vector<std::shared_ptr<ResourceRequest>> requests;
  // The queue is emptied before any load runs. A request added while these complete lands in the
  // fresh queue and waits for the next call.
  requests.swap(TheResources().requests);
  for (const auto& r : requests) {
    // A failed load leaves the asset null, and the request completes all the same, so waiting
    // routines go on.
    r->asset = LoadAsset(r->path, *r->type);
    r->Complete();
  }
}

std::vector<std::string> Resources::TakeProblems() {
  std::vector<std::string> out;
  out.swap(TheResources().problems);
  return out;
}

void Resources::AddProblems(const std::vector<std::string>& problems) {
  TheResources().problems.insert(TheResources().problems.end(), problems.begin(), problems.end());
}

Object* LoadAssetArgument(std::string_view path, const TypeInfo& type) {
  return Resources::LoadAsset(path, type);
}

void Resources::Reset() {
  TheResources().requests.clear();
  TheResources().assets.clear();
  TheResources().json.clear();
  TheResources().existing.clear();
  // Enough to have both content paths worked out again at the next check, so they need no
  // clearing. Requests still queued above are dropped without being completed.
  TheResources().contentKnown = false;
  TheResources().foldersInside.clear();
  TheResources().problems.clear();
}

// Only checks that the file exists and loads nothing. False means the value is neither null nor a
// string; a missing file is noted as a problem in strict mode and still returns true.
bool ReadAssetPath(const Json& j, ReadContext& ctx, std::string& path) {
  if (j.is_null()) {
    path.clear();
    return true;
  }
  if (!j.is_string()) return false;
  path = j.get<std::string>();
  if (!path.empty() && ctx.Strict() && !Resources::Exists(path))
    ctx.Problem("missing resource \"" + path + "\"");
  return true;
}

}  // namespace eng
