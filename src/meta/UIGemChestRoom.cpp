/*
 * Runs a room where cases bought with cash or gems, and one advertisement per visit, give parts
 * towards the next gun. Show prepares the visit through SetUp, and Hide undoes it. Parts go into
 * the save data first and CheckUnlock may grant the gun at once; the flights, the progress bar and
 * the popup only follow. _weaponUnlocked marks a popup still owed, and whoever shows it clears the
 * flag first. Closing the popup leads through CloseNewGun to the next gun, which leftover parts
 * may already pay for. Delayed calls targeted at the room are cancelled when a visit starts or
 * ends.
 */
#include "meta/UIGemChestRoom.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "anim/Animator.h"
#include "anim/Material.h"
#include "anim/SpriteRenderer.h"
#include "camera/Camera.h"
#include "core/GameEvents.h"
#include "core/GameResources.h"
#include "core/The.h"
#include "core/Var.h"
#include "core/audio/AudioManager.h"
#include "core/audio/Sounds.h"
#include "core/save/SaveCounter.h"
#include "core/save/SaveData.h"
#include "core/ui/UIController.h"
#include "core/ui/UICurrencies.h"
#include "core/ui/UICurrency.h"
#include "core/util/MiscExtensions.h"
#include "core/util/Utilities.h"
#include "engine/EnumReflection.h"
#include "engine/Instantiate.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Serializer.h"
#include "input/Touch.h"
#include "meta/UIChestRoom.h"
#include "meta/UIGemChestRoomSuitcase.h"
#include "meta/UIGemChestRoomTopUI.h"
#include "meta/UIGemShop.h"
#include "meta/UIWeaponToUnlock.h"
#include "monetization/AnalyticsLogger.h"
#include "monetization/TelvKit.h"
#include "monetization/TelvKitApp.h"
#include "monetization/TelvKitGameConfig.h"
#include "player/GunData.h"
#include "player/Player.h"
#include "services/Device.h"
#include "tween/Easing.h"
#include "tween/TransformTweens.h"
#include "tween/Tweens.h"
#include "ui/Canvas.h"
#include "world/AIDirector.h"

ENG_REGISTER(UIGemChestRoom)

void UIGemChestRoom::Reflect(eng::TypeBuilder<UIGemChestRoom>& t) {
  t.Field("watchAd", &UIGemChestRoom::watchAd)
      .Field("weapon", &UIGemChestRoom::weapon)
      .Field("progress", &UIGemChestRoom::progress)
      .Field("slicedProgress", &UIGemChestRoom::slicedProgress)
      .Field("partsCollected", &UIGemChestRoom::partsCollected)
      .Field("suitcases", &UIGemChestRoom::suitcases)
      .Field("blocker", &UIGemChestRoom::blocker)
      .Field("dealer", &UIGemChestRoom::dealer)
      .Field("epicReward", &UIGemChestRoom::epicReward)
      .Field("comingSoon", &UIGemChestRoom::comingSoon)
      .Field("weaponPrize", &UIGemChestRoom::weaponPrize)
      .Field("adValue", &UIGemChestRoom::adValue)
      .Field("dealerText", &UIGemChestRoom::dealerText)
      .Field("weaponNameText", &UIGemChestRoom::weaponNameText)
      .Field("room", &UIGemChestRoom::room)
      .Field("cameraSpot", &UIGemChestRoom::cameraSpot)
      .Method("AllowCollecting", &UIGemChestRoom::AllowCollecting);
}

using namespace eng;

namespace {

using Types = UICurrencies::Types;

constexpr float kLoopStopDelay = 1;
constexpr float kCounterSeconds = 0.2f;
constexpr float kAdFlightDelay = 0.3f;
constexpr float kOffsetUpMin = -0.5f;
constexpr float kOffsetUpMax = 0.2f;
constexpr float kOffsetSide = 0.5f;
// A part's nominal flight takes 0.7 to 0.85 s and up to kLateMax is added, so parts land between
// 0.7 and 1.35 s after their own start.
constexpr float kArriveMin = 0.7f;
constexpr float kArriveMax = 0.85f;
constexpr float kLateMax = 0.5f;
constexpr float kStagger = 0.05f;
constexpr float kDrift = 0.75f;
constexpr float kOvershoot = 1.3f;
constexpr float kPartFlightScale = 1.6f;
constexpr float kPartLandScale = 0.8f;
// The fade starts 0.3 s before the landing but lasts 0.5 s, so the part is destroyed before it is
// fully transparent.
constexpr float kFadeBefore = 0.3f;
constexpr float kFade = 0.5f;
constexpr float kBlink = 0.125f;

Material* MaterialOf(const Graphic* graphic) {
  // Gives null both for a missing graphic and for a material of another type, and Blink accepts
  // null.
  return graphic != nullptr ? dynamic_cast<Material*>(graphic->Material()) : nullptr;
}

// Flashes the material's "_FlashAmount" to 1 and back to 0 in `seconds`.
void Blink(Material* material, float seconds, const Object* owner) {
  if (material == nullptr) return;
  // The jump to 1 is immediate; the tween only brings the value back down to 0.
  material->SetFloat(UIGemChestRoom::kFlashAmount, 1);
  // The lambdas hold a bare pointer, so the material must live until the tween ends or is killed.
  // The owner is set as target so that killing the owner's tweens stops the blink too.
  Tweens::To([material] { return material->GetFloat(UIGemChestRoom::kFlashAmount); },
             [material](float v) { material->SetFloat(UIGemChestRoom::kFlashAmount, v); }, 0.0f,
             seconds)
      .SetTarget(owner);
}

}  // namespace

// One drawn index serves both lists of a slot, so the two must keep the same length. Lengths may
// differ between slots: the fourth has seven entries, the others six.
UIGemChestRoom::Config::Config()
    : slots{{
          {{1, 2, 3, 4, 5, 6}, {250, 750, 1500, 2500, 3750, 5250}},
          {{1, 2, 3, 4, 5, 6}, {25, 55, 90, 130, 175, 225}},
          {{7, 8, 9, 10, 11, 12}, {7500, 9500, 12000, 15000, 18500, 22500}},
          {{13, 14, 15, 16, 17, 18, 19}, {750, 800, 900, 1050, 1250, 1500, 1800}},
          {{20, 21, 22, 23, 24, 25}, {45000, 60000, 80000, 105000, 135000, 170000}},
          {{30, 32, 34, 36, 38, 40}, {3500, 3800, 4150, 4550, 5000, 5500}},
      }} {}

int UIGemChestRoom::DrawIndex(const Slot& slot) {
  return Random::Range(0, static_cast<int>(slot.costs.size()));
}

int UIGemChestRoom::DrawIndex(const Slot& slot, int balance) {
  std::vector<int> affordable;
  for (size_t i = 0; i < slot.costs.size(); ++i) {
    // The comparison is strict, so a cost equal to the balance is not counted. In the first slot a
    // balance of 1600 admits 250, 750 and 1500, and the draw is among indices 0 to 2.
    if (slot.costs[i] < balance) affordable.push_back(static_cast<int>(i));
  }
  // With a balance of 200 no cost of the first slot qualifies, so the draw falls back to the whole
  // list and the case may cost more than the player has.
  if (affordable.empty()) return DrawIndex(slot);
  return affordable[static_cast<size_t>(Random::Range(0, static_cast<int>(affordable.size())))];
}

void UIGemChestRoom::OnEnable() {
  fingerDown_ = Touch::onFingerDown.Subscribe(this, &UIGemChestRoom::FingerDown);
}

void UIGemChestRoom::OnDisable() {
  fingerDown_.Disconnect();
  // This call is neither tied to the room as target nor captures it, so it still stops the loop
  // after the room's own tweens are killed or the room is gone.
  Tweens::DelayedCall(
      kLoopStopDelay,
      [] {
        const Sounds* sounds = The::UISounds.Get();
        const SoundEffect* loop = sounds != nullptr ? sounds->gemChestroomLoop.Get() : nullptr;
        if (Corvanta::AudioManager* audio = Corvanta::AudioManager::Instance.Get();
            audio != nullptr && loop != nullptr)
          audio->StopAllSourcesOfEffect(*loop);
      },
      true);
}

void UIGemChestRoom::Show() {
  UIPanel::Show();
  // Calls and routines left from an earlier visit must not act on the new one.
  Tweens::KillTarget(this);
  StopAllRoutines();
  // Set before SetUp, because SetUp may call Hide, and Hide only cleans up while a visit is
  // running.
  _visiting = true;
  SetUp();
}

bool UIGemChestRoom::SetUp() {
  // Taps stay ignored until AllowCollecting runs or a block is lifted.
  _canCollect = false;
  _weaponUnlocked = false;
  _adWatched = false;
  _weaponUI = nullptr;
  Utilities::SetActive(blocker, false);
  // Inside this class a plain Config names the nested price table, so the global configuration
  // needs the leading colons. A negative reward is shown as 0, as OnAdWatch grants it.
  if (Text* value = adValue.Get())
    value->SetText("+" + std::to_string(std::max(0, ::Config().epic_chest_room_parts_ad_rewards)));
  const UIController* ui = The::UI.Get();
  const Canvas* top = ui != nullptr ? ui->topCanvas.Get() : nullptr;
  // The search includes inactive objects, since Hide leaves this one switched off.
  _topUI = top != nullptr ? top->GetGameObject()->GetComponentInChildren<UIGemChestRoomTopUI>(true)
                          : nullptr;
  if (UIGemChestRoomTopUI* topUI = _topUI.Get()) topUI->GetGameObject()->SetActive(true);
  if (Animator* animator = dealer.Get()) animator->SetTrigger("Shop");
  if (Sounds* sounds = The::UISounds.Get()) {
    sounds->ChestroomMuffle();
    sounds->muteVehicles();
  }
  Sounds::Play(&Sounds::gemChestroomOpen);
  // Entering comes before ChooseGun, so that the Hide inside ChooseGun has an entered room to
  // leave.
  EnterRoom();
  // A table that cannot be read leaves nothing to sell: the room closes and the visit ends here.
  if (!ChooseGun()) return false;
  if (Var::GetMusicEnabled()) Sounds::Play(&Sounds::gemChestroomLoop);
  if (WatchAdButton* button = watchAd.Get()) {
    button->GetGameObject()->SetActive(true);
    if (!button->Setup(
            TelvKitApp::kRewardedEpicPartsOffer,
            [self = Ref<UIGemChestRoom>(this)] {
              if (self) self->OnAdWatch();
            },
            nullptr, kAdCountdown))
      button->Recheck(kAdCountdown);
  }
  LayOutCases();
  if (_gun != Gun::Type::None) {
    StartRoutine(LoadOutline());
  } else {
    ClearSpot(weapon.Get());
  }
  if (Text* text = dealerText.Get()) text->SetText(::Config().gem_chest_room_dealers_text);
  // The saved parts may already reach the requirement on arrival; then the popup comes up without
  // any purchase.
  TryToUnlock();
  return true;
}

bool UIGemChestRoom::ChooseGun() {
  // An unreadable table ends the visit through Hide, and callers must stop when false is returned.
  // A readable table with no gun left is not a failure: it gives Gun::Type::None and the coming
  // soon display.
  const std::optional<GunTable> table = GunTable::Read(::Config().epic_chest_room_guns);
  if (!table) {
    Hide();
    return false;
  }
  const GunTable::Entry* next = table->NextPrize(Var::save->arsenal);
  _gun = next != nullptr ? next->gun : Gun::Type::None;
  std::string prize = "coming soon";
  if (next != nullptr) {
    _required = next->requirement;
    prize = The::Resources->GetGunData(_gun)->weaponName;
    if (Text* name = weaponNameText.Get()) name->SetText(prize);
  } else {
    _required = ::Config().epic_chest_room_coming_soon_requirement;
    if (_required < 1) {
      // A default-constructed configuration supplies the built-in value, which replaces a remote
      // requirement of 0 or less. The requirement is the divisor of the progress.
      const int builtin = TelvKitGameConfig().epic_chest_room_coming_soon_requirement;
      Log::Warning("The remote epic_chest_room_coming_soon_requirement {} is below 1; {} is used",
                   _required, builtin);
      _required = builtin;
    }
  }
  Utilities::SetActive(weaponPrize, next != nullptr);
  Utilities::SetActive(comingSoon, next == nullptr);
  Log::Info("Gem chest room: {} parts of {} for {}", Var::save->arsenal.epic_parts, _required,
            prize);
  return true;
}

void UIGemChestRoom::LayOutCases() {
  _config = Config{};
  const SaveData& save = *Var::save;
  _purchases.clear();
  for (size_t i = 0; i < _config.slots.size(); ++i) {
    const Slot& slot = _config.slots[i];
    if (i == 0) {
      // The first case is drawn against the cash balance and the second against the gems, so when
      // possible each of them costs less than the player holds. The others are drawn freely.
      _purchases.push_back(DrawIndex(slot, save.cash));
    } else if (i == 1) {
      _purchases.push_back(DrawIndex(slot, save.gems));
    } else {
      _purchases.push_back(DrawIndex(slot));
    }
  }
  // The shorter of the two lists sets the limit, and empty entries are skipped without shifting
  // the others' prices.
  for (size_t i = 0; i < suitcases.size() && i < _config.slots.size(); ++i) {
    UIGemChestRoomSuitcase* suitcase = suitcases[i].Get();
    if (suitcase == nullptr) continue;
    // Odd positions pass true, in line with the second case being drawn against gems: cash and gem
    // cases alternate.
    suitcase->Set(_config.slots[i], _purchases[i], i % 2 == 1, this);
    suitcase->Reposition(static_cast<int>(i));
  }
  UpdateProgress(0);
}

Routine UIGemChestRoom::LoadOutline() {
  const std::shared_ptr<ResourceRequest> request = UIChestRoom::AddOutline(_gun);
  // The routine pauses here until the asset is loaded; StopAllRoutines in Hide or CloseNewGun can
  // end it at this point.
  if (request != nullptr) co_await std::shared_ptr<AsyncOperation>(request);
  const auto* outline =
      request != nullptr ? dynamic_cast<const Template*>(request->asset) : nullptr;
  if (outline == nullptr) {
    Log::Error("Gem chest room: no outline of {}; the room closes",
               EnumReflection::NameOrNumber(_gun));
    Hide();
    co_return;
  }
  Transform* spot = weapon.Get();
  // The spot is cleared only after loading, so a previous outline stays visible until its
  // successor is ready.
  ClearSpot(spot);
  GameObject* placed = Utilities::CreateObject(outline, spot, false, "UI");
  _weaponUI = placed != nullptr ? placed->GetComponent<UIWeaponToUnlock>() : nullptr;
  if (UIWeaponToUnlock* ui = _weaponUI.Get()) {
    if (Image* fill = ui->image.Get()) {
      // A copy of its own, so the blink does not light every outline sharing the material.
      if (const Material* shared = MaterialOf(fill))
        fill->SetMaterial(Material::CreateCopy(*shared));
      // The copy takes over whatever flash value the shared material had, so it is set back to 0.
      if (Material* own = MaterialOf(fill)) own->SetFloat(kFlashAmount, 0);
    }
  } else {
    Log::Error("Could not load outline!");
  }
  // Earlier progress updates found no outline to fill, so the new one is brought up to date here.
  UpdateProgress(0);
}

void UIGemChestRoom::Hide() {
  // The flag is taken and cleared in one step, so the clean-up runs once per visit; a further Hide
  // only reaches the base panel.
  const bool visiting = std::exchange(_visiting, false);
  if (visiting) {
    // This also cancels landings and popups still pending. Advertisement parts are booked before
    // their flight, so cutting it short does not take them back.
    Tweens::KillTarget(this);
    StopAllRoutines();
    if (UIGemChestRoomTopUI* topUI = _topUI.Get()) topUI->GetGameObject()->SetActive(false);
    LeaveRoom();
    if (Sounds* sounds = The::UISounds.Get()) {
      sounds->ChestroomUnmuffle();
      sounds->unMuteVehicles();
    }
    if (Var::save && Var::save->settings.music_enabled) Sounds::Play(&Sounds::gemChestroomClose);
  }
  UIPanel::Hide();
}

void UIGemChestRoom::AllowCollecting() {
  _canCollect = true;
}

void UIGemChestRoom::SetBlocked(bool blocked) {
  Utilities::SetActive(blocker, blocked);
  // Blocker and collecting always change together here, in opposite directions.
  _canCollect = !blocked;
}

void UIGemChestRoom::FingerDown(const Finger& finger) {
  if (!_canCollect) return;
  UIGemChestRoomSuitcase* suitcase = TappedCase<UIGemChestRoomSuitcase>(finger);
  if (suitcase == nullptr) return;
  if (suitcase->CanBeOpened()) {
    SaveData& save = *Var::save;
    const int price = suitcase->GetPrice();
    const bool gems = suitcase->IsGems();
    // A reference into the save data, so the deduction below changes the stored balance itself.
    int& balance = gems ? save.gems : save.cash;
    if (balance < price) {
      UIGemShop* shop = The::Shop.Get();
      if (shop != nullptr) {
        // The room stays blocked while the shop is open, and its hide callback lifts the block.
        // With 600 cash and a price of 750, the shop is asked for 150.
        SetBlocked(true);
        shop->SetOnHide([self = Ref<UIGemChestRoom>(this)] {
          if (self) self->SetBlocked(false);
        });
        shop->ShowItems(gems ? UIGemShop::ShopOptions::Gems : UIGemShop::ShopOptions::Cash,
                        price - balance, false);
      }
    } else {
      // The price is taken before the case opens; the parts come later through the callback.
      // Widening to 64 bits first keeps the negation from overflowing.
      SaveCounter::Add(balance, -int64_t{price});
      if (UICurrencies* bar = The::Currency.Get()) {
        if (UICurrency* counter = bar->GetCurrency(gems ? Types::Gems : Types::Cash))
          counter->UpdateCurrency(kCounterSeconds, 0);
      }
      Log::Info("Gem chest room: case {} for {} {} gives {} parts", suitcase->indexToSave, price,
                gems ? "gems" : "cash", suitcase->GetReward());
      suitcase->Open([self = Ref<UIGemChestRoom>(this)](int parts) {
        if (self) self->OnRewarded(parts);
      });
    }
  }
  // Reached for each tapped case, whether it was bought, too expensive or already open.
  Bounce(*suitcase->GetTransform());
}

void UIGemChestRoom::OnRewarded(int parts) {
  // Only books the parts and checks for an unlock; the bar and the popup are left to the flight.
  AddParts(parts);
}

void UIGemChestRoom::AddParts(int count) {
  // A negative count is treated as 0, so a reward cannot take parts away.
  SaveCounter::Add(Var::save->arsenal.epic_parts, std::max(0, count));
  CheckUnlock();
}

void UIGemChestRoom::CheckUnlock() {
  Arsenal& arsenal = Var::save->arsenal;
  // Between an unlock and the popup's close the gun is already the player's: its requirement is
  // taken once.
  if (_gun == Gun::Type::None || arsenal.IsUnlocked(_gun) || arsenal.epic_parts < _required) return;
  const GunData* data = The::Resources ? The::Resources->GetGunData(_gun) : nullptr;
  // Without the gun's data nothing is deducted, so the parts stay available for a later check.
  if (data == nullptr) return;
  // Only the requirement is taken and the rest counts towards the next gun: 55 parts against 50
  // leave 5.
  SaveCounter::Add(arsenal.epic_parts, -int64_t{_required});
  arsenal.UnlockGun(_gun, *data);
  AnalyticsLogger::LogWeaponUnlock(data->weaponName);
  Var::SaveGame();
  Log::Info("Gem chest room: {} unlocked for {} parts ({} left)", data->weaponName, _required,
            arsenal.epic_parts);
  // The block holds until CloseNewGun, so no case can be bought between the unlock and the end of
  // the popup.
  SetBlocked(true);
  _weaponUnlocked = true;
  if (Player* player = The::Director ? The::Director->GetPlayer() : nullptr) {
    player->AddWeapon();
    GameEvents::onWeaponUpdated.Raise(player->CurrentGun());
  }
}

void UIGemChestRoom::TryToUnlock() {
  CheckUnlock();
  if (!_weaponUnlocked) return;
  // Cleared before showing, because without a popup ShowNewGun goes straight to CloseNewGun, which
  // comes back to this method for the next gun.
  _weaponUnlocked = false;
  ShowNewGun();
}

void UIGemChestRoom::ShowNewGun() {
  UIGemChestRoomTopUI* topUI = _topUI.Get();
  UIChestRoomNewGun* popup = topUI != nullptr ? topUI->newGunUI.Get() : nullptr;
  if (popup == nullptr) {
    // With no popup to close, its closing step runs at once; otherwise the room would stay
    // blocked.
    CloseNewGun();
    return;
  }
  popup->Display(_gun, [self = Ref<UIGemChestRoom>(this)] {
    if (self) self->CloseNewGun();
  });
}

void UIGemChestRoom::CloseNewGun() {
  // The popup may close after the visit has ended, and then no new gun may be set up.
  if (!_visiting) return;
  SetBlocked(false);
  // The old outline must not receive the next gun's progress while the new one loads.
  _weaponUI = nullptr;
  if (!ChooseGun()) return;
  _weaponUnlocked = false;
  // Stops a load still running for the previous gun, which would otherwise place its outline after
  // the new choice. The cases are not laid out again, so their prices stay for the whole visit.
  StopAllRoutines();
  if (_gun != Gun::Type::None) {
    StartRoutine(LoadOutline());
  } else {
    ClearSpot(weapon.Get());
  }
  UpdateProgress(0);
  // Leftover parts may pay for the next gun as well. With 160 parts and requirements of 50 and
  // 100, the first unlock leaves 110 and the second, after this popup closes, leaves 10.
  TryToUnlock();
}

void UIGemChestRoom::OnAdWatch() {
  // One reward per visit: SetUp clears the flag. A reward reported after the room has closed is
  // ignored.
  if (_adWatched || !_visiting) return;
  _adWatched = true;
  const int count = std::max(0, ::Config().epic_chest_room_parts_ad_rewards);
  Log::Info("Gem chest room: an advertisement gave {} parts", count);
  // Booked before the flight, so an unlock is already decided here while its popup waits for the
  // last part.
  AddParts(count);
  Sounds::Play(&Sounds::rewardBase);
  WatchAdButton* button = watchAd.Get();
  Vector3 from;
  if (button != nullptr) {
    from = button->GetTransform()->Position();
    // The button belongs to the UI camera's space and the parts to the reward camera's, so the
    // start point is converted.
    if (const Camera* ui = The::UICamera.Get(); ui != nullptr && RewardCamera() != nullptr)
      from = Utilities::WorldToWorld(*ui, *RewardCamera(), from);
    button->GetGameObject()->SetActive(false);
  }
  Tweens::DelayedCall(
      kAdFlightDelay,
      [self = Ref<UIGemChestRoom>(this), count, from] {
        if (self) self->SpawnParts(self->epicReward.Get(), count, from);
      },
      true)
      .SetTarget(this);
}

void UIGemChestRoom::SpawnParts(const Template* prefab, int count, const Vector3& from) {
  if (prefab == nullptr || count <= 0) {
    // Nothing to fly: what the flight would end with happens now.
    UpdateProgress(0);
    if (_weaponUnlocked && _gun != Gun::Type::None) {
      _weaponUnlocked = false;
      ShowNewGun();
    }
    return;
  }
  const Camera* camera = RewardCamera();
  // The camera's own axes keep the scatter in its view plane, however the camera is turned.
  const Vector3 up = camera != nullptr ? camera->GetTransform()->Up() : Vector3::up();
  const Vector3 right = camera != nullptr ? camera->GetTransform()->Right() : Vector3::right();
  for (int i = 0; i < count; ++i) {
    const Vector3 at = from + up * Random::Range(kOffsetUpMin, kOffsetUpMax) +
                       right * Random::Range(-kOffsetSide, kOffsetSide);
    FlyReward(Utilities::CreateObject(prefab, at, Quaternion::identity(), "TopUI"), i, count);
  }
}

void UIGemChestRoom::FlyReward(GameObject* part, int index, int max) {
  if (part == nullptr) return;
  const float at = Random::Range(kArriveMin, kArriveMax);
  const float duration = at + Random::Range(0.0f, kLateMax);
  // Each part leaves 0.05 s after the one before it, so the part with index 9 starts at 0.45 s.
  const float start = kStagger * static_cast<float>(index);
  Transform& root = *part->GetTransform();
  PopIn(root, start);
  // Without a weapon spot the part stays near its own position.
  Vector3 target = root.Position();
  if (const Transform* spot = weapon.Get()) {
    target = spot->Position();
    if (const Camera* ui = The::UICamera.Get(); ui != nullptr && RewardCamera() != nullptr)
      target = Utilities::WorldToWorld(*ui, *RewardCamera(), target);
  }
  if (root.ChildCount() > 0) {
    Transform& flyer = *root.GetChild(0);
    TransformTweens::MoveZ(flyer, target.z, duration).SetEase(Ease::InOutSine).SetDelay(start);
    // The sideways drift differs for each part, so they do not all end on one point.
    TransformTweens::MoveX(flyer, target.x + Random::Range(-kDrift, kDrift), duration)
        .SetEase(Ease::InOutSine)
        .SetDelay(start);
    TransformTweens::MoveY(flyer, target.y, duration)
        .SetEase(Ease::InBack, kOvershoot)
        .SetDelay(start);
    // Growth to 1.6 takes half of the nominal time and the shrink to 0.8 three quarters of it, so
    // the scaling ends at 1.25 times that time. With 0.8 s these are 0.4 s, 0.6 s and 1 s.
    TransformTweens::Scale(flyer, kPartFlightScale, at * 0.5f).SetDelay(start);
    TransformTweens::Scale(flyer, kPartLandScale, at * 0.75f)
        .SetEase(Ease::InOutSine)
        .SetDelay(start + at * 0.5f);
    if (SpriteRenderer* sprite = flyer.GetGameObject()->GetComponent<SpriteRenderer>())
      FadeTo(*sprite, 0, kFade, start + duration - kFadeBefore);
  }
  // Only the first part starts the bar, so it fills once for the whole group. With a duration of 1
  // s and 10 parts it runs for 1 + 0.05 * 10 = 1.5 s.
  if (index == 0) {
    Tweens::DelayedCall(start + at, [self = Ref<UIGemChestRoom>(this), duration, max] {
      if (self) self->UpdateProgress(duration + kStagger * static_cast<float>(max));
    }).SetTarget(this);
  }
  Tweens::DelayedCall(start + duration, [self = Ref<UIGemChestRoom>(this),
                                         part = Ref<GameObject>(part), index, max] {
    // Done before the check on the room, so the part is removed even if the room no longer exists.
    if (GameObject* p = part.Get()) Destroy(p);
    if (!self) return;
    if (self->_gun != Gun::Type::None) {
      if (const UIWeaponToUnlock* outline = self->_weaponUI.Get()) {
        Blink(MaterialOf(outline->image.Get()), kBlink, self.Get());
        Blink(MaterialOf(outline->GetComponent<Image>()), kBlink, self.Get());
      }
    }
    Sounds::Play(&Sounds::gemRoomCount);
    // The part with the highest index brings up the popup, not the latest arrival, as durations
    // are random. The flag is tested and cleared so that the popup is shown once.
    if (index + 1 == max && self->_weaponUnlocked && self->_gun != Gun::Type::None) {
      self->_weaponUnlocked = false;
      self->ShowNewGun();
    }
  }).SetTarget(this);
}

void UIGemChestRoom::UpdateProgress(float time) {
  const int parts = Var::save->arsenal.epic_parts;
  float p = _required > 0
                ? std::clamp(static_cast<float>(parts) / static_cast<float>(_required), 0.0f, 1.0f)
                : 0.0f;
  // Read before the branch below overwrites _collected, so the count starts from the number shown
  // last.
  const int from = _collected;
  int to = parts;
  // The requirement has already been deducted, so the saved parts no longer show what was reached.
  // With 90 of 100 and 15 more, the save holds 5, yet the display must run to 100/100 and a full
  // bar.
  if (_weaponUnlocked) {
    to = _required;
    _collected = _required;
    p = 1;
  }
  const std::string required = std::to_string(_required);
  Text* text = partsCollected.Get();
  UISlicedProgress* bar = slicedProgress.Get();
  if (bar != nullptr) bar->DOKill();
  if (MiscExtensions::Approx(time, 0)) {
    if (bar != nullptr) bar->SetFill(p);
    if (text != nullptr) text->SetText("PARTS COLLECTED: " + std::to_string(to) + "/" + required);
  } else {
    if (bar != nullptr) bar->DOFill(p, time);
    if (text != nullptr)
      text->SetText("PARTS COLLECTED: " + std::to_string(_collected) + "/" + required);
    // An earlier count still running would write to the same label.
    _textTween.Kill();
    // Both lambdas outlive this call and need the same running value, so it is shared between
    // them.
    auto count = std::make_shared<float>(static_cast<float>(from));
    _textTween =
        Tweens::To([count] { return *count; },
                   [count, label = Ref<Text>(text), required](float v) {
                     *count = v;
                     if (Text* t = label.Get())
                       t->SetText("PARTS COLLECTED: " +
                                  std::to_string(static_cast<int>(std::floor(v))) + "/" + required);
                   },
                   static_cast<float>(to), time)
            .SetTarget(this);
  }
  if (UIWeaponToUnlock* outline = _weaponUI.Get()) outline->Progress(p, time);
  // The next count starts from the saved parts; after an unlock that is the leftover.
  _collected = parts;
}

void UIGemChestRoom::GunsToString() {
  // Writes a fixed sample table as JSON to the log and the clipboard. These numbers do not reach
  // the room, which reads its table from the configuration in ChooseGun.
  GunTable table;
  table.data = {{Gun::Type::Railgun, 50},        {Gun::Type::SciFiRoundRifle, 100},
                {Gun::Type::SciFiLauncher, 200}, {Gun::Type::Sport, 300},
                {Gun::Type::SciFiAssault, 400},  {Gun::Type::TriangleLauncher, 500}};
  const std::string text = ToJsonText(table);
  Log::Info("{}", text);
  Device::SetClipboardText(text);
}
