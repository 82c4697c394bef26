#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "anim/Animator.h"
#include "core/GameEvents.h"
#include "core/GameFixture.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "math/Vector3.h"
#include "player/IWeaponOwner.h"
#include "player/Player.h"
#include "world/AIDirector.h"
#include "world/Actor.h"
#include "world/BaseBehaviour.h"
#include "world/Character.h"

namespace test {

// An armed actor as the shooting behaviours see it: it keeps what it was last aimed at and every
// shot it was asked for, with the time of the step that asked.
class Gunner : public Actor, public IWeaponOwner {
  ENG_OBJECT(Gunner, Actor)

 public:
  struct Shot {
    Hit kind;
    eng::Vector3 missRange;
    eng::Transform* at;
    float time;
  };

  void Shoot() override { randomShots.push_back(clock); }
  void Shoot(Hit kind, const eng::Vector3& missRange) override {
    shots.push_back({kind, missRange, aim, clock});
  }
  void AimAt(eng::Transform* target) override { aim = target; }
  void UpdateAim(eng::Transform* target) override {
    aim = target;
    ++aimUpdates;
  }

  eng::Transform* aim = nullptr;
  int aimUpdates = 0;
  std::vector<Shot> shots;
  std::vector<float> randomShots;
  // Seconds since the behaviour under test was started.
  float clock = 0;
};

}  // namespace test

ENG_REGISTER(test::Gunner)

namespace test {

// Behaviours stepped by hand on a Gunner, with an AI director that knows a player.
class GunnerScene : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    eng::GameObject* level = eng::GameObject::Create("Gameplay");
    director = level->AddComponent<AIDirector>();
  }

  // A player on its own object; its aim point is that object, as it has no body.
  Player* AddPlayer() {
    player = eng::GameObject::Create("player")->AddComponent<Player>();
    GameEvents::onPlayerCreated.Raise(player);
    return player;
  }

  // With `body`, in the shipped bandit's character, so its animator shows the poses.
  template <class A = Gunner>
  static A* MakeGunner(const char* name = "Enemy", bool body = false) {
    eng::GameObject* obj = eng::GameObject::Create(name);
    if (body) {
      eng::Instantiate(*eng::Resources::Load<eng::Template>("Characters/Actors/Bandit"),
                       obj->GetTransform());
    }
    return obj->AddComponent<A>();
  }
  // Whether the actor's animator holds the targeting pose.
  static bool Targeting(const Actor& actor) {
    return actor.GetCharacter()->animator->GetBool(Character::bool_targeting);
  }

  // Starts `b` on `gunner` and steps it `steps` times by `dt`, the gunner's clock following.
  static void Run(BaseBehaviour& b, Gunner& gunner, float dt, int steps) {
    gunner.clock = 0;
    b.StartNext(gunner);
    Step(b, gunner, dt, steps);
  }
  static void Step(BaseBehaviour& b, Gunner& gunner, float dt, int steps) {
    for (int i = 0; i < steps; ++i) {
      gunner.clock += dt;
      b.GameUpdate(gunner, dt);
    }
  }

  // Lines at `level` that contain `text`.
  size_t Count(std::string_view text, eng::LogLevel level) const {
    size_t n = 0;
    for (const eng::LogLine& line : log.Lines())
      n += line.level == level && line.text.find(text) != std::string::npos;
    return n;
  }

  AIDirector* director = nullptr;
  Player* player = nullptr;
};

}  // namespace test
