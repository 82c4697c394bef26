#pragma once

#include <string>

#include "engine/Resources.h"
#include "engine/Serializer.h"

namespace eng {

// A field that names another resource by its content path; the resource loads on first use.
template <class T>
class AssetRef {
 public:
  AssetRef() = default;
  AssetRef(std::string path) : path_(std::move(path)) {}

  const std::string& Path() const { return path_; }
  bool Empty() const { return path_.empty(); }
  // Null for an empty path or a resource that cannot be loaded (logged by the loader).
  T* Get() const {
    if (path_.empty()) return nullptr;
    if (cached_ == nullptr) cached_ = Resources::Load<T>(path_);
    return cached_;
  }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  std::string path_;
  mutable T* cached_ = nullptr;
};

// A resource path as a string (null reads as none); content checks that it names an existing
// file. False when the JSON has another shape.
bool ReadAssetPath(const Json& j, ReadContext& ctx, std::string& path);

template <class T>
struct Serializer<AssetRef<T>> {
  static bool Read(AssetRef<T>& v, const Json& j, ReadContext& ctx) {
    std::string path;
    if (!ReadAssetPath(j, ctx, path)) return false;
    v = AssetRef<T>(std::move(path));
    return true;
  }
  static void Write(const AssetRef<T>& v, Json& j, WriteContext&) { json::SetString(j, v.Path()); }
};

}  // namespace eng
