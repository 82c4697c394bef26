/*
 * Runs one priced case from a visit's setup to the flight of its parts. Set closes the case, fixes
 * its price step and gives it the cash or gem look, so it must come before Open. Open hands the
 * step's parts to the caller's callback and starts the animation, which later calls SpawnReward
 * for the visible flight; the parts are therefore reported before anything flies. LoadOffset and
 * SaveOffset mirror each other, moving the layout between the scene objects and the record of
 * indexToSave.
 */
#include "meta/UIGemChestRoomSuitcase.h"

#include <algorithm>
#include <string>

#include "anim/Animator.h"
#include "anim/Material.h"
#include "anim/MaterialPropertyBlock.h"
#include "camera/Camera.h"
#include "core/audio/Sounds.h"
#include "core/audio/TapticEngine.h"
#include "core/util/MiscExtensions.h"
#include "core/util/Utilities.h"

ENG_REGISTER(UIGemChestRoomSuitcase)

using namespace eng;

void UIGemChestRoomSuitcase::Awake() {
  _animator = GetComponentInChildren<Animator>(true);
}

void UIGemChestRoomSuitcase::Set(const UIGemChestRoom::Slot& slot, int index, bool gems,
                                 UIGemChestRoom* room) {
  // A new visit: the case is closed again.
  _opened = false;
  // Reset together with _opened: left true from an earlier visit, it would let the case open and
  // report its parts while nothing flew.
  _spawned = false;
  _slot = slot;
  // The shorter list sets the limit, so the index has both a price and a reward. With 3 rewards
  // and 2 costs, steps is 2 and an index of 5 becomes 1. An empty list gives 0 steps; the inner
  // max then keeps the clamp's upper bound at 0 instead of -1, and the getter of the empty list
  // answers 0.
  const int steps = static_cast<int>(std::min(slot.rewards.size(), slot.costs.size()));
  _index = std::clamp(index, 0, std::max(0, steps - 1));
  _gems = gems;
  _room = room;
  if (SpriteRenderer* icon = iconRend.Get()) icon->SetSprite((gems ? gemsIcon : cashIcon).Get());
  if (Text* price = cost.Get())
    price->SetText(MiscExtensions::KiloFormat(GetPrice(), kPriceFormat));
  if (Text* parts = reward.Get())
    parts->SetText("+" + MiscExtensions::KiloFormat(GetReward(), kPriceFormat));
  if (Renderer* mesh = rend.Get()) {
    // The renderer's present block is read first and only its main texture replaced, so other
    // values set on this renderer stay.
    MaterialPropertyBlock block;
    mesh->GetPropertyBlock(block);
    block.SetTexture(Material::kMainTexture, (gems ? gemsTex : cashTex).Get());
    mesh->SetPropertyBlock(block);
  }
}

int UIGemChestRoomSuitcase::GetPrice() const {
  const auto i = static_cast<size_t>(_index);
  return i < _slot.costs.size() ? _slot.costs[i] : 0;
}

int UIGemChestRoomSuitcase::GetReward() const {
  const auto i = static_cast<size_t>(_index);
  return i < _slot.rewards.size() ? _slot.rewards[i] : 0;
}

void UIGemChestRoomSuitcase::Open(const std::function<void(int)>& callback) {
  if (!_opened) {
    Sounds::Play(&Sounds::gemChestOpen);
    // Set before the trigger and the callback: SpawnReward refuses a case that is not open, and a
    // second Open from within the callback cannot report the parts twice.
    _opened = true;
    if (Animator* animator = _animator.Get()) {
      animator->SetTrigger("Open");
    }
    if (callback) callback(GetReward());
    // Without its animation the parts still fly.
    if (_animator.Get() == nullptr) SpawnReward();
  }
  TapticEngine::TriggerMedium();
}

void UIGemChestRoomSuitcase::Shake() {
  if (Animator* animator = _animator.Get()) animator->SetTrigger(click_negative);
  Sounds::Play(&Sounds::gemChestShake);
}

void UIGemChestRoomSuitcase::SpawnReward() {
  // A repeated animation event, or one on a case that is still closed, does nothing.
  if (!_opened || _spawned) return;
  _spawned = true;
  UIGemChestRoom* room = _room.Get();
  if (room == nullptr) return;
  const Transform* spawn = spawnPoint.Get();
  const Vector3 at = spawn != nullptr ? spawn->Position() : GetTransform()->Position();
  // The case stands in the perspective camera's view while the parts fly in the reward camera's,
  // so the start point is converted from one to the other. If either camera is missing, the world
  // position is used unchanged.
  const Camera* from = UIChestRoomBase::PerspectiveCamera();
  const Camera* to = UIChestRoomBase::RewardCamera();
  room->SpawnParts(rewardPrefab.Get(), GetReward(),
                   from != nullptr && to != nullptr ? Utilities::WorldToWorld(*from, *to, at) : at);
}

void UIGemChestRoomSuitcase::Reposition(int index) {
  indexToSave = index;
  LoadOffset();
}

void UIGemChestRoomSuitcase::LoadOffset() {
  const GemChestRoomRewardOffset* layout = offsets.Get();
  if (layout == nullptr) return;
  const GemChestRoomRewardOffset::Data d = layout->Load(indexToSave);
  if (SpriteRenderer* icon = iconRend.Get()) {
    icon->GetTransform()->SetLocalPosition(d.ciconPos);
    icon->GetTransform()->SetLocalScale(d.ciconScale);
  }
  if (Text* parts = reward.Get()) {
    parts->GetTransform()->SetLocalPosition(d.textPos);
    parts->SetFontSize(d.textFont);
  }
  if (Transform* icon = rewardIcon.Get()) {
    icon->SetLocalPosition(d.iconPos);
    icon->SetLocalScale(d.iconScale);
    if (Transform* holder = icon->Parent()) {
      holder->SetLocalPosition(d.parentPos);
      holder->SetLocalScale(d.parentScale);
    }
  }
  if (Text* price = cost.Get()) {
    price->SetFontSize(d.ctextFont);
    price->GetTransform()->SetLocalPosition(d.ctextPos);
  }
}

void UIGemChestRoomSuitcase::SaveOffset() {
  GemChestRoomRewardOffset* layout = offsets.Get();
  if (layout == nullptr) return;
  // Starts from the stored record, so the fields of an object that is not set keep their old
  // values.
  GemChestRoomRewardOffset::Data d = layout->Load(indexToSave);
  if (const SpriteRenderer* icon = iconRend.Get()) {
    d.ciconPos = icon->GetTransform()->LocalPosition();
    d.ciconScale = icon->GetTransform()->LocalScale();
  }
  if (const Text* parts = reward.Get()) {
    d.textPos = parts->GetTransform()->LocalPosition();
    d.textFont = parts->FontSize();
  }
  if (const Transform* icon = rewardIcon.Get()) {
    d.iconPos = icon->LocalPosition();
    d.iconScale = icon->LocalScale();
    if (const Transform* holder = icon->Parent()) {
      d.parentPos = holder->LocalPosition();
      d.parentScale = holder->LocalScale();
    }
  }
  if (const Text* price = cost.Get()) {
    d.ctextFont = price->FontSize();
    d.ctextPos = price->GetTransform()->LocalPosition();
  }
  layout->Save(indexToSave, d);
}
