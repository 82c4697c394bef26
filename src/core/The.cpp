/*
 * Empties the locator's static handles when the engine's reset registry runs; a constant registers
 * the function during static initialisation and is not read afterwards.
 */
#include "core/The.h"

#include "engine/ResetRegistry.h"

namespace {
const bool kTheReset = (eng::ResetRegistry::Add(&The::Reset), true);
}  // namespace

void The::Reset() {
  // Assigning null needs no complete type, unlike Ref::Reset.
  Resources = nullptr;
  UISounds = nullptr;
  Controls = nullptr;
  Camera = nullptr;
  Director = nullptr;
  Tracker = nullptr;
  UI = nullptr;
  TopUI = nullptr;
  Currency = nullptr;
  UICamera = nullptr;
  WorldCanvas = nullptr;
  Gameplay = nullptr;
  WorldTexts = nullptr;
  DamageTexts = nullptr;
  Shop = nullptr;
}
