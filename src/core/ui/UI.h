#pragma once

#include <cstdint>

// The screens of the game, by id. Each panel names its id in the scene (UIPanel::type); the class
// callers expect under each id is given beside it.
enum class UI : int32_t {
  Invalid = 0,
  Gameplay = 1,           // UIGameplay
  LevelCompleted = 2,     // UILevelCompleted
  LevelFailed = 3,        // UILevelFailed
  QuitGame = 4,           // the scene's quit panel
  Objectives = 5,         // UIObjectivesWindow
  Upgrades = 6,           // UIUpgrades
  Settings = 7,           // UISettings
  SkinUnlocked = 8,       // UISkinUnlocked
  RateUs = 9,             // UIRate
  ChestRoom = 10,         // UIChestRoom
  Inventory = 11,         // UIInventory
  NewTypeUnlocked = 12,   // UINewCategoryUnlocked
  NoAdsOffer = 13,        // UINoAdsOffer
  Pause = 14,             // UIPause
  GemChestRoom = 15,      // UIGemChestRoom
  Exit = 16,              // UIExit
  EpicSkinUnlocked = 17,  // UIEpicSkinUnlocked
};
