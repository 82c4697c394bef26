/*
 * Turns the price list into a lookup by stat, which is stale after a change to `upgrades` until
 * Map runs again.
 */
#include "meta/UpgradePrices.h"

void UpgradePrices::Map() {
  pricesMapped.Clear();
  for (const Prices& p : upgrades) {
    if (!pricesMapped.ContainsKey(p.type)) pricesMapped.Set(p.type, p.prices);
  }
}
