/*
 * Loads the store's settings and makes them usable before anyone reads them. Load first reads the
 * file into the struct, then passes the words, times and prices through checks that correct the
 * struct in place, with fallbacks equal to the struct's own defaults. Find then looks up a
 * product's own entry in the result.
 */
#include "services/AppStoreSettings.h"

#include <cmath>

#include "engine/Log.h"
#include "services/StandInFile.h"

namespace eng {
namespace {

// Shared by purchase.outcome and each product's outcome, so both accept the same words.
constexpr std::initializer_list<const char*> kOutcomes = {"purchased", "cancelled", "failed",
                                                          "pending"};

// A price must be a sum of money: a negative or endless one would be charged as nonsense.
void CheckPrice(double& price, std::string_view key, const std::filesystem::path& file) {
  // Infinity would pass the comparison alone, hence isfinite. Zero is accepted: 0 stays 0, while
  // -1 becomes 0.99.
  if (std::isfinite(price) && price >= 0) return;
  Log::Warning("{}: {}: {} is not a price, using 0.99", file.string(), key, price);
  price = 0.99;
}

}  // namespace

// With duplicate ids the first entry wins. The pointer refers into `products`, so it is valid only
// while that vector is unchanged.
const AppStoreProductSettings* AppStoreSettings::Find(std::string_view id) const {
  for (const AppStoreProductSettings& p : products) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

AppStoreSettings AppStoreSettings::Load(const std::filesystem::path& file) {
  AppStoreSettings settings = StandInFile::ReadSettings<AppStoreSettings>(file, "store");
  StandInFile::CheckWord(settings.initialize.outcome, "initialize.outcome",
                         {"success", "failure", "hang"}, "success", file);
  StandInFile::CheckWord(settings.initialize.failure_reason, "initialize.failure_reason",
                         {"PurchasingUnavailable", "NoProductsAvailable", "AppNotKnown"},
                         "PurchasingUnavailable", file);
  StandInFile::CheckWord(settings.purchase.outcome, "purchase.outcome", kOutcomes, "purchased",
                         file);
  StandInFile::CheckWord(settings.purchase.signature, "purchase.signature",
                         {"valid", "forged", "none"}, "valid", file);
  StandInFile::CheckWord(settings.restore.outcome, "restore.outcome", {"success", "failure"},
                         "success", file);
  StandInFile::CheckSeconds(settings.initialize.seconds, "initialize.seconds", file);
  StandInFile::CheckSeconds(settings.purchase.seconds, "purchase.seconds", file);
  StandInFile::CheckSeconds(settings.purchase.pending_seconds, "purchase.pending_seconds", file);
  StandInFile::CheckSeconds(settings.restore.seconds, "restore.seconds", file);
  CheckPrice(settings.default_price, "default_price", file);
  // By reference, so that corrections land in the settings being returned.
  for (AppStoreProductSettings& p : settings.products) {
    CheckPrice(p.price, "products." + p.id + ".price", file);
    // Empty is not one of kOutcomes but has a meaning, falling back to purchase.outcome, so it
    // must skip the check.
    if (!p.outcome.empty())
      StandInFile::CheckWord(p.outcome, "products." + p.id + ".outcome", kOutcomes, "purchased",
                             file);
  }
  return settings;
}

}  // namespace eng
