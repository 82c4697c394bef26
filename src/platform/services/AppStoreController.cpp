/*
 * Forwards the app's catalogue and purchase calls to AppStore's private statics, which it reaches
 * as a friend; the controller itself holds no state.
 */
#include "services/AppStoreController.h"

#include "services/AppStore.h"

namespace eng {

const std::vector<AppStoreProduct>& AppStoreController::products() const {
  return AppStore::Products();
}

// Linear search; the pointer is into the store's own list, not a copy.
const AppStoreProduct* AppStoreController::WithID(std::string_view id) const {
  for (const AppStoreProduct& p : AppStore::Products()) {
    if (p.definition.id == id) return &p;
  }
  return nullptr;
}

void AppStoreController::InitiatePurchase(std::string_view id) {
  AppStore::InitiatePurchase(id);
}

}  // namespace eng
