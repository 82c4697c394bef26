/*
 * Returns a reference, so a caller's write lands in the map.
 */
#include "core/save/Cooldowns.h"

int& Cooldowns::GetSkinUnlockIndex(Gun::Type gun, bool epic) {
  return epic ? epic_skin_unlock_indexes[gun] : skin_unlock_indexes[gun];
}
