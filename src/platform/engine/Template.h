#pragma once

#include <memory>

#include "engine/Asset.h"
#include "engine/JsonFwd.h"

namespace eng {

// An object template in content: the JSON of one object with its components and children,
// instantiated with Instantiate.
class Template : public Asset {
  ENG_OBJECT(Template, Asset)

 public:
  Template();
  ~Template() override;

  // Null JSON for a template that was never given one.
  const Json& Root() const;
  void SetRoot(Json root);
  // Shares JSON that another owner keeps as well (the resource cache's parsed file).
  void SetRoot(std::shared_ptr<const Json> root);

 private:
  std::shared_ptr<const Json> root_;
};

}  // namespace eng
