#pragma once

#include <functional>

namespace eng {

// The store-specific parts the store hands the app once it is up; they live for the rest of the
// process.
class AppStoreExtensions {
 public:
  // Apple's part: there restores come on request, not by themselves.
  class AppleExtensions {
   public:
    // Delivers every owned non-consumable again through ProcessPurchase (marked restored), then
    // calls `done` with whether the restore ran; on a later frame.
    void RestoreTransactions(std::function<void(bool)> done);
  };

  AppleExtensions& Apple() { return apple_; }

 private:
  AppleExtensions apple_;
};

}  // namespace eng
