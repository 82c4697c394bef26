// The actor spots: what each one creates, armed, dressed and tuned as the spot says, and what it
// tells the rest of the game.
#include "world/EnemySpot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "core/The.h"
#include "engine/Connection.h"
#include "engine/GameObject.h"
#include "engine/ProjectSettings.h"
#include "engine/Transform.h"
#include "player/Gun.h"
#include "player/hud/UIHealthBarDisplay.h"
#include "player/hud/WorldCanvas.h"
#include "ui/CanvasGroup.h"
#include "world/Boss.h"
#include "world/Character.h"
#include "world/Enemy.h"
#include "world/Pedestrian.h"
#include "world/SpotScene.h"

namespace {

using eng::LogLevel;

class ActorSpotTest : public test::SpotScene {
 protected:
  void SetUp() override {
    SpotScene::SetUp();
    Prepare();
  }

  // The world canvas and a listener of the enemies' announcements, in a fresh process.
  void Prepare() {
    eng::GameObject::Create("WorldCanvas")->AddComponent<WorldCanvas>();
    announced.clear();
    created_ = GameEvents::onEnemyCreated.Subscribe([this](Enemy* enemy, EnemySpot* spot) {
      announced.push_back({enemy, spot});
    });
  }

  // A level of one player spot and the actor spot `spot` (content text), populated.
  eng::Transform* Populate(const std::string& spot) {
    World* world = PlaceLevel(
        LevelWith(R"({"name": "PlayerSpot", "components": [{"type": "PlayerSpot"}]}, )" + spot));
    EXPECT_TRUE(world->Initialize(nullptr));
    return world->GetLevel()->GetTransform()->Find("Spot");
  }

  static std::vector<UIHealthBarDisplay*> Bars() {
    return eng::GameObject::FindObjectsOfType<UIHealthBarDisplay>();
  }

  struct Announced {
    Enemy* enemy;
    EnemySpot* spot;
  };
  std::vector<Announced> announced;

 private:
  eng::ScopedConnection created_;
};

// An enemy spot's enemy, as its fields and designer make it: the health it ends with (the override,
// the protective bonus), the gun in its right hand, its health bar, the announcement.
TEST_F(ActorSpotTest, AnEnemySpotCreatesItsArmedEnemyWithItsHealthBar) {
  struct Case {
    const char* what;
    std::string components;
    int health;
    bool sensitive;
    Gun::Type gun;
    bool walks;
  };
  const std::string protective =
      R"({"type": "EnemyDesigner", "design": {"accessories": [{"bone": 3, "index": 1}]}})";
  const Case cases[] = {
      {"an armed enemy of the class's health", R"({"type": "EnemySpot", "gun": 1003})", 100, false,
       Gun::Type::AK47, true},
      {"an override health replaces it", R"({"type": "EnemySpot", "gun": 1,
        "overrideHealth": true, "health": 40, "stationary": true})",
       40, false, Gun::Type::Pistol, false},
      {"a protective outfit adds the pilot's health and makes explosions deadly",
       R"({"type": "EnemySpot", "gun": 1003}, )" + protective, 225, true, Gun::Type::AK47, true},
      {"an unarmed enemy", R"({"type": "EnemySpot"})", 100, false, Gun::Type::None, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewProcess();
    StartGame();
    Prepare();
    eng::Transform* spot = Populate(R"({"name": "Spot", "position": [2, 0, 3],
      "components": [)" + c.components +
                                    "]}");
    ASSERT_NE(spot, nullptr);
    const eng::Transform* obj = spot->Find("Enemy");
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->GetGameObject()->Layer(), eng::ProjectSettings::NameToLayer("Enemy"));
    auto* enemy = obj->GetGameObject()->GetComponent<Enemy>();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->GetHealth().maxHealth, c.health);
    EXPECT_EQ(enemy->GetHealth().currentHealth, c.health);
    EXPECT_EQ(enemy->SensitiveToExplosion(), c.sensitive);
    EXPECT_EQ(enemy->CanMove(), c.walks);
    Gun* gun = enemy->GetGun();
    if (c.gun == Gun::Type::None) {
      EXPECT_EQ(gun, nullptr);
    } else {
      ASSERT_NE(gun, nullptr);
      EXPECT_EQ(gun->GunType(), c.gun);
      EXPECT_EQ(gun->GetOwner(), static_cast<IWeaponOwner*>(enemy));
      EXPECT_EQ(gun->GetTransform()->Parent(),
                enemy->GetCharacter()->GetBone(Character::Bones::RightHandGun));
      EXPECT_EQ(gun->GetGameObject()->Layer(), eng::ProjectSettings::NameToLayer("Environment"));
    }
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].enemy, enemy);
    EXPECT_EQ(announced[0].spot, spot->GetGameObject()->GetComponent<EnemySpot>());
    const std::vector<UIHealthBarDisplay*> bars = Bars();
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0]->Target(), enemy->GetTransform());
    EXPECT_TRUE(bars[0]->GetTransform()->IsChildOf(*The::WorldCanvas->GetTransform()));
    // The bar follows the enemy's own health record: hidden until its first damage.
    const eng::CanvasGroup* group = bars[0]->GetComponent<eng::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Alpha(), 0.0f);
    enemy->GetHealth().OnDamage(10);
    EXPECT_EQ(group->Alpha(), 1.0f);
  }
}

// A boss spot makes the boss larger and scales the health it is given; an unarmed one is logged
// and made all the same.
TEST_F(ActorSpotTest, ABossSpotWithoutGunLogsAndCreatesAnUnarmedBoss) {
  eng::Transform* spot = Populate(R"({"name": "Spot", "components": [
    {"type": "BossSpot", "overrideHealth": true, "health": 1000}]})");
  EXPECT_TRUE(log.Contains("Boss has no weapon", LogLevel::Error));
  const eng::Transform* obj = spot->Find("Boss");
  ASSERT_NE(obj, nullptr);
  auto* boss = obj->GetGameObject()->GetComponent<Boss>();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->GetGun(), nullptr);
  EXPECT_EQ(boss->GetHealth().maxHealth, 650);
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0].enemy, boss);
  EXPECT_EQ(Bars().size(), 1u);
}

// A pedestrian is no target: no bar, no enemy announcement.
TEST_F(ActorSpotTest, APedestrianSpotCreatesACivilianOnly) {
  eng::Transform* spot =
      Populate(R"({"name": "Spot", "components": [{"type": "PedestrianSpot", "speed": 0.5}]})");
  const eng::Transform* obj = spot->Find("Pedestrian");
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(obj->GetGameObject()->Layer(), eng::ProjectSettings::NameToLayer("Hittable"));
  auto* pedestrian = obj->GetGameObject()->GetComponent<Pedestrian>();
  ASSERT_NE(pedestrian, nullptr);
  EXPECT_EQ(pedestrian->GetCharacter()->GetGameObject()->Layer(),
            eng::ProjectSettings::NameToLayer("Pedestrian"));
  EXPECT_EQ(pedestrian->GetHealth().maxHealth, 50);
  EXPECT_FLOAT_EQ(pedestrian->DefaultSpeed(), 0.5f);
  EXPECT_TRUE(announced.empty());
  EXPECT_TRUE(Bars().empty());
}

}  // namespace
