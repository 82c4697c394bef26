#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/ui/UISlicedProgress.h"
#include "engine/AssetRef.h"
#include "engine/Connection.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "input/Finger.h"
#include "meta/EpicGunTable.h"
#include "meta/UIChestRoomBase.h"
#include "monetization/WatchAdButton.h"
#include "player/Gun.h"
#include "tween/Tween.h"
#include "ui/Text.h"

namespace eng {
class Animator;
}  // namespace eng

class UIGemChestRoomSuitcase;
class UIGemChestRoomTopUI;
class UIWeaponToUnlock;

// The gem chest room (UI::GemChestRoom), opened by the pre-level chain when the save holds a
// phone. Six priced cases stand before the dealer, the even ones for cash, the odd ones for gems;
// each gives epic parts, and a rewarded advertisement gives some more. The parts collect in the
// arsenal toward the next gun of the remote epic-gun table: once they reach its requirement it is
// taken from them and the gun is unlocked (saved at once), and the next gun of the table is the
// one to build. A case the player cannot pay opens the gem shop on the missing amount.
class UIGemChestRoom : public UIChestRoomBase {
  ENG_OBJECT(UIGemChestRoom, UIChestRoomBase)

 public:
  using GunTable = EpicGunTable;

  // One case's price steps: the parts and the price of each, the same length.
  struct Slot {
    std::vector<int> rewards;
    std::vector<int> costs;
  };
  // The six cases, in case order: even cases cost cash, odd ones gems.
  struct Config {
    std::array<Slot, 6> slots;

    Config();
  };

  static constexpr float kAdCountdown = 10;
  static constexpr const char* kFlashAmount = "_FlashAmount";

  // A price step of a case: among the steps costing strictly less than `balance` when there is
  // one, else among all (the engine's random source).
  static int DrawIndex(const Slot& slot, int balance);
  static int DrawIndex(const Slot& slot);

  // Set in the scene.
  eng::Ref<WatchAdButton> watchAd;
  eng::Ref<eng::Transform> weapon;
  eng::Ref<eng::GameObject> progress;
  eng::Ref<UISlicedProgress> slicedProgress;
  eng::Ref<eng::Text> partsCollected;
  std::vector<eng::Ref<UIGemChestRoomSuitcase>> suitcases;
  eng::Ref<eng::GameObject> blocker;
  eng::Ref<eng::Animator> dealer;
  eng::AssetRef<eng::Template> epicReward;
  eng::Ref<eng::GameObject> comingSoon;
  eng::Ref<eng::GameObject> weaponPrize;
  eng::Ref<eng::Text> adValue;
  eng::Ref<eng::Text> dealerText;
  eng::Ref<eng::Text> weaponNameText;

  void Show() override;
  // Gives the camera and the music back and continues the pre-level chain. Once per visit.
  void Hide() override;
  // Taps may open cases; the dealer's animation calls it.
  void AllowCollecting();
  // A case's parts.
  void OnRewarded(int parts);
  // Parts from anywhere (the advertisement, a case): counted, then the unlock is checked.
  void AddParts(int count);
  // A finger went down: pays for and opens the case under it, or opens the shop for the rest.
  void FingerDown(const eng::Finger& finger);
  // The advertisement paid.
  void OnAdWatch();
  // The gun-assembled popup closed: the next gun of the table.
  void CloseNewGun();
  // Editor tool: the built-in table as JSON, to the log and the clipboard.
  static void GunsToString();
  // Moves the progress bar and text to the parts saved, over `time` of game time.
  void UpdateProgress(float time);

  Gun::Type GunToBuild() const { return _gun; }
  int Required() const { return _required; }
  const std::vector<int>& Purchases() const { return _purchases; }
  const Config& Cases() const { return _config; }
  bool CanCollect() const { return _canCollect; }
  bool WeaponUnlocked() const { return _weaponUnlocked; }
  UIWeaponToUnlock* Outline() const { return _weaponUI.Get(); }
  UIGemChestRoomTopUI* Top() const { return _topUI.Get(); }

  static void Reflect(eng::TypeBuilder<UIGemChestRoom>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // False when the table cannot be read: the room has hidden itself.
  bool SetUp();
  bool ChooseGun();
  void LayOutCases();
  eng::Routine LoadOutline();
  void CheckUnlock();
  void TryToUnlock();
  void SetBlocked(bool blocked);
  // Flies one part from `from` (a point of the reward camera) to the outline.
  void FlyReward(eng::GameObject* part, int index, int max);
  // `count` copies of `prefab` around `from`, each flown to the outline.
  void SpawnParts(const eng::Template* prefab, int count, const eng::Vector3& from);
  void ShowNewGun();

  eng::Ref<UIGemChestRoomTopUI> _topUI;
  Config _config;
  std::vector<int> _purchases;
  Gun::Type _gun = Gun::Type::None;
  int _required = 0;
  int _collected = 0;
  bool _canCollect = false;
  bool _weaponUnlocked = false;
  bool _visiting = false;
  bool _adWatched = false;
  eng::Ref<UIWeaponToUnlock> _weaponUI;
  eng::Tween _textTween;
  eng::ScopedConnection fingerDown_;

  friend class UIGemChestRoomSuitcase;
};
