/*
 * Pays the player for a finished level, advances the skin bars and leads on to the next level.
 * Show resets the flags of an earlier showing, pays and saves. SetButton has to follow it, because
 * it reads the will-unlock flags that SetupFill sets: it shows the buttons at once or first queues
 * the skin popups, which return through ComeBack. ButtonSetup offers the next button or, after a
 * boss, the advertisement reward and a late decline button. These exits meet in OnNext, where
 * `_leaving` lets only one through.
 */
#include "meta/UILevelCompleted.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "core/GameResources.h"
#include "core/Gameplay.h"
#include "core/The.h"
#include "core/Var.h"
#include "core/audio/Sounds.h"
#include "core/save/SaveCounter.h"
#include "core/save/SaveData.h"
#include "core/ui/FlyingCurrency.h"
#include "core/ui/UIController.h"
#include "core/ui/UICurrencies.h"
#include "core/ui/UICurrency.h"
#include "core/ui/UIElement.h"
#include "core/util/ArrayExtensions.h"
#include "core/util/Utilities.h"
#include "meta/UISkinUnlocked.h"
#include "monetization/TelvKit.h"
#include "monetization/TelvKitGameConfig.h"
#include "player/GunData.h"
#include "tween/Tweens.h"
#include "tween/UITweens.h"
#include "ui/CanvasGroup.h"
#include "ui/RectTransform.h"
#include "world/Actor.h"
#include "world/ObjectivesTracker.h"

ENG_REGISTER(UILevelCompleted)

using namespace eng;

namespace {

using Types = UICurrencies::Types;

constexpr float kCountSeconds = 0.6f;
constexpr float kCountDelay = 0.4f;
constexpr float kCashBarSeconds = 1;
// The counters end at 0.4 + 0.6 = 1 second, before the cash bar starts at 1.5.
constexpr float kCashBarDelay = 1.5f;
constexpr float kFillSeconds = 1;
constexpr float kFillDelay = 0.75f;
// The fills end 0.75 + 1 = 1.75 seconds after Show, so a popup 2 seconds after SetButton finds
// them finished.
constexpr float kPopupDelay = 2;
constexpr float kNextAnimDelay = 0.2f;
constexpr float kFadeBackSeconds = 0.1f;
constexpr float kNoThanksDelay = 3;
constexpr float kAfterBossReward = 3;

// The remote keys of one skin bar.
struct BarKeys {
  int enabled;
  int initial;
  int increase;
  int limit;
};

BarKeys Keys(bool epic) {
  const TelvKitGameConfig& c = Config();
  if (epic) {
    return {c.ui_level_completed_epic_skins_enabled, c.ui_level_completed_epic_skins_initial,
            c.ui_level_completed_epic_skins_increase, c.ui_level_completed_epic_skins_limit};
  }
  return {c.ui_level_completed_skins_enabled, c.ui_level_completed_skins_initial,
          c.ui_level_completed_skins_increase, c.ui_level_completed_skins_limit};
}

// Counts `text` from `from` to `to` over `seconds` after `delay`, each step written by `format`
// and announced by `sound`.
void CountText(const Object* owner, Text& text, float from, float to, float seconds, float delay,
               std::string (*format)(float), AssetRef<SoundEffect> Sounds::*sound) {
  // The getter and the setter share this value, which lives as long as they do. The tween's target
  // is `owner`, which lets Show stop an unfinished count.
  auto value = std::make_shared<float>(from);
  Tweens::To([value] { return *value; },
             [value, label = Ref<Text>(&text), format, sound](float v) {
               *value = v;
               if (Text* t = label.Get()) t->SetText(format(v));
               Sounds::Play(sound);
             },
             to, seconds)
      .SetDelay(delay)
      .SetTarget(owner);
}

std::string Plus(float v) {
  // Rounding down keeps the text from running ahead of the count: 12.9 reads "+12".
  return "+" + std::to_string(static_cast<int64_t>(std::floor(v)));
}

std::string Percent(float v) {
  return std::to_string(static_cast<int64_t>(std::floor(v))) + "%";
}

// A counter shows "+0", then counts up to a positive amount.
void FillAmount(const Object* owner, Text* text, int amount, float delay) {
  if (text == nullptr) return;
  text->SetText("+0");
  if (amount > 0)
    CountText(owner, *text, 0, static_cast<float>(amount), kCountSeconds, delay, &Plus,
              &Sounds::countMoneys);
}

}  // namespace

int UILevelCompleted::Pay::Total() const {
  return SaveCounter::Sum(killCash, headshotCash);
}

UILevelCompleted::Pay UILevelCompleted::PayFor(int kills, int headshots) {
  // Widening to 64 bits before the multiplication keeps a large product from overflowing int. At a
  // rate of 5, 12 kills give 60.
  return {SaveCounter::Sum(0, int64_t{kills} * Config().level_completed_rewards_for_kill),
          SaveCounter::Sum(0, int64_t{headshots} * Config().level_completed_rewards_for_headshot)};
}

void UILevelCompleted::Show() {
  UIPanel::Show();
  // A showing starts afresh: what an earlier one left pending or decided belongs to it.
  Tweens::KillTarget(this);
  _skinWillUnlock = false;
  _epicSkinWillUnlock = false;
  _bossPaid = false;
  _leaving = false;
  // An earlier showing may have ended in OnNext, which turns input off.
  SetInteractable(true);
  Utilities::SetActive(nextBtn, false);
  Utilities::SetActive(noThanks, false);
  if (WatchAdButton* boss = bossBtn.Get()) boss->GetGameObject()->SetActive(false);
  // The saved level is the one to play next, so a save at 8 reads "MISSION 7".
  if (Text* title = levelText.Get())
    title->SetText("MISSION " + std::to_string(SaveCounter::Sum(Var::save->level, -1)));
  Sounds::Play(&Sounds::complete);
  UpdateTexts();
  if (UIWorldProgress* strip = worldProgress.Get()) strip->SetData();
  // The normal bar goes first: the epic one picks its place by whether this step left `skins`
  // active.
  UpdateProgress();
  UpdateEpicProgress();
  // Saving after the cash and both bars have changed puts them in one write, while the animations
  // are still to play.
  Var::SaveGame();
}

void UILevelCompleted::UpdateTexts() {
  const ObjectivesTracker* tracker = The::Tracker.Get();
  const Pay pay = tracker != nullptr ? PayFor(tracker->GetTotalKills(),
                                              tracker->GetKillsByCause(Actor::DeathCause::Headshot))
                                     : Pay{};
  FillAmount(this, level.Get(), pay.killCash, kCountDelay);
  FillAmount(this, headshot.Get(), pay.headshotCash, kCountDelay);
  if (UIController* ui = The::UI.Get())
    ui->BringHeaderInFrontOf(Headers::Currency, *GetTransform());
  UICurrencies* currencies = The::Currency.Get();
  if (currencies != nullptr) currencies->ActivateCurrencies({Types::Cash, Types::Keys});
  // The balance changes at once; only its display waits for the counters.
  Var::save->AddCash(pay.Total());
  if (UICurrency* cash = currencies != nullptr ? currencies->GetCurrency(Types::Cash) : nullptr)
    cash->UpdateCurrency(kCashBarSeconds, kCashBarDelay);
}

// Returns a reference into the save, as UnlockIndex does, so what SetProgress and ChooseGun write
// needs no copying back.
int& UILevelCompleted::GetProgress(bool epic) {
  PlayerSave& player = Var::save->player;
  return epic ? player.skin_epic_unlock_progress : player.skin_unlock_progress;
}

void UILevelCompleted::SetProgress(bool epic, int value) {
  GetProgress(epic) = value;
}

int& UILevelCompleted::UnlockIndex(bool epic) {
  Cooldowns& cooldowns = Var::save->cooldowns;
  return epic ? cooldowns.skin_epic_unlock_index : cooldowns.skin_unlock_index;
}

// True when the gun is unlocked and lacks at least one listed skin; an empty list gives false.
bool UILevelCompleted::CheckSkinAvailability(Gun::Type gun, const std::vector<int32_t>& skinList) {
  const GunSave* record = Var::save->arsenal.GetGunData(gun);
  if (record == nullptr || !record->unlocked) return false;
  return std::any_of(skinList.begin(), skinList.end(), [record](int32_t skin) {
    return std::find(record->skins.begin(), record->skins.end(), skin) == record->skins.end();
  });
}

// Walks the list once from the saved index, wrapping at the end, and moves the index past each
// entry with nothing left to give, so it rests on the returned gun. With 3 entries and index 4 the
// order is 1, 2, 0. If none qualifies, the index has grown by 3 and wraps to the same entry again.
std::optional<Gun::Type> UILevelCompleted::ChooseGun(bool epic) {
  const SkinConfig config = Var::GetSkinConfig();
  const std::vector<SkinConfig::Data>& list = epic ? config.epic : config.normal;
  int& index = UnlockIndex(epic);
  // A copy, because the loop moves `index` itself; adding `i` to the moving value would skip
  // entries.
  const int start = index;
  for (size_t i = 0; i < list.size(); ++i) {
    const SkinConfig::Data& entry =
        ArrayExtensions::Wrapped(list, int64_t{start} + static_cast<int64_t>(i));
    if (CheckSkinAvailability(entry.gun, entry.skins)) return entry.gun;
    SaveCounter::Add(index, 1);
  }
  return std::nullopt;
}

void UILevelCompleted::UpdateProgress() {
  if (Keys(false).enabled == 0) {
    Utilities::SetActive(skins, false);
    return;
  }
  // Read before ChooseGun, which may raise the index above 0 and so cost the bar its initial
  // progress.
  const bool first = UnlockIndex(false) == 0;
  const std::optional<Gun::Type> gun = ChooseGun(false);
  Utilities::SetActive(skins, gun.has_value());
  if (!gun) return;
  _skinGun = *gun;
  SetupFill(skinIcon.Get(), skinFill.Get(), false, first, false);
}

// The epic bar uses its own small fill while the normal bar is active; otherwise it takes over the
// large one with its own sprite and text.
void UILevelCompleted::UpdateEpicProgress() {
  Utilities::SetActive(epicSkins, false);
  if (Keys(true).enabled == 0) return;
  const bool first = UnlockIndex(true) == 0;
  const std::optional<Gun::Type> gun = ChooseGun(true);
  if (!gun) return;
  _epicSkinGun = *gun;
  const GameObject* normal = skins.Get();
  if (normal != nullptr && normal->ActiveSelf()) {
    Utilities::SetActive(epicSkins, true);
    SetupFill(epicIcon.Get(), epicSmallFill.Get(), true, first, false);
    return;
  }
  Utilities::SetActive(skins, true);
  Utilities::SetActive(newSkinsText, false);
  if (Image* fill = skinFill.Get()) fill->SetSprite(epicLargeSprite.Get());
  SetupFill(skinIcon.Get(), skinFill.Get(), true, first, true);
}

// Moves the saved progress one step and animates the bar from the old share to the new. With
// progress 30, increase 25 and limit 90 the save gets 55 and the bar runs from 0.3 to 0.55. From
// 80 the sum 105 clamps to 100, which marks the skin for unlocking and puts the saved progress
// back to 0.
void UILevelCompleted::SetupFill(Image* icon, Image* fill, bool epic, bool isFirst,
                                 bool changeText) {
  const GunData* data =
      The::Resources ? The::Resources->GetGunData(epic ? _epicSkinGun : _skinGun) : nullptr;
  if (icon != nullptr && data != nullptr) {
    // Guns of other categories leave the icon's sprite as it is.
    if (data->category == Gun::Category::Assault) icon->SetSprite(assaultSkin.Get());
    if (data->category == Gun::Category::Explosive) icon->SetSprite(explodeSkin.Get());
  }
  const BarKeys keys = Keys(epic);
  // The initial amount is where the bar starts, and the increase still comes on top: 20 and 25 run
  // from 20 to 45.
  if (GetProgress(epic) == 0 && isFirst) SetProgress(epic, keys.initial);
  // Copied before the save changes, since the animation starts from the old value.
  const int current = GetProgress(epic);
  int target = 100;
  bool& willUnlock = epic ? _epicSkinWillUnlock : _skinWillUnlock;
  if (current < keys.limit) {
    SetProgress(epic, SaveCounter::Sum(current, keys.increase));
    target = std::clamp(GetProgress(epic), 0, 100);
    if (target == 100) {
      willUnlock = true;
      SetProgress(epic, 0);
    }
  } else {
    // At or above the limit the bar completes whatever the increase is: with limit 70, a progress
    // of 70 runs straight to 100.
    willUnlock = true;
    SetProgress(epic, 0);
    SaveCounter::Add(UnlockIndex(epic), 1);
  }
  const float from = static_cast<float>(current);
  const float to = static_cast<float>(target);
  if (fill != nullptr) {
    fill->SetFillAmount(from / 100);
    UITweens::Fill(*fill, to / 100, kFillSeconds).SetDelay(kFillDelay).SetTarget(this);
  }
  Text* text = skinPercentage.Get();
  if (text == nullptr) return;
  // The percentage belongs to the normal bar. An epic bar shown along with it leaves the text
  // alone.
  if (!epic) {
    text->SetText(Percent(from));
    CountText(this, *text, from, to, kFillSeconds, kFillDelay, &Percent,
              &Sounds::countSkinProgress);
  } else if (changeText) {
    text->SetText("EPIC SKIN");
  }
}

void UILevelCompleted::SetButton(const World::LevelInfo& info) {
  // Kept because ButtonSetup may run only after the popups have closed.
  _info = info;
  if (!_skinWillUnlock && !_epicSkinWillUnlock) {
    ButtonSetup();
    return;
  }
  // Each popup gets the next step as its close callback: with both skins due, the normal popup
  // leads to the epic one and that to ComeBack. The call is targeted at this screen, so a new Show
  // cancels it.
  Tweens::DelayedCall(
      kPopupDelay,
      [self = Ref<UILevelCompleted>(this)] {
        if (!self) return;
        if (self->_skinWillUnlock) {
          const bool epicNext = self->_epicSkinWillUnlock;
          self->ShowPopup(UI::SkinUnlocked, self->_skinGun, [self, epicNext] {
            if (!self) return;
            if (epicNext) {
              self->ShowEpicPopup();
            } else {
              self->ComeBack();
            }
          });
        } else {
          self->ShowEpicPopup();
        }
      },
      true)
      .SetTarget(this);
}

void UILevelCompleted::ShowEpicPopup() {
  ShowPopup(UI::EpicSkinUnlocked, _epicSkinGun, [self = Ref<UILevelCompleted>(this)] {
    if (self) self->ComeBack();
  });
}

// Hides this screen, opens the popup and hands it `next` for its closing. Without a UI or the
// panel `next` runs at once, so the player still reaches the buttons.
void UILevelCompleted::ShowPopup(UI id, Gun::Type gun, std::function<void()> next) {
  UIController* ui = The::UI.Get();
  UISkinUnlocked* popup = ui != nullptr ? ui->GetPanel<UISkinUnlocked>(id) : nullptr;
  if (popup == nullptr) {
    next();
    return;
  }
  if (CanvasGroup* group = GetComponent<CanvasGroup>()) {
    group->SetAlpha(0);
    group->SetInteractable(false);
  }
  // Set ahead of ShowAndReturn, so the popup has its gun when it opens.
  popup->SetGunType(gun);
  // If the popup is inactive right after this, its onClose is taken out before it is run, so the
  // same step cannot run from there again.
  ui->ShowAndReturn(id, std::move(next));
  // A popup that closed without running its close step would leave this screen hidden for good.
  if (!popup->GetGameObject()->ActiveSelf() && popup->onClose) std::exchange(popup->onClose, {})();
}

void UILevelCompleted::ComeBack() {
  if (GameObject* next = nextBtn.Get()) {
    if (UIElement* anim = next->GetComponent<UIElement>()) anim->delay = kNextAnimDelay;
  }
  ButtonSetup();
  SetInteractable(true);
  if (CanvasGroup* group = GetComponent<CanvasGroup>())
    UITweens::Fade(*group, 1, kFadeBackSeconds).SetTarget(this);
}

void UILevelCompleted::ButtonSetup() {
  // OnNext has already hidden the buttons; showing them again would offer an exit that no longer
  // works.
  if (_leaving) return;
  WatchAdButton* boss = bossBtn.Get();
  if (_info.type != Level::Type::Boss) {
    Utilities::SetActive(noThanks, false);
    if (boss != nullptr) boss->GetGameObject()->SetActive(false);
    Utilities::SetActive(nextBtn, true);
    return;
  }
  if (Text* amount = bossReward.Get())
    amount->SetText("+" + std::to_string(Config().level_completed_rewards_for_boss));
  Utilities::SetActive(nextBtn, false);
  if (boss != nullptr) {
    boss->GetGameObject()->SetActive(true);
    if (!boss->Setup(
            kBossPlacement,
            [self = Ref<UILevelCompleted>(this)] {
              if (self) self->OnBossReward();
            },
            nullptr, WatchAdButton::kRecheckSeconds))
      boss->Recheck(WatchAdButton::kRecheckSeconds);
  }
  if (GameObject* decline = noThanks.Get()) {
    // The target is the decline button and not this screen, so OnBossReward and OnNext can cancel
    // its appearance without touching other tweens.
    Tweens::DelayedCall(
        kNoThanksDelay,
        [decline = Ref<GameObject>(decline)] {
          if (GameObject* d = decline.Get()) d->SetActive(true);
        },
        true)
        .SetTarget(decline);
  }
}

void UILevelCompleted::OnBossReward() {
  // One advertisement pays once, even when the screen is already on its way out.
  if (_bossPaid) return;
  _bossPaid = true;
  const int reward = Config().level_completed_rewards_for_boss;
  WatchAdButton* boss = bossBtn.Get();
  if (const RectTransform* rect = boss != nullptr ? boss->GetComponent<RectTransform>() : nullptr)
    FlyingCurrency::Spawn(Types::Cash, reward, *rect, 100, 10, 1, false, 1, "UI", nullptr, nullptr);
  // The reward counts even if the player is already leaving; only the wait and the exit below are
  // skipped then.
  Var::save->AddCash(reward);
  if (_leaving) return;
  SetInteractable(false);
  if (boss != nullptr) boss->GetGameObject()->SetActive(false);
  // Hiding alone would not do: a pending call could still bring the button up during the wait.
  Tweens::KillTarget(noThanks.Get());
  Utilities::SetActive(noThanks, false);
  Tweens::DelayedCall(
      kAfterBossReward,
      [self = Ref<UILevelCompleted>(this)] {
        if (self) self->OnNext();
      },
      true)
      .SetTarget(this);
}

void UILevelCompleted::OnNoThanks() {
  OnNext();
}

void UILevelCompleted::OnNext() {
  // A double tap, or no-thanks and then the boss reward, would leave twice.
  if (_leaving) return;
  _leaving = true;
  SetInteractable(false);
  Utilities::SetActive(nextBtn, false);
  Tweens::KillTarget(noThanks.Get());
  Utilities::SetActive(noThanks, false);
  if (WatchAdButton* boss = bossBtn.Get()) boss->GetGameObject()->SetActive(false);
  const int next = Var::save->level;
  Cooldowns& cooldowns = Var::save->cooldowns;
  // The comparison is strict: with a minimum of 5, a next level of 5 skips this block and leaves
  // the cooldown alone. At level 6 a cooldown of 2 drops to 1 and the reload follows, while at 0
  // the upgrades screen opens and the method ends there.
  if (Config().upgrades_popup_min_level < next) {
    if (cooldowns.upgrades_cooldown <= 0) {
      // A scene without the upgrades screen goes on to the reload.
      UIController* ui = The::UI.Get();
      if (ui != nullptr && ui->ShowAndReturn(UI::Upgrades) != nullptr) return;
    } else {
      SaveCounter::Add(cooldowns.upgrades_cooldown, -1);
    }
  }
  // Passes the level just finished, one below the saved one.
  Gameplay::ShowInterstitial(kInterstitial, SaveCounter::Sum(next, -1));
  Gameplay::RestartWithFade();
}

// Without a CanvasGroup this does nothing, and `_leaving` and `_bossPaid` alone keep repeated taps
// from acting twice.
void UILevelCompleted::SetInteractable(bool on) {
  if (CanvasGroup* group = GetComponent<CanvasGroup>()) group->SetInteractable(on);
}
