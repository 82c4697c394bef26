#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/AsyncOperation.h"
#include "engine/JsonFwd.h"
#include "engine/Reflection.h"

namespace eng {

class Asset;

// A background load; the asset is ready when the operation is done (null if it failed).
class ResourceRequest : public AsyncOperation {
 public:
  Asset* asset = nullptr;

 private:
  friend class Resources;
  std::string path;
  const TypeInfo* type = nullptr;
};

// Loads content by path: "Levels/World_1/Level_1_1" is content/Levels/World_1/Level_1_1.json.
// Loaded assets are cached and owned here until the engine resets or they are unloaded.
class Resources {
 public:
  // Plain names joined by "/" that stay inside the content folder: no empty parts, no "." or
  // "..", no absolute paths, backslashes or drive letters, and only letters, digits, spaces and
  // "_-.()" in names. Paths from outside input must pass this before use; every load checks it.
  static bool IsSafePath(std::string_view path);
  static std::filesystem::path FileOf(std::string_view path);
  static bool Exists(std::string_view path);

  // The parsed JSON of a content file (cached); nullopt, logged, when missing or unreadable.
  static const Json* LoadJson(std::string_view path);

  // An asset of type T (a reflected Asset type, or Template); null, logged, on failure.
  template <class T>
  static T* Load(std::string_view path) {
    return static_cast<T*>(LoadAsset(path, TypeOf<T>()));
  }
  static Asset* LoadAsset(std::string_view path, const TypeInfo& expected);

  // Completes at the end of the frame it was asked in.
  template <class T>
  static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path) {
    return LoadAssetAsync(path, TypeOf<T>());
  }
  static std::shared_ptr<ResourceRequest> LoadAssetAsync(std::string_view path,
                                                         const TypeInfo& expected);

  // Drops a loaded asset and the parsed file behind it from the cache, for content that is used
  // once per load (a level: built, then never read again), so the cache holds only what is
  // shared and not every level ever played. Pointers to the asset end; the next load reads the
  // file again.
  static void Unload(std::string_view path);
  // How many assets the cache holds: all objects alive less these is what a long run keeps level.
  static size_t CachedAssetCount();

  // Content problems (strict reads of our own files) met by loads since the last call.
  static std::vector<std::string> TakeProblems();
  static void AddProblems(const std::vector<std::string>& problems);

  static void EndOfFrame();
  static void Reset();
};

}  // namespace eng
