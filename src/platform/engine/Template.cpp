/*
 * Holds the JSON through a shared pointer to const, so sharing a root copies nothing and an absent
 * one reads as null.
 */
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
  root_ = std::make_shared<const Json>(std::move(root));
}

void Template::SetRoot(std::shared_ptr<const Json> root) {
  root_ = std::move(root);
}

}  // namespace eng
