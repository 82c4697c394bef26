#pragma once

#include <functional>

#include "anim/Renderer.h"
#include "anim/SpriteRenderer.h"
#include "anim/Texture.h"
#include "engine/AssetRef.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "meta/GemChestRoomRewardOffset.h"
#include "meta/UIGemChestRoom.h"
#include "ui/Text.h"

namespace eng {
class Animator;
}  // namespace eng

// One case of the gem chest room: its price step (price and parts) for the visit, its price
// currency's icon and skin, and its layout at its position. Opening pays its parts at once; its
// opening animation then calls SpawnReward, which flies the parts to the gun's outline.
class UIGemChestRoomSuitcase : public eng::Behaviour {
  ENG_OBJECT(UIGemChestRoomSuitcase, eng::Behaviour)

 public:
  static constexpr const char* click_negative = "Negative_Click";
  static constexpr const char* kPriceFormat = "0.####";

  eng::Ref<eng::Text> cost;
  eng::Ref<eng::Text> reward;
  eng::Ref<eng::SpriteRenderer> iconRend;
  eng::Ref<eng::Renderer> rend;
  eng::AssetRef<eng::Texture> gemsTex;
  eng::AssetRef<eng::Texture> cashTex;
  eng::AssetRef<eng::Sprite> cashIcon;
  eng::AssetRef<eng::Sprite> gemsIcon;
  eng::Ref<eng::Transform> rewardIcon;
  eng::AssetRef<eng::Template> rewardPrefab;
  eng::Ref<eng::Transform> spawnPoint;
  eng::AssetRef<GemChestRoomRewardOffset> offsets;
  int indexToSave = 0;

  // The case's step for the visit (clamped into the slot's steps) and its currency; the room
  // that opens it.
  void Set(const UIGemChestRoom::Slot& slot, int index, bool gems, UIGemChestRoom* room);
  int GetPrice() const;
  // The parts of the case's step.
  int GetReward() const;
  int GetIndex() const { return _index; }
  bool IsGems() const { return _gems; }
  bool CanBeOpened() const { return !_opened; }
  // The first call opens the case and hands its parts to `callback`; every call pulses the
  // haptics.
  void Open(const std::function<void(int)>& callback);
  void Shake();
  // Called by the opening animation.
  void SpawnReward();
  // Takes the layout of position `index`.
  void Reposition(int index);
  void LoadOffset();
  // Editor tool: stores the case's current layout as the record of `indexToSave`.
  void SaveOffset();

  static void Reflect(eng::TypeBuilder<UIGemChestRoomSuitcase>& t) {
    t.Field("cost", &UIGemChestRoomSuitcase::cost)
        .Field("reward", &UIGemChestRoomSuitcase::reward)
        .Field("iconRend", &UIGemChestRoomSuitcase::iconRend)
        .Field("rend", &UIGemChestRoomSuitcase::rend)
        .Field("gemsTex", &UIGemChestRoomSuitcase::gemsTex)
        .Field("cashTex", &UIGemChestRoomSuitcase::cashTex)
        .Field("cashIcon", &UIGemChestRoomSuitcase::cashIcon)
        .Field("gemsIcon", &UIGemChestRoomSuitcase::gemsIcon)
        .Field("rewardIcon", &UIGemChestRoomSuitcase::rewardIcon)
        .Field("rewardPrefab", &UIGemChestRoomSuitcase::rewardPrefab)
        .Field("spawnPoint", &UIGemChestRoomSuitcase::spawnPoint)
        .Field("offsets", &UIGemChestRoomSuitcase::offsets)
        .Field("indexToSave", &UIGemChestRoomSuitcase::indexToSave)
        .Method("SpawnReward", &UIGemChestRoomSuitcase::SpawnReward);
  }

 protected:
  void Awake() override;

 private:
  bool _opened = false;
  bool _spawned = false;
  eng::Ref<eng::Animator> _animator;
  UIGemChestRoom::Slot _slot;
  int _index = 0;
  bool _gems = false;
  eng::Ref<UIGemChestRoom> _room;
};
