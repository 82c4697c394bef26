#include "engine/Template.h"

#include "engine/Json.h"

namespace eng {

Template::Template() = default;
Template::~Template() = default;

const Json& Template::Root() const {
  static const Json kNone;
  return root_ != nullptr ? *root_ : kNone;
}

void Template::SetRoot(Json root) {
  root_ = std::make_unique<Json>(std::move(root));
}

}  // namespace eng
