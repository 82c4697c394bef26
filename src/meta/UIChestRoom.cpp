/*
 * Runs one visit to the chest room. Show resets the state through SetUp, which picks the gun to
 * build, loads its outline if there is one and has Generate draw the prizes. A tap reaches
 * FingerDown, which grants the next prize, opens the case and spends a key. The last key brings up
 * either the advertisement or the way out through LayOutButtons, and OnWatched refills the keys.
 * The delayed calls carry this panel as their target, so Show and Hide can cancel them together.
 */
#include "meta/UIChestRoom.h"

#include <algorithm>
#include <utility>

#include "anim/Animator.h"
#include "anim/Material.h"
#include "core/GameEvents.h"
#include "core/GameResources.h"
#include "core/Gameplay.h"
#include "core/The.h"
#include "core/Var.h"
#include "core/audio/Sounds.h"
#include "core/save/SaveCounter.h"
#include "core/save/SaveData.h"
#include "core/ui/UIController.h"
#include "core/util/Utilities.h"
#include "engine/EnumReflection.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Template.h"
#include "input/Touch.h"
#include "meta/UIChestRoomSuitcase.h"
#include "meta/UIChestRoomTop.h"
#include "meta/UIWeaponToUnlock.h"
#include "monetization/AnalyticsLogger.h"
#include "monetization/TelvKit.h"
#include "monetization/TelvKitApp.h"
#include "monetization/TelvKitGameConfig.h"
#include "player/Gun.h"
#include "player/GunData.h"
#include "player/Player.h"
#include "tween/Easing.h"
#include "tween/TransformTweens.h"
#include "tween/Tweens.h"
#include "ui/Canvas.h"
#include "world/AIDirector.h"

ENG_REGISTER(UIChestRoom)

void UIChestRoom::Reflect(eng::TypeBuilder<UIChestRoom>& t) {
  t.Field("keys", &UIChestRoom::keys)
      .Field("progress", &UIChestRoom::progress)
      .Field("progressText", &UIChestRoom::progressText)
      .Field("weaponNameText", &UIChestRoom::weaponNameText)
      .Field("nextButton", &UIChestRoom::nextButton)
      .Field("noThanks", &UIChestRoom::noThanks)
      .Field("dealer", &UIChestRoom::dealer)
      .Field("dialog", &UIChestRoom::dialog)
      .Field("flashyMat", &UIChestRoom::flashyMat)
      .Field("blocker", &UIChestRoom::blocker)
      .Field("cashMark", &UIChestRoom::cashMark)
      .Field("weaponSpot", &UIChestRoom::weaponSpot)
      .Field("weaponUnlocked", &UIChestRoom::weaponUnlocked)
      .Field("weaponPrize", &UIChestRoom::weaponPrize)
      .Field("cashPrize", &UIChestRoom::cashPrize)
      .Field("bestCashValue", &UIChestRoom::bestCashValue)
      .Field("room", &UIChestRoom::room)
      .Field("cameraSpot", &UIChestRoom::cameraSpot)
      .Method("AllowCollecting", &UIChestRoom::AllowCollecting)
      .Method("OnNoThanks", &UIChestRoom::OnNoThanks);
}

using namespace eng;

namespace {

using Types = UICurrencies::Types;

// One cash amount for each reward code from 0 to 7: part codes need one too, because they pay cash
// when no part is left.
constexpr int kCashTiers = 8;
// Codes 5 to 7 stand for gun parts, 0 to 4 for cash or gems. A code is also the index of its cash
// tier.
constexpr int kFirstPartCode = 5;
constexpr int kLastPartCode = 7;
constexpr int kLastCashCode = 4;
constexpr int kExtraCashStep = 5;
constexpr int kGemRollRange = 100;
constexpr float kDialogDelay = 0.4f;
constexpr float kDialogShrink = 0.1f;
constexpr float kKeyShrink = 0.3f;
constexpr float kKeyRefill = 0.25f;
constexpr float kKeyRefillStagger = 0.1f;
constexpr float kMoreKeysDelay = 0.5f;
constexpr float kRowShrinkDelay = 0.4f;
constexpr float kNoThanksDelay = 3;
constexpr float kBestCashDelay = 0.5f;
constexpr float kProgressSeconds = 0.4f;
constexpr float kFlashSeconds = 0.125f;
constexpr int kFlashLoops = 6;

void SetVisible(Component* c, bool visible) {
  if (c != nullptr) c->GetGameObject()->SetActive(visible);
}

// Null both without a resource registry and for a gun it has no data for; the callers treat the
// two alike.
const GunData* DataOf(Gun::Type gun) {
  return The::Resources ? The::Resources->GetGunData(gun) : nullptr;
}

// The remote list when it reads and passes `usable`, else the built-in one, logged.
std::vector<int> ListOrBuiltIn(std::string_view key, const std::string& remote,
                               const std::string& builtin,
                               bool (*usable)(const std::vector<int>&)) {
  const std::optional<std::vector<int>> list = Utilities::Split(remote, ',');
  if (list && usable(*list)) return *list;
  Log::Warning("The remote {} \"{}\" cannot be used; the built-in \"{}\" is", key, remote, builtin);
  return Utilities::Split(builtin, ',').value_or(std::vector<int>{});
}

// GenerateRewards indexes the cash list by code with no check of its own, so a list of fewer than
// 8 amounts, or one with a negative amount, is refused here.
bool AllTiers(const std::vector<int>& cash) {
  return cash.size() >= kCashTiers &&
         std::all_of(cash.begin(), cash.end(), [](int amount) { return amount >= 0; });
}

}  // namespace

// Each row is the order in which a visit hands out its prizes, whichever case is tapped: the first
// row gives code 0, then 5, then 4. No row repeats a code, and each holds between one and three
// part codes.
const std::array<std::array<int, UIChestRoom::kPrizes>, 14> UIChestRoom::reward_config = {{
    {0, 5, 4, 2, 6, 3},
    {5, 2, 1, 6, 3, 0},
    {3, 5, 0, 4, 2, 1},
    {0, 4, 2, 3, 6, 5},
    {3, 5, 1, 4, 6, 0},
    {3, 1, 4, 2, 5, 7},
    {6, 4, 5, 1, 3, 2},
    {3, 1, 0, 5, 6, 2},
    {0, 4, 5, 1, 2, 6},
    {1, 2, 7, 0, 5, 3},
    {4, 1, 3, 6, 2, 5},
    {5, 4, 3, 6, 0, 7},
    {3, 0, 6, 1, 2, 4},
    {2, 4, 0, 5, 3, 1},
}};

// Both rows hold two part codes, one of them within the first two prizes.
const std::array<std::array<int, UIChestRoom::kPrizes>, 2> UIChestRoom::first_visit_config = {{
    {3, 5, 2, 1, 0, 6},
    {5, 0, 3, 1, 4, 6},
}};

UIChestRoom::Tables UIChestRoom::Tables::FromConfig() {
  const TelvKitGameConfig& remote = Config();
  // A default-built config carries the built-in values used as the fallback.
  const TelvKitGameConfig builtin;
  Tables tables;
  tables.cash = ListOrBuiltIn("chest_room_cash_rewards", remote.chest_room_cash_rewards,
                              builtin.chest_room_cash_rewards, &AllTiers);
  tables.extraCashMax = remote.chest_room_extra_cash_rng_max;
  if (tables.extraCashMax < 1) {
    Log::Warning("The remote chest_room_extra_cash_rng_max {} is below 1; the built-in {} is",
                 tables.extraCashMax, builtin.chest_room_extra_cash_rng_max);
    tables.extraCashMax = builtin.chest_room_extra_cash_rng_max;
  }
  // Gems have no built-in fallback. If either list cannot be read it becomes empty, and the places
  // that could have paid gems pay cash.
  tables.gemChances =
      Utilities::Split(remote.chest_room_gem_rewards_chances, ',').value_or(std::vector<int>{});
  tables.gemAmounts =
      Utilities::Split(remote.chest_room_gem_rewards, ',').value_or(std::vector<int>{});
  return tables;
}

std::vector<UIChestRoom::Reward> UIChestRoom::GenerateRewards(const Tables& tables, bool firstVisit,
                                                              std::vector<int> availableParts,
                                                              const UIWeaponToUnlock* outline) {
  std::array<int, kPrizes> order =
      reward_config[static_cast<size_t>(Random::Range(0, static_cast<int>(reward_config.size())))];
  if (firstVisit) order = first_visit_config[static_cast<size_t>(Random::Range(0, 2))];
  const auto cash = [&tables](int code) {
    Reward prize;
    prize.reward = code;
    // The upper bound is exclusive: with a tier of 100 and a maximum of 10, the prize runs from
    // 100 to 145 in steps of 5. A maximum of 1 adds nothing.
    prize.value = SaveCounter::Sum(tables.cash[static_cast<size_t>(code)],
                                   int64_t{kExtraCashStep} * Random::Range(0, tables.extraCashMax));
    return prize;
  };
  std::vector<Reward> rewards;
  for (const int code : order) {
    if (code >= 0 && code <= kLastCashCode) {
      const int roll = Random::Range(0, kGemRollRange);
      int gems = 0;
      // Chances and amounts are paired by position, so lists of different lengths give no gems.
      if (tables.gemChances.size() == tables.gemAmounts.size()) {
        // The chances are rising limits for one roll of 0 to 99, and the first limit above the
        // roll wins. With limits 5 and 15, a roll of 3 takes the first amount, 10 the second and
        // 40 none, which makes the odds 5, 10 and 85 in a hundred. A limit no higher than an
        // earlier one is never reached.
        for (size_t i = 0; i < tables.gemChances.size(); ++i) {
          if (roll < tables.gemChances[i]) {
            gems = tables.gemAmounts[i];
            break;
          }
        }
      }
      if (gems > 0) {
        rewards.push_back(Reward{code, gems, Types::Gems, false, nullptr, {}});
      } else {
        rewards.push_back(cash(code));
      }
    } else if (code >= kFirstPartCode && code <= kLastPartCode) {
      // No part is left, or the visit pays cash: the part code falls back to its own cash tier.
      if (availableParts.empty()) {
        rewards.push_back(cash(code));
        continue;
      }
      const auto at =
          availableParts.begin() + Random::Range(0, static_cast<int>(availableParts.size()));
      const int part = *at;
      // Taken out of the pool so that one visit cannot hand out the same part twice.
      availableParts.erase(at);
      // For a part, `value` is the part's index in the outline and not a sum of money, so code
      // that adds up or compares prizes has to test `parts` first.
      Reward prize{code, part, Types::Cash, true, nullptr, {}};
      if (outline != nullptr) {
        if (const Image* image = outline->PartImage(part)) prize.sprite = image->GetSprite();
        prize.reference = outline->Part(part);
      }
      rewards.push_back(prize);
    }
  }
  return rewards;
}

// Starts loading the gun's outline by its UI name. Without gun data it gives null, which
// PlaceOutline takes as a failed load.
std::shared_ptr<ResourceRequest> UIChestRoom::AddOutline(Gun::Type gun) {
  const GunData* data = DataOf(gun);
  if (data == nullptr) return nullptr;
  return Resources::LoadAsync<Template>("Guns/" + data->uiName);
}

void UIChestRoom::OnEnable() {
  fingerDown_ = Touch::onFingerDown.Subscribe(this, &UIChestRoom::FingerDown);
}

void UIChestRoom::OnDisable() {
  fingerDown_.Disconnect();
}

void UIChestRoom::Show() {
  UIPanel::Show();
  // What an earlier visit left pending belongs to it.
  Tweens::KillTarget(this);
  // A routine still waiting for an earlier visit's outline would otherwise place it and draw
  // prizes in the middle of this visit.
  StopAllRoutines();
  _visiting = true;
  SetUp();
  if (Animator* animator = dealer.Get()) animator->SetTrigger("Shop");
  if (Sounds* sounds = The::UISounds.Get()) {
    sounds->MuffleMusic();
    sounds->muteVehicles();
  }
  Sounds::Play(&Sounds::chestroomOpen);
  EnterRoom();
}

void UIChestRoom::SetUp() {
  _keys = kKeys;
  _adsCanWatch = kKeyAds;
  _refillAmount = kKeys;
  _unlocked = 0;
  _bestCash = 0;
  // Taps pass two gates: `_ready` opens once the prizes are drawn, `_canCollect` when
  // AllowCollecting is called. FingerDown needs both, so they may open in either order.
  _ready = false;
  _canCollect = false;
  _rewards.clear();
  Utilities::SetActive(blocker, false);
  Utilities::SetActive(cashMark, false);
  Utilities::SetActive(weaponUnlocked, false);
  SetVisible(bestCashValue.Get(), true);
  SetVisible(nextButton.Get(), false);
  SetVisible(noThanks.Get(), false);
  if (Transform* row = keys.Get()) row->SetLocalScale(Vector3::one());

  const UIController* ui = The::UI.Get();
  const Canvas* top = ui != nullptr ? ui->topCanvas.Get() : nullptr;
  // Hide leaves the top part inactive, so the search has to include inactive objects.
  _topUI =
      top != nullptr ? top->GetGameObject()->GetComponentInChildren<UIChestRoomTop>(true) : nullptr;
  if (UIChestRoomTop* topUI = _topUI.Get()) topUI->GetGameObject()->SetActive(true);

  _gunToUnlock = Var::GetNextUnlockableGun();
  const GunData* data = DataOf(_gunToUnlock);
  // A gun without data cannot be shown or unlocked, so it counts as no gun and the visit pays
  // cash.
  if (data == nullptr) _gunToUnlock = Gun::Type::None;
  if (Text* name = weaponNameText.Get(); name != nullptr && data != nullptr)
    name->SetText(data->weaponName);
  Utilities::SetActive(weaponPrize, _gunToUnlock != Gun::Type::None);
  Utilities::SetActive(cashPrize, _gunToUnlock == Gun::Type::None);

  const UIChestRoomTop* topUI = _topUI.Get();
  Transform* holder = topUI != nullptr ? topUI->button.Get() : nullptr;
  _adButton = holder != nullptr
                  ? holder->GetGameObject()->GetComponentInChildren<WatchAdButton>(true)
                  : nullptr;
  if (WatchAdButton* button = _adButton.Get()) {
    // If Setup answers false, the first placement is set directly: OnWatched may have left the
    // button on the second one during an earlier visit.
    if (!button->Setup(
            TelvKitApp::kRewardedChestRoomKeys1,
            [self = Ref<UIChestRoom>(this)] {
              if (self) self->OnWatched();
            },
            nullptr, kAdCountdown)) {
      button->SetAd(TelvKitApp::kRewardedChestRoomKeys1);
      button->Recheck(kAdCountdown);
    }
    // Stays hidden until LayOutButtons shows it, when the keys have run out.
    button->GetGameObject()->SetActive(false);
  }

  // With a gun to build, the prizes wait for its outline, because the parts on offer come from its
  // part count. A cash visit has nothing to wait for.
  if (_gunToUnlock != Gun::Type::None) {
    StartRoutine(LoadOutlineAndGenerate());
  } else {
    Generate();
  }
  SaveCounter::Add(Var::save->cooldowns.chest_room_visits, 1);
  Tweens::DelayedCall(
      kDialogDelay,
      [self = Ref<UIChestRoom>(this)] {
        if (self) self->ShowDialog(Config().chestroom_dialog_text, false);
      },
      true)
      .SetTarget(this);
}

Routine UIChestRoom::LoadOutlineAndGenerate() {
  const std::shared_ptr<ResourceRequest> request = AddOutline(_gunToUnlock);
  if (request != nullptr) co_await std::shared_ptr<AsyncOperation>(request);
  // The switch to cash has to come before Generate, which then finds no gun and offers no parts.
  if (!PlaceOutline(request)) BecomeCashVisit();
  co_await NextFrame{};
  Generate();
}

bool UIChestRoom::PlaceOutline(const std::shared_ptr<ResourceRequest>& request) {
  const auto* outline =
      request != nullptr ? dynamic_cast<const Template*>(request->asset) : nullptr;
  if (outline == nullptr) {
    Log::Error("COULD NOT LOAD GUN {} UI", EnumReflection::NameOrNumber(_gunToUnlock));
    return false;
  }
  Transform* spot = weaponSpot.Get();
  ClearSpot(spot);
  GameObject* placed = Utilities::CreateObject(outline, spot, false, "UI");
  _weaponUI = placed != nullptr ? placed->GetComponent<UIWeaponToUnlock>() : nullptr;
  // Refusing an outline with no parts also keeps a total of 0 out of the division in
  // UpdatePartProgress.
  if (_weaponUI.Get() == nullptr || _weaponUI->PartCount() == 0) {
    // Without its parts the gun cannot be built: the visit pays cash.
    Log::Error("Could not load outline!");
    if (placed != nullptr) Destroy(placed);
    _weaponUI = nullptr;
    return false;
  }
  UpdateUnlocks();
  return true;
}

// The later steps go by `_gunToUnlock`, so setting it to None is what turns the visit into a cash
// one. SetUp has already shown the weapon prize by then, so the two displays are swapped.
void UIChestRoom::BecomeCashVisit() {
  _gunToUnlock = Gun::Type::None;
  Utilities::SetActive(weaponPrize, false);
  Utilities::SetActive(cashPrize, true);
}

void UIChestRoom::Generate() {
  std::vector<int> available;
  // SetUp does not clear `_weaponUI`, so an outline from an earlier visit may still be there; the
  // test of the gun keeps its parts out of a cash visit.
  if (const UIWeaponToUnlock* outline = _weaponUI.Get();
      outline != nullptr && _gunToUnlock != Gun::Type::None) {
    const GunSave* record = Var::save->arsenal.GetGunData(_gunToUnlock);
    for (int part = 0; part < outline->PartCount(); ++part) {
      // Without a save record the gun counts as having none of its parts.
      if (record == nullptr || !record->HasPart(part)) available.push_back(part);
    }
  }
  const bool firstVisit = Var::save->cooldowns.chest_room_visits == 1;
  _rewards =
      GenerateRewards(Tables::FromConfig(), firstVisit, std::move(available), _weaponUI.Get());
  _bestCash = 0;
  // Finds the top cash prize for the label; Grant compares against it to tell when that prize has
  // been opened. Gem counts and part indexes are not cash and stay out.
  for (const Reward& prize : _rewards) {
    if (!prize.parts && prize.currency == Types::Cash) _bestCash = std::max(_bestCash, prize.value);
  }
  if (Text* best = bestCashValue.Get()) best->SetText("+" + std::to_string(_bestCash));
  _ready = true;
  std::string list;
  for (const Reward& prize : _rewards) {
    if (!list.empty()) list += ", ";
    list += prize.parts
                ? "part " + std::to_string(prize.value)
                : std::to_string(prize.value) + (prize.currency == Types::Gems ? " gems" : " cash");
  }
  Log::Info("Chest room visit {}: {} to build, prizes {}", Var::save->cooldowns.chest_room_visits,
            EnumReflection::NameOrNumber(_gunToUnlock), list);
}

void UIChestRoom::Hide() {
  // Taking the flag and clearing it in one step means a repeated Hide, or one without a visit,
  // just hides the panel: the room is not left twice and no second interstitial is asked for.
  const bool visiting = std::exchange(_visiting, false);
  if (visiting) {
    Tweens::KillTarget(this);
    LeaveRoom();
    if (UIChestRoomTop* topUI = _topUI.Get()) topUI->GetGameObject()->SetActive(false);
    if (Sounds* sounds = The::UISounds.Get()) {
      sounds->UnMuffleMusic();
      sounds->unMuteVehicles();
    }
  }
  UIPanel::Hide();
  if (visiting)
    Gameplay::ShowInterstitial(TelvKitApp::kInterstitialAfterChestRoom,
                               Var::save ? Var::save->level : 0);
}

void UIChestRoom::AllowCollecting() {
  _canCollect = true;
}

void UIChestRoom::OnNoThanks() {
  if (WatchAdButton* button = _adButton.Get()) button->GetGameObject()->SetActive(false);
  SetVisible(nextButton.Get(), false);
  Hide();
}

// The text is swapped once the bubble has shrunk to nothing, so the change is not seen. Without
// `reactivate` a second tween grows it back. With it the object is switched off and on, and since
// no tween here restores the scale, the bubble's own activation has to.
void UIChestRoom::ShowDialog(const std::string& text, bool reactivate) {
  GameObject* bubble = dialog.Get();
  if (bubble == nullptr) return;
  Transform& t = *bubble->GetTransform();
  Tweens::KillTarget(&t);
  TransformTweens::Scale(t, 0, kDialogShrink)
      .SetUnscaled()
      .SetTarget(&t)
      .OnComplete([bubble = Ref<GameObject>(bubble), text, reactivate] {
        GameObject* b = bubble.Get();
        if (b == nullptr) return;
        if (reactivate) {
          b->SetActive(false);
          b->SetActive(true);
        } else {
          TransformTweens::Scale(*b->GetTransform(), 1, kDialogShrink)
              .SetUnscaled()
              .SetTarget(b->GetTransform());
        }
        if (Text* label = b->GetComponentInChildren<Text>(true)) label->SetText(text);
      });
}

// Shows the parts the player already owns and hides the rest. Without a save record the outline
// stays as it was placed.
void UIChestRoom::UpdateUnlocks() {
  const UIWeaponToUnlock* outline = _weaponUI.Get();
  const GunSave* record = Var::save->arsenal.GetGunData(_gunToUnlock);
  if (outline == nullptr || record == nullptr) return;
  for (int part = 0; part < outline->PartCount(); ++part)
    outline->Part(part)->GetGameObject()->SetActive(record->HasPart(part));
  UpdatePartProgress();
}

void UIChestRoom::UpdatePartProgress() {
  const UIWeaponToUnlock* outline = _weaponUI.Get();
  const GunSave* record = Var::save->arsenal.GetGunData(_gunToUnlock);
  if (outline == nullptr || record == nullptr) return;
  const int total = outline->PartCount();
  const int collected = record->CountParts(total);
  // Three parts of eight fill the bar to 0.375 and read "3/8".
  if (UISlicedProgress* bar = progress.Get())
    bar->DOFill(static_cast<float>(collected) / static_cast<float>(total), kProgressSeconds);
  if (Text* text = progressText.Get())
    text->SetText("PARTS COLLECTED " + std::to_string(collected) + "/" + std::to_string(total));
}

// Any tapped case bounces, opened or not. A closed one also opens while keys and prizes last, and
// shakes when there are no keys.
void UIChestRoom::FingerDown(const Finger& finger) {
  if (!_canCollect || !_ready) return;
  UIChestRoomSuitcase* suitcase = TappedCase<UIChestRoomSuitcase>(finger);
  if (suitcase == nullptr) return;
  if (suitcase->CanBeOpened()) {
    // Six prizes at most: keys beyond them (none with the built-in orders) open nothing.
    if (_keys > 0 && _unlocked < static_cast<int>(_rewards.size())) {
      // The prize depends on how many cases have been opened, not on which one was tapped. It is
      // copied because the callback below runs later, when a new visit may have cleared
      // `_rewards`.
      const Reward prize = _rewards[static_cast<size_t>(_unlocked)];
      // The reward is booked before the case opens, so it does not hang on the animation. It also
      // has to come before `_unlocked` grows, since the log numbers the prize as `_unlocked` + 1.
      Grant(prize);
      suitcase->Open(prize, [self = Ref<UIChestRoom>(this), prize] {
        if (self && prize.parts) self->OnPartArrived(prize.value);
      });
      UseKey();
      ++_unlocked;
    } else if (_keys == 0) {
      suitcase->Shake();
    }
  }
  Bounce(*suitcase->GetTransform());
}

void UIChestRoom::Grant(const Reward& prize) {
  if (prize.parts) {
    GrantPart(prize);
    return;
  }
  if (prize.currency == Types::Gems) {
    Var::save->AddGems(prize.value);
  } else {
    Var::save->AddCash(prize.value);
  }
  Log::Info("Chest room prize {}: {} {}", _unlocked + 1, prize.value,
            prize.currency == Types::Gems ? "gems" : "cash");
  Sounds::Play(&Sounds::chestrewardCash);
  // The match is by amount, so if two prizes tie for the best, the first one opened sets the mark.
  if (prize.currency == Types::Cash && prize.value == _bestCash) {
    Tweens::DelayedCall(
        kBestCashDelay,
        [self = Ref<UIChestRoom>(this)] {
          if (!self) return;
          Utilities::SetActive(self->cashMark, true);
          SetVisible(self->bestCashValue.Get(), false);
        },
        true)
        .SetTarget(this);
  }
}

void UIChestRoom::GrantPart(const Reward& prize) {
  Sounds::Play(&Sounds::chestrewardGunPart);
  Sounds::Play(&Sounds::partFly);
  GunSave* record = Var::save->arsenal.GetGunData(_gunToUnlock);
  const UIWeaponToUnlock* outline = _weaponUI.Get();
  if (record == nullptr || outline == nullptr) return;
  // Recorded before the count below, so the tap that finds the last part also unlocks the gun.
  record->UnlockPart(prize.value);
  const int total = outline->PartCount();
  Log::Info("Chest room prize {}: part {} of {} ({}/{})", _unlocked + 1, prize.value,
            EnumReflection::NameOrNumber(_gunToUnlock), record->CountParts(total), total);
  const GunData* data = DataOf(_gunToUnlock);
  // The test of `unlocked` keeps the unlocking, its analytics event and the popup from happening
  // again for a gun the player already has.
  if (record->CountParts(total) >= total && !record->unlocked && data != nullptr) {
    Var::save->arsenal.UnlockGun(_gunToUnlock, *data);
    AnalyticsLogger::LogWeaponUnlock(data->weaponName);
    Log::Info("Chest room: {} assembled and unlocked", data->weaponName);
    // Taps are held off while the popup shows; its callback, OnExitNewGun, lifts both this and the
    // blocker.
    _canCollect = false;
    Utilities::SetActive(blocker, true);
    if (UIChestRoomTop* topUI = _topUI.Get()) {
      if (UIChestRoomNewGun* popup = topUI->newGunPopup.Get())
        popup->Display(_gunToUnlock, [self = Ref<UIChestRoom>(this)] {
          if (self) self->OnExitNewGun();
        });
    }
    // Hands the new gun to the player in the running game; with no player there, the unlock in the
    // save stands by itself.
    if (Player* player = The::Director ? The::Director->GetPlayer() : nullptr) {
      player->AddWeapon();
      GameEvents::onWeaponUpdated.Raise(player->CurrentGun());
    }
  }
  // A part is the player's from the tap on: a crash before the next save must not lose it.
  Var::SaveGame();
}

void UIChestRoom::OnExitNewGun() {
  Utilities::SetActive(blocker, false);
  _canCollect = true;
}

// Called by the case once the part has reached the outline. GrantPart has already recorded the
// part, so what is left is to bring the picture, the unlocked mark and the progress bar up to
// date.
void UIChestRoom::OnPartArrived(int part) {
  Sounds::Play(&Sounds::chestGunPartSnap);
  const UIWeaponToUnlock* outline = _weaponUI.Get();
  const GunSave* record = Var::save->arsenal.GetGunData(_gunToUnlock);
  if (outline == nullptr || record == nullptr) return;
  if (Transform* child = outline->Part(part);
      child != nullptr && !child->GetGameObject()->ActiveSelf()) {
    Image* image = outline->PartImage(part);
    if (image != nullptr && flashyMat) {
      // The flash runs on a copy, so other images using the same material do not light up with it.
      Material* flash = Material::CreateCopy(*flashyMat.Get(), *image);
      image->SetMaterial(flash);
      flash->SetFloat(flashAmount, 0);
      // Six strokes of 0.125 seconds go up and down three times and end at 0 after 0.75 seconds;
      // an odd count would leave the part lit.
      Tweens::To([flash] { return flash->GetFloat(flashAmount); },
                 [flash](float v) { flash->SetFloat(flashAmount, v); }, 1.0f, kFlashSeconds)
          .SetLoops(kFlashLoops, LoopType::Yoyo)
          .SetTarget(image);
    }
    child->GetGameObject()->SetActive(record->HasPart(part));
  }
  Utilities::SetActive(weaponUnlocked, record->unlocked);
  UpdatePartProgress();
}

void UIChestRoom::UseKey() {
  if (_keys <= 0) return;
  // Keys are used up from the first slot on: with a refill of 3 and 2 left, slot 1 is next. The
  // index is worked out before `_keys` drops.
  const int index = _refillAmount - _keys;
  if (Transform* row = keys.Get(); row != nullptr && index >= 0 && index < row->ChildCount()) {
    Transform* slot = row->GetChild(index);
    if (slot->ChildCount() > 0) {
      Transform& icon = *slot->GetChild(0);
      Tweens::KillTarget(&icon);
      TransformTweens::Scale(icon, 0, kKeyShrink)
          .SetEase(Ease::InBack)
          .SetUnscaled()
          .SetTarget(&icon);
    }
  }
  --_keys;
  // What follows happens once per refill, on the key that brings the count to 0.
  if (_keys > 0) return;
  LayOutButtons();
  if (Animator* animator = dealer.Get())
    animator->SetTrigger(_adsCanWatch > 0 ? "Key_Pickup" : "Shop_End");
}

// Chooses between two endings when the keys are gone. With advertisements left, the advertisement
// and decline buttons appear and the next button stays hidden; with none left it is the other way
// round.
void UIChestRoom::LayOutButtons() {
  const bool adsLeft = _adsCanWatch > 0;
  if (WatchAdButton* button = _adButton.Get()) {
    button->GetGameObject()->SetActive(adsLeft);
    // It shows what it can do now, not what it could when it was hidden.
    if (adsLeft) button->Recheck(kAdCountdown);
  }
  SetVisible(nextButton.Get(), !adsLeft);
  if (Button* decline = noThanks.Get()) {
    decline->GetGameObject()->SetActive(adsLeft);
    // The decline button is visible at once but answers only after the three-second delay below.
    decline->SetInteractable(false);
    if (adsLeft) {
      Tweens::DelayedCall(
          kNoThanksDelay,
          [decline = Ref<Button>(decline)] {
            if (Button* d = decline.Get()) d->SetInteractable(true);
          },
          true)
          .SetTarget(this);
    }
  }
  if (adsLeft) {
    Tweens::DelayedCall(
        kMoreKeysDelay,
        [self = Ref<UIChestRoom>(this)] {
          if (self) self->ShowDialog("GET MORE KEYS", true);
        },
        true)
        .SetTarget(this);
    return;
  }
  // The 0.4 second wait lets the last key finish its 0.3 second shrink before the whole row goes.
  Tweens::DelayedCall(
      kRowShrinkDelay,
      [self = Ref<UIChestRoom>(this)] {
        if (!self) return;
        if (Transform* row = self->keys.Get())
          TransformTweens::Scale(*row, 0, kKeyShrink).SetUnscaled().SetTarget(row);
        self->ShowDialog("ALL DONE", true);
      },
      true)
      .SetTarget(this);
}

void UIChestRoom::OnWatched() {
  // One advertisement, one refill: a late second result, or one while keys are left, pays nothing.
  if (_adsCanWatch <= 0 || _keys > 0) return;
  --_adsCanWatch;
  if (WatchAdButton* button = _adButton.Get()) {
    // Readies the button for the following advertisement while it is hidden; LayOutButtons shows
    // it again when the new keys are used up.
    button->SetAd(_adsCanWatch == 1 ? TelvKitApp::kRewardedChestRoomKeys2
                                    : TelvKitApp::kRewardedChestRoomKeys1);
    button->Recheck(kAdCountdown);
    button->GetGameObject()->SetActive(false);
  }
  SetVisible(noThanks.Get(), false);
  Log::Info("Chest room: an advertisement gave {} keys ({} left to watch)", _refillAmount,
            _adsCanWatch);
  RefillKeys();
  if (Animator* animator = dealer.Get()) animator->SetTrigger("Shop");
  ShowDialog(Config().chestroom_dialog_text, true);
}

void UIChestRoom::RefillKeys() {
  _keys = _refillAmount;
  Transform* row = keys.Get();
  if (row == nullptr) return;
  Tweens::KillTarget(row);
  row->SetLocalScale(Vector3::one());
  for (int i = 0; i < row->ChildCount(); ++i) {
    Transform* slot = row->GetChild(i);
    if (slot->ChildCount() == 0) continue;
    Transform& icon = *slot->GetChild(0);
    icon.GetGameObject()->SetActive(true);
    // The last key's icon may still be shrinking, and that tween would pull against the one that
    // grows it back.
    Tweens::KillTarget(&icon);
    // The icons return one after another: the third starts after 0.2 seconds and is full size at
    // 0.45. The sound hangs on the start of each tween, so it follows the same stagger.
    TransformTweens::Scale(icon, 1, kKeyRefill)
        .SetEase(Ease::OutBack)
        .SetDelay(kKeyRefillStagger * static_cast<float>(i))
        .SetUnscaled()
        .SetTarget(&icon)
        .OnStart([] { Sounds::Play(&Sounds::chestKeyRefill); });
  }
}
