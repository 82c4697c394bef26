#pragma once

#include "engine/Asset.h"
#include "engine/Json.h"

namespace eng {

// An object template in content: the JSON of one object with its components and children,
// instantiated with Instantiate.
class Template : public Asset {
  ENG_OBJECT(Template, Asset)

 public:
  const Json& Root() const { return root_; }
  void SetRoot(Json root) { root_ = std::move(root); }

 private:
  Json root_;
};

}  // namespace eng
