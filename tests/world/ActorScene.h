#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "core/GameEvents.h"
#include "core/util/Utilities.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/ProjectSettings.h"
#include "engine/Transform.h"
#include "nav/Pathfinder.h"
#include "physics/BoxCollider.h"
#include "world/AIDirector.h"
#include "world/Actor.h"
#include "world/ActorBehaviour.h"
#include "world/CharacterFixture.h"
#include "world/CoverPoint.h"
#include "world/Enemy.h"
#include "world/EnemyDesigner.h"
#include "world/ExitPoint.h"
#include "world/Level.h"
#include "world/POIPoints.h"

namespace test {

// A flat yard of `size` x `size` units (corner at the origin) on the layer "Ground", its grid of
// one node per unit scanned, and actors made as the spots make them: an object on the layer
// "Enemy" with the shipped character under it, then the actor.
class ActorScene : public CharacterFixture {
 protected:
  void MakeYard(int size = 20) {
    eng::GameObject* ground = eng::GameObject::Create("Ground");
    ground->SetLayer(eng::ProjectSettings::NameToLayer("Ground"));
    ground->GetTransform()->SetPosition({size * 0.5f, -0.5f, size * 0.5f});
    ground->AddComponent<eng::BoxCollider>()->SetSize({float(size), 1, float(size)});
    pathfinder = eng::GameObject::Create("World")->AddComponent<eng::Pathfinder>();
    pathfinder->grid.center = {size * 0.5f, 0, size * 0.5f};
    pathfinder->grid.width = size;
    pathfinder->grid.depth = size;
    pathfinder->grid.nodeSize = 1;
    pathfinder->grid.scanHeight = 10;
    pathfinder->grid.groundMask = 1 << eng::ProjectSettings::NameToLayer("Ground");
    pathfinder->grid.obstacleMask = 1 << eng::ProjectSettings::NameToLayer("Obstacle");
    pathfinder->grid.characterDiameter = 0.5f;
    pathfinder->grid.obstacleOffset = 0.1f;
    pathfinder->Scan();
  }

  // A wall of the layer "Obstacle" filling the box.
  static eng::GameObject* Wall(std::string_view name, const eng::Vector3& center,
                               const eng::Vector3& size) {
    eng::GameObject* wall = eng::GameObject::Create(std::string(name));
    wall->SetLayer(eng::ProjectSettings::NameToLayer("Obstacle"));
    wall->GetTransform()->SetPosition(center);
    wall->AddComponent<eng::BoxCollider>()->SetSize(size);
    return wall;
  }

  // Walls closing off the square of side `inside` around `center` (y 0) from the rest of the
  // yard; the grid is scanned again.
  void Pen(const eng::Vector3& center, float inside) {
    const float middle = inside * 0.5f + 1;  // of each wall, 2 thick
    const float length = inside + 4;
    Wall("PenNorth", center + eng::Vector3(0, 0.5f, middle), {length, 1, 2});
    Wall("PenSouth", center + eng::Vector3(0, 0.5f, -middle), {length, 1, 2});
    Wall("PenWest", center + eng::Vector3(-middle, 0.5f, 0), {2, 1, length});
    Wall("PenEast", center + eng::Vector3(middle, 0.5f, 0), {2, 1, length});
    pathfinder->Scan();
  }

  template <class A = Actor>
  static A* MakeActor(const eng::Vector3& position, ActorBehaviour* behaviours = nullptr,
                      std::string_view character = "Characters/Actors/Bandit") {
    eng::GameObject* obj = eng::GameObject::Create("Enemy");
    obj->GetTransform()->SetPosition(position);
    eng::Instantiate(*eng::Resources::Load<eng::Template>(character), obj->GetTransform());
    Utilities::SetLayer(obj, "Enemy");
    A* actor = obj->AddComponent<A>();
    actor->SetBehaviours(behaviours);
    return actor;
  }

  // A target as its spot makes it: the enemy below the spot that holds the designer with that
  // distinct feature, announced to the objectives tracker.
  static Enemy* Target(int feature) {
    eng::GameObject* spot = eng::GameObject::Create("EnemySpot");
    spot->AddComponent<EnemyDesigner>()->feature = feature;
    auto* enemy = MakeActor<Enemy>({2, 0, 2});
    enemy->GetTransform()->SetParent(spot->GetTransform());
    GameEvents::onEnemyCreated.Raise(enemy, nullptr);
    return enemy;
  }

  // An actor at `at` whose calm list holds `behaviour` (before the fallback), walking 4 units a
  // second, its AI started.
  static Actor* StartWith(std::unique_ptr<BaseBehaviour> behaviour, const eng::Vector3& at) {
    ActorBehaviour* lists = MakeLists();
    lists->calm.push_back(std::move(behaviour));
    Actor* actor = MakeActor(at, lists);
    actor->SetDefaultSpeed(4);
    actor->StartAI();
    return actor;
  }

  // A spot's behaviour lists, on an object of its own.
  static ActorBehaviour* MakeLists() {
    return eng::GameObject::Create("Spot")->AddComponent<ActorBehaviour>();
  }

  // The AI director over a level whose points of interest, covers and exits stand at the given
  // places; the behaviours find them through The::Director, and actors made afterwards join it.
  POIPoints* MakePoints(const std::vector<eng::Vector3>& points,
                        const std::vector<eng::Vector3>& covers = {},
                        const std::vector<eng::Vector3>& exits = {}) {
    eng::GameObject* root = eng::GameObject::Create("Director");
    director = root->AddComponent<AIDirector>();
    eng::GameObject* level = eng::GameObject::Create("Level", root->GetTransform());
    level->AddComponent<Level>();
    auto* poip = level->AddComponent<POIPoints>();
    const auto place = [level](const char* name, const eng::Vector3& at) {
      eng::GameObject* obj = eng::GameObject::Create(name, level->GetTransform());
      obj->GetTransform()->SetPosition(at);
      return obj;
    };
    for (const eng::Vector3& at : points)
      poip->points.emplace_back(place("Point", at)->AddComponent<PointOfInterest>());
    for (const eng::Vector3& at : covers)
      poip->cover.emplace_back(place("Cover", at)->AddComponent<CoverPoint>());
    for (const eng::Vector3& at : exits)
      poip->exits.emplace_back(place("Exit", at)->AddComponent<ExitPoint>());
    director->Initialize();
    return poip;
  }

  // Frames as a level runs them: the engine's (the seekers answer), then the director's step.
  void Run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) {
      StepFrames(1);
      director->GameUpdate(kFrame);
    }
  }

  static constexpr float kFrame = 1.0f / 60.0f;
  eng::Pathfinder* pathfinder = nullptr;
  AIDirector* director = nullptr;
};

}  // namespace test
