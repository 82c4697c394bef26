#pragma once

#include <string>

#include "engine/AssetRef.h"

namespace eng {

// A field that names an asset by its content path, and that code may also point at an asset it
// made itself (a material copied at run time). A set asset must outlive the slot; assets loaded
// through Resources live until the engine resets.
template <class T>
class AssetSlot {
 public:
  AssetSlot() = default;
  explicit AssetSlot(std::string path) : ref_(std::move(path)) {}

  // Null for an empty slot or a path that cannot be loaded (logged by the loader).
  T* Get() const { return set_ ? asset_ : ref_.Get(); }
  void Set(T* asset) {
    asset_ = asset;
    set_ = true;
    ref_ = AssetRef<T>(asset != nullptr ? asset->Path() : std::string());
  }
  // The content path; empty for none or for an asset made in code.
  const std::string& Path() const { return ref_.Path(); }

 private:
  friend struct Serializer<AssetSlot<T>>;

  AssetRef<T> ref_;
  T* asset_ = nullptr;
  bool set_ = false;
};

// Stored as the asset's content path, like AssetRef.
template <class T>
struct Serializer<AssetSlot<T>> {
  static bool Read(AssetSlot<T>& v, const Json& j, ReadContext& ctx) {
    if (!Serializer<AssetRef<T>>::Read(v.ref_, j, ctx)) return false;
    v.asset_ = nullptr;
    v.set_ = false;
    return true;
  }
  static void Write(const AssetSlot<T>& v, Json& j, WriteContext& ctx) {
    Serializer<AssetRef<T>>::Write(v.ref_, j, ctx);
  }
};

}  // namespace eng
