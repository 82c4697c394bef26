#pragma once

#include <string>

#include "engine/Serializable.h"

namespace eng {

// A resource loaded from content by path and shared: data assets ({"type": "AccessoriesData", ...})
// and templates. The resource cache owns every asset.
class Asset : public Serializable {
  ENG_OBJECT(Asset, Serializable)

 public:
  // The content path it was loaded from ("Data/Guns/AWP"); empty for one made in code.
  const std::string& Path() const { return path_; }

 protected:
  Asset() = default;

 private:
  friend class Resources;
  std::string path_;
};

}  // namespace eng
