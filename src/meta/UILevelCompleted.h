#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "core/ui/UI.h"
#include "core/ui/UIPanel.h"
#include "engine/AssetRef.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "meta/SkinConfig.h"
#include "meta/UIWorldProgress.h"
#include "monetization/WatchAdButton.h"
#include "player/Gun.h"
#include "ui/Image.h"
#include "ui/Text.h"
#include "world/World.h"

// The level-completed screen (UI::LevelCompleted), shown after a won level once the save has moved
// on to the next one. It pays cash for the level's kills and headshots, shows the world's strip,
// moves the normal and the epic skin bars (a full bar opens the skin popups for the bar's gun),
// then offers the boss reward behind an advertisement on boss levels, or the next button. Leaving
// opens the upgrades screen when it is due, otherwise asks for an interstitial and reloads.
//
// Leaving happens once: after the first next, no-thanks or boss reward every button is gone.
class UILevelCompleted : public UIPanel {
  ENG_OBJECT(UILevelCompleted, UIPanel)

 public:
  static constexpr const char* kBossPlacement = "ad_rewarded_boss_reward";
  static constexpr const char* kInterstitial = "ad_interstitial_next_level";

  // The cash of a level, paid for its kills and, on top, for its headshot kills.
  struct Pay {
    int killCash = 0;
    int headshotCash = 0;

    int Total() const;
  };

  eng::Ref<eng::Text> levelText;
  eng::Ref<eng::Text> level;
  eng::Ref<eng::Text> headshot;
  eng::Ref<UIWorldProgress> worldProgress;
  eng::Ref<eng::GameObject> skins;
  eng::Ref<eng::Image> skinFill;
  eng::Ref<eng::Text> skinPercentage;
  eng::Ref<eng::Image> skinIcon;
  eng::Ref<eng::GameObject> newSkinsText;
  eng::Ref<eng::GameObject> epicSkins;
  eng::Ref<eng::Image> epicSmallFill;
  eng::Ref<eng::Image> epicIcon;
  eng::AssetRef<eng::Sprite> assaultSkin;
  eng::AssetRef<eng::Sprite> explodeSkin;
  eng::AssetRef<eng::Sprite> epicLargeSprite;
  eng::Ref<WatchAdButton> bossBtn;
  eng::Ref<eng::Text> bossReward;
  eng::Ref<eng::GameObject> noThanks;
  eng::Ref<eng::GameObject> nextBtn;

  // The remote rewards applied to `kills` kills of which `headshots` were headshots.
  static Pay PayFor(int kills, int headshots);

  Gun::Type SkinGun() const { return _skinGun; }
  Gun::Type EpicSkinGun() const { return _epicSkinGun; }
  bool SkinWillUnlock() const { return _skinWillUnlock; }
  bool EpicSkinWillUnlock() const { return _epicSkinWillUnlock; }
  bool Leaving() const { return _leaving; }

  void Show() override;
  // After Show, with the level just won: the skin popups when a bar completed, then the buttons.
  void SetButton(const World::LevelInfo& info);
  // The boss advertisement's reward.
  void OnBossReward();
  void OnNoThanks();
  void OnNext();

  static void Reflect(eng::TypeBuilder<UILevelCompleted>& t) {
    t.Field("levelText", &UILevelCompleted::levelText)
        .Field("level", &UILevelCompleted::level)
        .Field("headshot", &UILevelCompleted::headshot)
        .Field("worldProgress", &UILevelCompleted::worldProgress)
        .Field("skins", &UILevelCompleted::skins)
        .Field("skinFill", &UILevelCompleted::skinFill)
        .Field("skinPercentage", &UILevelCompleted::skinPercentage)
        .Field("skinIcon", &UILevelCompleted::skinIcon)
        .Field("newSkinsText", &UILevelCompleted::newSkinsText)
        .Field("epicSkins", &UILevelCompleted::epicSkins)
        .Field("epicSmallFill", &UILevelCompleted::epicSmallFill)
        .Field("epicIcon", &UILevelCompleted::epicIcon)
        .Field("assaultSkin", &UILevelCompleted::assaultSkin)
        .Field("explodeSkin", &UILevelCompleted::explodeSkin)
        .Field("epicLargeSprite", &UILevelCompleted::epicLargeSprite)
        .Field("bossBtn", &UILevelCompleted::bossBtn)
        .Field("bossReward", &UILevelCompleted::bossReward)
        .Field("noThanks", &UILevelCompleted::noThanks)
        .Field("nextBtn", &UILevelCompleted::nextBtn)
        .Method("OnNoThanks", &UILevelCompleted::OnNoThanks)
        .Method("OnNext", &UILevelCompleted::OnNext);
  }

 private:
  void UpdateTexts();
  void UpdateProgress();
  void UpdateEpicProgress();
  // The first gun of the variant's list, from its saved place on, that the arsenal holds unlocked
  // and that lacks one of the entry's skins; the saved place moves past every entry skipped.
  std::optional<Gun::Type> ChooseGun(bool epic);
  static bool CheckSkinAvailability(Gun::Type gun, const std::vector<int32_t>& skinList);
  // Moves the variant's saved progress on by one win and animates its bar; `changeText` marks the
  // epic progress on the large bar.
  void SetupFill(eng::Image* icon, eng::Image* fill, bool epic, bool isFirst, bool changeText);
  static int& GetProgress(bool epic);
  static void SetProgress(bool epic, int value);
  static int& UnlockIndex(bool epic);
  // Shows the popup for the gun, `next` as its close step.
  void ShowPopup(UI id, Gun::Type gun, std::function<void()> next);
  void ShowEpicPopup();
  void ComeBack();
  void ButtonSetup();
  void SetInteractable(bool on);

  Gun::Type _skinGun = Gun::Type::AWP;
  Gun::Type _epicSkinGun = Gun::Type::AWP;
  bool _skinWillUnlock = false;
  bool _epicSkinWillUnlock = false;
  bool _bossPaid = false;
  bool _leaving = false;
  World::LevelInfo _info;
};
