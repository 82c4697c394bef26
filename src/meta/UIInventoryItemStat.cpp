/*
 * Fills one stat row for an attachment: icon, name, number and two bars drawn as shares of the
 * stat's upper limit. UpdateValues converts the limit and the attachment's maximum with the same
 * function, so that both compare with the value the gun reports. Awake empties the bars, and each
 * update tweens them from there on.
 */
#include "meta/UIInventoryItemStat.h"

#include <string>

#include "core/GameResources.h"
#include "core/The.h"
#include "core/Var.h"
#include "player/GunData.h"
#include "tween/Tweens.h"
#include "tween/UITweens.h"

ENG_REGISTER(UIInventoryItemStat)

using namespace eng;

namespace {

void Empty(const Ref<Image>& image) {
  if (Image* i = image.Get()) i->SetFillAmount(0);
}

// A running fill ends where it was going before the new one starts.
void FillTo(const Ref<Image>& image, float share, float delay) {
  Image* i = image.Get();
  if (i == nullptr) return;
  Tweens::KillTarget(i, true);
  UITweens::Fill(*i, share, UIInventoryItemStat::kFillSeconds).SetDelay(delay);
}

}  // namespace

void UIInventoryItemStat::Awake() {
  Empty(fillMax);
  Empty(fillCurrent);
  Empty(fillIncrease);
}

void UIInventoryItemStat::UpdateValues(const GunData& gunData,
                                       const AttachmentsData::Data& attachment, int level) {
  const Upgrade::Type type = attachment.upgrade.type;
  const UpgradeLimits* limits = Var::GetUpgradeLimit(type);
  // A type without limits leaves `top` and `cap` at 0; the tests on `top` below then give empty
  // bars instead of a division by zero.
  const float top = limits != nullptr
                        ? static_cast<float>(GunData::TranslateBack(type, limits->max, *limits))
                        : 0;
  const float cap = limits != nullptr
                        ? static_cast<float>(GunData::TranslateBack(type, attachment.max, *limits))
                        : 0;
  const int value = gunData.GetUpgradeUIValue(type, level);
  if (Image* image = icon.Get()) {
    AssetRef<Sprite> sprite;
    const GameResources* resources = The::Resources.Get();
    if (resources != nullptr && resources->upgradeIcons.TryGetValue(type, sprite))
      image->SetSprite(sprite.Get());
  }
  if (Text* text = nameText.Get()) text->SetText(std::string(Upgrade::GetDisplayName(type)));
  if (Text* text = dataText.Get()) text->SetText(std::to_string(value));
  // With top 50, cap 40 and value 20 the bars go to 0.8 and 0.4, the second one starting 0.1
  // seconds later.
  FillTo(fillMax, top > 0 ? cap / top : 0, 0);
  FillTo(fillCurrent, top > 0 ? static_cast<float>(value) / top : 0, kCurrentDelay);
}
