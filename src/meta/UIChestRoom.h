#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ui/UICurrencies.h"
#include "core/ui/UISlicedProgress.h"
#include "engine/AssetRef.h"
#include "engine/Connection.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "input/Finger.h"
#include "meta/UIChestRoomBase.h"
#include "monetization/WatchAdButton.h"
#include "player/Gun.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace eng {
class Animator;
class Material;
}  // namespace eng

class UIChestRoomSuitcase;
class UIChestRoomTop;
class UIWeaponToUnlock;

// The chest room (UI::ChestRoom), opened by the pre-level chain for two of the save's keys. The
// dealer presents six suitcases; the player has two keys and may watch two rewarded
// advertisements for two keys more each, so at most six open per visit. The prizes of a visit are
// drawn when it opens from one of fourteen prize orders: cash, sometimes gems instead, and parts of
// the next gun of the remote "chest_room_unlockables"; the n-th suitcase opened gives the n-th
// prize, whichever is tapped. Every part and every currency prize is saved as it is granted; the
// last part of a gun unlocks it and shows the gun-assembled popup.
class UIChestRoom : public UIChestRoomBase {
  ENG_OBJECT(UIChestRoom, UIChestRoomBase)

 public:
  static constexpr int kPrizes = 6;
  static constexpr int kKeys = 2;
  static constexpr int kKeyAds = 2;
  static constexpr float kAdCountdown = 10;
  static constexpr const char* flashAmount = "_FlashAmount";

  // One prize of the visit. A part prize carries the part's index in `value`, its picture and its
  // place in the outline; the others an amount of `currency`.
  struct Reward {
    int reward = 0;
    int value = 0;
    UICurrencies::Types currency = UICurrencies::Types::Cash;
    bool parts = false;
    eng::Sprite* sprite = nullptr;
    eng::Ref<eng::Transform> reference;
  };

  // The remote prize tables in force. A cash list that does not give all eight tiers, or an extra
  // cash range below 1, is replaced by the built-in one (logged); gem chances and amounts of
  // different lengths give no gems.
  struct Tables {
    std::vector<int> cash;
    int extraCashMax = 0;
    std::vector<int> gemChances;
    std::vector<int> gemAmounts;

    static Tables FromConfig();
  };

  // The fourteen prize orders: six slot codes each. Codes 0 to 4 are cash of that tier that may
  // turn into gems; 5 to 7 a gun part, or cash of that tier once no part is left.
  static const std::array<std::array<int, kPrizes>, 14> reward_config;
  // The orders of a first visit, chosen by a coin: each holds two part codes among its first five.
  static const std::array<std::array<int, kPrizes>, 2> first_visit_config;

  // Draws a visit's prizes (the engine's random source): the order, then for each code its gems,
  // its part (taken from `availableParts`, with the outline's pictures) or its cash. `firstVisit`
  // replaces the order by one of the two first-visit orders.
  static std::vector<Reward> GenerateRewards(const Tables& tables, bool firstVisit,
                                             std::vector<int> availableParts,
                                             const UIWeaponToUnlock* outline);
  // Starts a background load of the gun's outline, "Guns/" + its uiName; null for a gun without
  // registry data.
  static std::shared_ptr<eng::ResourceRequest> AddOutline(Gun::Type gun);

  // Set in the scene.
  eng::Ref<eng::Transform> keys;
  eng::Ref<UISlicedProgress> progress;
  eng::Ref<eng::Text> progressText;
  eng::Ref<eng::Text> weaponNameText;
  eng::Ref<eng::Button> nextButton;
  eng::Ref<eng::Button> noThanks;
  eng::Ref<eng::Animator> dealer;
  eng::Ref<eng::GameObject> dialog;
  eng::AssetRef<eng::Material> flashyMat;
  eng::Ref<eng::GameObject> blocker;
  eng::Ref<eng::GameObject> cashMark;
  eng::Ref<eng::Transform> weaponSpot;
  eng::Ref<eng::GameObject> weaponUnlocked;
  eng::Ref<eng::GameObject> weaponPrize;
  eng::Ref<eng::GameObject> cashPrize;
  eng::Ref<eng::Text> bestCashValue;

  void Show() override;
  // Gives the camera and the music back and continues the pre-level chain, then asks for the
  // interstitial after the chest room. Once per visit.
  void Hide() override;
  // Taps may open suitcases; the dealer's animation calls it.
  void AllowCollecting();
  void OnNoThanks();
  // Shrinks the dealer's bubble away, then shows `text` in it; `reactivate` restarts its appear.
  void ShowDialog(const std::string& text, bool reactivate);
  // Shows each outline part exactly when it is collected, then the part progress.
  void UpdateUnlocks();
  bool CanUseKey() const { return _keys > 0; }
  // A finger went down: opens, shakes or bounces the suitcase under it.
  void FingerDown(const eng::Finger& finger);
  // The key advertisement paid: two keys more, once per advertisement.
  void OnWatched();

  const std::vector<Reward>& Rewards() const { return _rewards; }
  int KeysLeft() const { return _keys; }
  int AdsLeft() const { return _adsCanWatch; }
  int Opened() const { return _unlocked; }
  int BestCash() const { return _bestCash; }
  bool IsReady() const { return _ready; }
  bool CanCollect() const { return _canCollect; }
  Gun::Type GunToUnlock() const { return _gunToUnlock; }
  UIWeaponToUnlock* Outline() const { return _weaponUI.Get(); }
  UIChestRoomTop* Top() const { return _topUI.Get(); }
  WatchAdButton* AdButton() const { return _adButton.Get(); }

  static void Reflect(eng::TypeBuilder<UIChestRoom>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetUp();
  // Loads the outline of the gun to build, then draws the prizes.
  eng::Routine LoadOutlineAndGenerate();
  // Places the loaded outline; false (a cash visit from then on) when it cannot be used.
  bool PlaceOutline(const std::shared_ptr<eng::ResourceRequest>& request);
  void BecomeCashVisit();
  void Generate();
  void Grant(const Reward& prize);
  void GrantPart(const Reward& prize);
  void OnPartArrived(int part);
  void UseKey();
  void LayOutButtons();
  void UpdatePartProgress();
  void OnExitNewGun();
  void RefillKeys();

  eng::Ref<UIChestRoomTop> _topUI;
  std::vector<Reward> _rewards;
  int _keys = 0;
  int _adsCanWatch = 0;
  int _refillAmount = kKeys;
  int _unlocked = 0;
  eng::Ref<UIWeaponToUnlock> _weaponUI;
  int _bestCash = 0;
  bool _canCollect = false;
  Gun::Type _gunToUnlock = Gun::Type::None;
  eng::Ref<WatchAdButton> _adButton;
  bool _ready = false;
  bool _visiting = false;
  eng::ScopedConnection fingerDown_;
};
