#pragma once

#include <optional>

#include "core/ui/UIPanel.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "monetization/WatchAdButton.h"
#include "player/Gun.h"
#include "tween/Tween.h"

// The skin popup (UI::SkinUnlocked): offers a gun's next missing skin of the skins configuration's
// normal list for a rewarded advertisement, the gun turning on its stand in that skin. The opener
// sets the gun (SetGunType) before showing it. Each opening moves the gun's saved place in its list
// on by one, and by one more for each owned skin it passes, so a declined skin comes round again
// only when the turn through the list reaches it.
//
// A gun the configuration does not list, or one that owns every skin of its list, has nothing to
// offer: the popup hides itself at once (running the opener's close step) and sells nothing.
class UISkinUnlocked : public UIPanel {
  ENG_OBJECT(UISkinUnlocked, UIPanel)

 public:
  static constexpr const char* kPlacement = "ad_rewarded_skin_unlock";

  eng::Ref<WatchAdButton> watchad;
  // The decline button, shown 2 s after the opening.
  eng::Ref<eng::GameObject> loseIt;
  // The stand: turns once every 4 s.
  eng::Ref<eng::Transform> rotator;
  // The check mark, shown once the skin is gained.
  eng::Ref<eng::GameObject> mark;
  eng::Ref<eng::Transform> weaponSpot;

  Gun::Type GunType() const { return _type; }
  void SetGunType(Gun::Type type) { _type = type; }
  int SkinToUnlock() const { return _skinToUnlock; }
  // The skin of this opening has been gained; a second tap or reward changes nothing.
  bool Gained() const { return _gained; }

  void Show() override;
  // The gun's next missing skin of this popup's list, moving the saved place past the owned
  // ones; none when the list is empty, every skin of it is owned or the gun has no record.
  std::optional<int> GetSkinToUnlock();
  // Records the skin as owned and worn, saves, shows the check mark and hides 1 s later.
  void UnlockAndHide();
  // The decline button.
  void OnNoThanks();
  // Editor command: the built-in skins configuration as JSON on the clipboard.
  static void PrintConfig();

  static void Reflect(eng::TypeBuilder<UISkinUnlocked>& t) {
    t.Field("watchad", &UISkinUnlocked::watchad)
        .Field("loseIt", &UISkinUnlocked::loseIt)
        .Field("rotator", &UISkinUnlocked::rotator)
        .Field("mark", &UISkinUnlocked::mark)
        .Field("weaponSpot", &UISkinUnlocked::weaponSpot)
        .Field("_type", &UISkinUnlocked::_type)
        .Method("OnNoThanks", &UISkinUnlocked::OnNoThanks);
  }

 protected:
  // The variant's own set-up once the candidate is known.
  virtual void Init();
  // The gain: here the advertisement's reward.
  virtual void OnSkinUnlocked();
  // Which list of the configuration and which saved places this popup uses.
  virtual bool IsEpic() const { return false; }
  // The stand with the gun in the candidate skin, the delayed decline button, the turning.
  void InitDefault();
  // The gun's place in this popup's list (added as 0 when missing).
  int& SavedIndex();

 private:
  Gun::Type _type = Gun::Type::AWP;
  int _skinToUnlock = 0;
  bool _gained = false;
  eng::Tween _delay;
  eng::Ref<eng::GameObject> _gun;
};
