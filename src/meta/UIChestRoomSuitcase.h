#pragma once

#include <functional>

#include "engine/AssetRef.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "meta/UIChestRoom.h"

namespace eng {
class Animator;
}  // namespace eng

// One suitcase of the chest room. Opened once per visit with the prize the room hands it; its
// opening animation calls SpawnReward, which flies the prize out: a part into its place in the
// gun's outline (the room's callback runs when it lands), cash or gems into the currency bar.
class UIChestRoomSuitcase : public eng::Behaviour {
  ENG_OBJECT(UIChestRoomSuitcase, eng::Behaviour)

 public:
  static constexpr const char* click_negative = "Negative_Click";

  eng::AssetRef<eng::Template> partReceivedEffect;
  // The flying part: its first child the part's picture, its second a text.
  eng::AssetRef<eng::Template> rewardSprite;
  eng::AssetRef<eng::Template> rewardImage;
  eng::AssetRef<eng::Template> rewardGems;
  eng::Ref<eng::Transform> spawnPoint;
  eng::Ref<eng::GameObject> checkmark;

  // Keeps the prize and the callback; the first call opens the suitcase (its animator's "Open").
  // Every call pulses the haptics.
  void Open(const UIChestRoom::Reward& reward, std::function<void()> callback);
  // A tap with no key left.
  void Shake();
  bool CanBeOpened() const { return !_opened; }
  // Called by the opening animation.
  void SpawnReward();

  static void Reflect(eng::TypeBuilder<UIChestRoomSuitcase>& t) {
    t.Field("partReceivedEffect", &UIChestRoomSuitcase::partReceivedEffect)
        .Field("rewardSprite", &UIChestRoomSuitcase::rewardSprite)
        .Field("rewardImage", &UIChestRoomSuitcase::rewardImage)
        .Field("rewardGems", &UIChestRoomSuitcase::rewardGems)
        .Field("spawnPoint", &UIChestRoomSuitcase::spawnPoint)
        .Field("checkmark", &UIChestRoomSuitcase::checkmark)
        .Method("SpawnReward", &UIChestRoomSuitcase::SpawnReward);
  }

 protected:
  void Awake() override;
  // Each visit shows the set anew: every suitcase is closed again.
  void OnEnable() override;

 private:
  void SpawnPart();
  void SpawnCurrency();
  void ShowCheckmark();
  // The spawn point as the reward camera shows it at `depth`.
  eng::Vector3 SpawnPosition() const;
  void RunCallback();

  eng::Ref<eng::Animator> _animator;
  bool _opened = false;
  bool _spawned = false;
  UIChestRoom::Reward _reward;
  std::function<void()> _callback;
};
