/*
 * Kills a pedestrian, an armed enemy and a boss with a head shot and compares the sounds and the
 * kill report each death gives; a smaller test pins a pedestrian's health and unarmed pose. The
 * fixture loads the audio prefab and lets the music start first. The kill test then empties the
 * play log just before the shot, so that what Played() returns comes from that death alone.
 */
#include "world/Pedestrian.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "audio/AudioPlayLog.h"
#include "core/GameEvents.h"
#include "core/Var.h"
#include "engine/Connection.h"
#include "engine/Instantiate.h"
#include "engine/Resources.h"
#include "physics/Rigidbody.h"
#include "player/Projectile.h"
#include "world/Boss.h"
#include "world/Character.h"
#include "world/EnemyScene.h"

namespace {

class PedestrianTest : public test::EnemyScene {
 protected:
  void SetUp() override {
    ActorScene::SetUp();
    Var::LoadGame();
    eng::Instantiate(*eng::Resources::Load<eng::Template>("Prefabs/AudioManager"));
    // The music starts.
    StepFrames(1);
  }

  // The clip families played since the log was cleared ("EnemyKilled_2" counts as
  // "EnemyKilled"), in order.
  static std::vector<std::string> Played() {
    std::vector<std::string> played;
    for (const eng::AudioPlay& play : eng::AudioPlayLog::Entries()) {
      std::string clip = play.clip;
      // A name stays whole when it ends in the underscore or has a letter after it. Only the first
      // character after the last underscore is tested.
      if (const size_t cut = clip.find_last_of('_');
          cut != std::string::npos && cut + 1 < clip.size() && std::isdigit(clip[cut + 1]))
        clip.resize(cut);
      played.push_back(clip);
    }
    return played;
  }
};

TEST_F(PedestrianTest, APedestrianIsAnUnarmedCivilianOfFiftyHealth) {
  auto* pedestrian = MakeActor<Pedestrian>({0, 0, 0}, nullptr, "Characters/Actors/Banker");
  EXPECT_EQ(pedestrian->GetHealth().maxHealth, 50);
  EXPECT_FLOAT_EQ(pedestrian->GetHealth().headshotMultiplier, 2);
  EXPECT_FALSE(pedestrian->IsEnemy());
  // Set to 1 first, so that the 0 read a frame later shows a reset and not a default.
  pedestrian->GetCharacter()->SetFloat(Character::float_weapon_eq, 1);
  StepFrames(1);
  EXPECT_FLOAT_EQ(pedestrian->GetCharacter()->animator->GetFloat(Character::float_weapon_eq), 0);
}

TEST_F(PedestrianTest, AHeadShotKillPlaysTheSoundsOfItsKindAndIsReported) {
  struct Case {
    std::string name;
    // A function, so that each victim is made in its own turn; they share one spot.
    std::function<Humanoid*()> make;
    int damage;
    std::vector<std::string> sounds;
  };
  // Damage is given before the headshot multiplier: 25 times 2 just uses up a pedestrian's 50
  // health. The sounds must match in order, too.
  const std::vector<Case> cases = {
      {"a pedestrian: only the wrong kill",
       [] {
         return MakeActor<Pedestrian>({0, 0, 0}, nullptr, "Characters/Actors/Banker");
       },
       25,
       {"Audio/Clips/WrongKill"}},
      {"an enemy: the headshot kill and the narrator",
       [] {
         return MakeArmedEnemy({0, 0, 0});
       },
       50,
       {"Audio/Clips/NarratorHeadshot", "Audio/Clips/EnemyKilledHeadshot"}},
      {"a boss: and its own sting",
       [] {
         return MakeArmedEnemy<Boss>({0, 0, 0}, Gun::Type::Uzi, "Characters/Bosses/PunkBoss");
       },
       200,
       {"Audio/Clips/NarratorHeadshot", "Audio/Clips/EnemyKilledHeadshot",
        "Audio/Clips/BossKilled"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Humanoid* victim = c.make();
    std::vector<Actor*> killed;
    // Declared after `killed`, so the subscription ends before the vector its handler writes to.
    eng::ScopedConnection kills =
        GameEvents::onActorKilled.Subscribe([&killed](Actor* a) { killed.push_back(a); });
    eng::AudioPlayLog::Clear();
    Shot(victim, true, c.damage);
    StepFrames(1);
    EXPECT_FALSE(victim->IsAlive());
    EXPECT_EQ(victim->CauseOfDeath(), Actor::DeathCause::Headshot);
    EXPECT_EQ(killed, std::vector<Actor*>{victim});
    EXPECT_EQ(Played(), c.sounds);
    eng::Destroy(victim->GetGameObject());
    // Past the narrator's least delay between two calls.
    StepSeconds(3);
  }
}

}  // namespace
