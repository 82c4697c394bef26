#include "player/PickupAccessory.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "core/save/SaveData.h"
#include "core/ui/FlyingCurrency.h"
#include "core/ui/UICurrency.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/ProjectSettings.h"
#include "engine/Transform.h"
#include "math/Quaternion.h"
#include "physics/Rigidbody.h"
#include "player/KeyAccessory.h"
#include "player/PhoneAccessory.h"
#include "player/PlayScene.h"
#include "player/Projectile.h"
#include "ui/Text.h"
#include "world/DeadlyPhysics.h"
#include "world/Enemy.h"
#include "world/Explosive.h"

namespace {

using eng::GameObject;
using eng::Vector3;
using Types = UICurrencies::Types;
using Cause = Actor::DeathCause;

constexpr int kKeyCooldown = 4;
constexpr int kPhoneCooldown = 33;

// One of the two pick-ups, as the registry hands it to the level set-up.
struct Pickup {
  std::string name;
  Types currency;
  int SaveData::*count;
  int Cooldowns::*cooldown;
  int cooldownLevels;
  const char* effect;
};

const Pickup kKey{"key",        Types::Keys,   &SaveData::keys, &Cooldowns::key_spawn_cooldown,
                  kKeyCooldown, "KeyCollected"};
const Pickup kPhone{"phone",        Types::Phone,    &SaveData::phones, &Cooldowns::phone_cooldown,
                    kPhoneCooldown, "PhoneCollected"};

// The shipped gameplay scene with its level, the currency bar and the cameras, and enemies given
// the registry's key or phone in the left hand as the level set-up gives them.
class PickupAccessoryTest : public test::PlayScene {
 protected:
  void SetUp() override {
    PlayScene::SetUp();
    UseRemote({{"gameplay_key_cooldown", kKeyCooldown},
               {"epic_chest_room_phone_cooldown", kPhoneCooldown}});
    StartLevel();
  }

  // Returns the carried object.
  GameObject* Carry(Humanoid& carrier, const Pickup& pickup) {
    const GameResources* resources = The::Resources.Get();
    const eng::Template* t =
        (pickup.currency == Types::Keys ? resources->keyAccessory : resources->phoneAccessory)
            .Get();
    EXPECT_NE(t, nullptr);
    GameObject* item =
        Utilities::CreateObject(t, Vector3::zero(), eng::Quaternion::identity(), "Enemy");
    carrier.GetCharacter()->AttatchObjectToBone(*item, Character::Bones::LeftHandHolder);
    return item;
  }

  // A target of the level beside the level's own, so its death decides nothing.
  Humanoid* Carrier(const Pickup& pickup, const Vector3& at, GameObject** item = nullptr) {
    Enemy* carrier = PlaceHumanoid<Enemy>(at);
    GameEvents::onEnemyCreated.Raise(carrier, nullptr);
    GameObject* carried = Carry(*carrier, pickup);
    if (item != nullptr) *item = carried;
    return carrier;
  }

  static void HeadShot(Humanoid& h) {
    for (const eng::Ref<eng::Rigidbody>& rb : h.GetCharacter()->GetRigidBodies()) {
      if (!rb || !rb->GetGameObject()->CompareTag(Humanoid::head_hitbox)) continue;
      ProjectileHitData hit;
      hit.rb = rb.Get();
      hit.damage = 100;
      hit.direction = {0, 0, 1};
      hit.hitPoint = rb->GetTransform()->Position();
      h.OnHit(hit);
    }
  }

  static size_t Icons(Types currency) {
    size_t n = 0;
    for (const FlyingCurrency* icon : GameObject::FindObjectsOfType<FlyingCurrency>())
      n += icon->currency == currency && !icon->IsDestroyPending() ? 1 : 0;
    return n;
  }

  static std::vector<GameObject*> Named(const std::string& name) {
    std::vector<GameObject*> found;
    for (GameObject* g : GameObject::AllObjects(true)) {
      if (g->Name() == name && !g->IsDestroyPending()) found.push_back(g);
    }
    return found;
  }
};

// However the carrier dies, the pick-up is counted once, its cooldown restarts from the remote
// configuration and one icon flies; the save is not written, and the pick-up, which does not drop,
// stays in the hand until it goes a moment later.
TEST_F(PickupAccessoryTest, AKilledCarrierCountsItsPickupOnce) {
  struct Kill {
    std::string name;
    std::function<void(Humanoid&)> kill;
    Cause cause;
  };
  const std::vector<Kill> kills = {
      {"a head shot", [](Humanoid& h) { HeadShot(h); }, Cause::Headshot},
      {"an explosion",
       [](Humanoid& h) {
         auto* barrel = GameObject::Create("Barrel")->AddComponent<Explosive>();
         barrel->radius = 10;
         h.OnExplosion({h.GetTransform()->Position() + Vector3(0, 0, 1), barrel});
       },
       Cause::Explosion},
      {"a fall",
       [this](Humanoid& h) {
         h.SetExtras({0, true});
         h.StartAI();
         for (int i = 0; i < 10 && h.IsAlive(); ++i)
           StepFrames(1);
       },
       Cause::Fall},
      {"a falling object",
       [](Humanoid& h) {
         h.OnPhysicsHit({{0, 0, 5}, h.GetTransform()->Position()});
       },
       Cause::Force},
  };
  float x = 0;
  for (const Pickup& pickup : {kKey, kPhone}) {
    const Pickup& other = pickup.currency == Types::Keys ? kPhone : kKey;
    for (const Kill& k : kills) {
      SCOPED_TRACE(pickup.name + " carrier killed by " + k.name);
      x += 5;
      GameObject* item = nullptr;
      Humanoid* carrier = Carrier(pickup, {x, 500, 0}, &item);
      eng::Transform* hand = carrier->GetCharacter()->GetBone(Character::Bones::LeftHandHolder);
      const eng::Ref<GameObject> carried(item);
      SaveData& save = *Var::save;
      const int count = save.*pickup.count;
      const int otherCount = save.*other.count;
      const int otherCooldown = save.cooldowns.*other.cooldown;
      save.cooldowns.*pickup.cooldown = 0;
      const std::string stored = eng::Prefs::GetString(SaveData::kPrefsKey);
      const size_t icons = Icons(pickup.currency);

      k.kill(*carrier);
      ASSERT_FALSE(carrier->IsAlive());
      EXPECT_EQ(carrier->CauseOfDeath(), k.cause);
      EXPECT_EQ(save.*pickup.count, count + 1);
      EXPECT_EQ(save.*other.count, otherCount);
      EXPECT_EQ(save.cooldowns.*pickup.cooldown, pickup.cooldownLevels);
      EXPECT_EQ(save.cooldowns.*other.cooldown, otherCooldown);
      EXPECT_EQ(eng::Prefs::GetString(SaveData::kPrefsKey), stored) << "not saved here";
      ASSERT_TRUE(carried);
      EXPECT_EQ(carried->GetTransform()->Parent(), hand);
      StepFrames(2);
      EXPECT_FALSE(carried) << "gone a moment later";
      EXPECT_EQ(Icons(pickup.currency), icons + 1);
      EXPECT_EQ(save.*pickup.count, count + 1) << "counted once";
    }
  }
  EXPECT_FALSE(log.Contains("Cannot fly", eng::LogLevel::Error));
}

// The icon lands on its counter long after the pick-up is gone, and the pick-up's final effect
// shows there on the interface for a second.
TEST_F(PickupAccessoryTest, TheLandingShowsTheFinalEffectAtTheCounter) {
  for (const Pickup& pickup : {kKey, kPhone}) {
    SCOPED_TRACE(pickup.name);
    GameObject* item = nullptr;
    Humanoid* carrier = Carrier(pickup, {3, 0, 3}, &item);
    const eng::Ref<GameObject> carried(item);
    HeadShot(*carrier);
    std::vector<GameObject*> effects;
    for (int frame = 0; frame < 600 && effects.empty(); ++frame) {
      StepFrames(1);
      effects = Named(pickup.effect);
    }
    EXPECT_FALSE(carried);
    ASSERT_EQ(effects.size(), 1u);
    const UICurrency* counter = The::Currency->GetCurrency(pickup.currency);
    EXPECT_LT(Vector3::Distance(effects[0]->GetTransform()->Position(), counter->GetReferencePos()),
              1e-4f);
    EXPECT_EQ(effects[0]->GetTransform()->Rotation(), eng::Quaternion::identity());
    EXPECT_EQ(effects[0]->Layer(), eng::ProjectSettings::NameToLayer("UI"));
    EXPECT_EQ(counter->value->GetText(), std::to_string(Var::save.value().*pickup.count));
    StepSeconds(1.1);
    EXPECT_TRUE(Named(pickup.effect).empty());
  }
}

// A tampered save's negative count starts from 0, and a count at the int limit stays there.
TEST_F(PickupAccessoryTest, SavedCountsAreNeverNegative) {
  struct Case {
    int before;
    int after;
  };
  const std::vector<Case> cases = {{-3, 1}, {INT_MIN, 1}, {0, 1}, {5, 6}, {INT_MAX, INT_MAX}};
  float x = 0;
  for (const Pickup& pickup : {kKey, kPhone}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(pickup.name + " count " + std::to_string(c.before));
      Var::save.value().*pickup.count = c.before;
      x += 5;
      HeadShot(*Carrier(pickup, {x, 0, 20}));
      EXPECT_EQ(Var::save.value().*pickup.count, c.after);
    }
  }
}

// Two keys collected in one level, with none before, are the two keys the chest room asks for,
// and the next save writes them.
TEST_F(PickupAccessoryTest, TwoKeysCollectedInOneLevelAreSavedWithTheNextSave) {
  ASSERT_EQ(Var::save->keys, 0);
  HeadShot(*Carrier(kKey, {3, 0, 3}));
  HeadShot(*Carrier(kKey, {6, 0, 3}));
  EXPECT_EQ(Var::save->keys, 2);
  Var::SaveGame();
  EXPECT_EQ(SaveData::Load().keys, 2);
}

}  // namespace
