/*
 * Passes a restore request to AppStore, moving the callback along without calling it.
 */
#include "services/AppStoreExtensions.h"

#include "services/AppStore.h"

namespace eng {

void AppStoreExtensions::AppleExtensions::RestoreTransactions(std::function<void(bool)> done) {
  AppStore::RestoreTransactions(std::move(done));
}

}  // namespace eng
