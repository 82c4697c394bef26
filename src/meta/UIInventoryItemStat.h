#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "meta/AttachmentsData.h"
#include "ui/Image.h"
#include "ui/Text.h"

class GunData;

// One stat row of the inventory: the stat's icon, name and value, with a bar to the value the
// attachment reaches at its last level and one to the value now. Its bars start empty; the
// increase bar stays empty on the inventory.
class UIInventoryItemStat : public eng::Behaviour {
  ENG_OBJECT(UIInventoryItemStat, eng::Behaviour)

 public:
  static constexpr float kFillSeconds = 0.3f;
  static constexpr float kCurrentDelay = 0.1f;

  eng::Ref<eng::Image> icon;
  eng::Ref<eng::Text> nameText;
  eng::Ref<eng::Text> dataText;
  eng::Ref<eng::Image> fillMax;
  eng::Ref<eng::Image> fillCurrent;
  eng::Ref<eng::Image> fillIncrease;

  // The attachment's stat on the gun at the attachment's arsenal level; the bars fill toward it.
  void UpdateValues(const GunData& gunData, const AttachmentsData::Data& attachment, int level);

  static void Reflect(eng::TypeBuilder<UIInventoryItemStat>& t) {
    t.Field("icon", &UIInventoryItemStat::icon)
        .Field("nameText", &UIInventoryItemStat::nameText)
        .Field("dataText", &UIInventoryItemStat::dataText)
        .Field("fillMax", &UIInventoryItemStat::fillMax)
        .Field("fillCurrent", &UIInventoryItemStat::fillCurrent)
        .Field("fillIncrease", &UIInventoryItemStat::fillIncrease);
  }

 protected:
  void Awake() override;
};
