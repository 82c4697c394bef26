#pragma once

#include <string_view>
#include <vector>

#include "services/AppStoreProduct.h"

namespace eng {

// What the store hands the app once it is up: the catalogue and the purchase request. It lives
// for the rest of the process.
class AppStoreController {
 public:
  // Every product the app registered, in the order registered, as the store knows it.
  const std::vector<AppStoreProduct>& products() const;
  // Null for a product the store does not know.
  const AppStoreProduct* WithID(std::string_view id) const;
  // Starts the purchase; the answer comes through the listener on a later frame.
  void InitiatePurchase(std::string_view id);
};

}  // namespace eng
