#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "meta/UISkinUnlocked.h"
#include "ui/Text.h"

// The epic skin popup (UI::EpicSkinUnlocked): the gun's next missing skin of the configuration's
// epic list, sold for the remote "epic_skins_price" in gems; there is no advertisement. With too
// few gems the gem shop opens on the gem packs with the missing amount.
class UIEpicSkinUnlocked : public UISkinUnlocked {
  ENG_OBJECT(UIEpicSkinUnlocked, UISkinUnlocked)

 public:
  eng::Ref<eng::GameObject> buyBtn;
  eng::Ref<eng::Text> price;

  int Price() const { return _price; }

  // The buy button.
  void OnBuySkin();

  static void Reflect(eng::TypeBuilder<UIEpicSkinUnlocked>& t) {
    t.Field("buyBtn", &UIEpicSkinUnlocked::buyBtn)
        .Field("price", &UIEpicSkinUnlocked::price)
        .Method("OnBuySkin", &UIEpicSkinUnlocked::OnBuySkin);
  }

 protected:
  void Init() override;
  void OnSkinUnlocked() override;
  bool IsEpic() const override { return true; }

 private:
  int _price = 0;
};
