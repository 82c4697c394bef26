#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "core/util/Utilities.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/ProjectSettings.h"
#include "engine/Transform.h"
#include "nav/Pathfinder.h"
#include "physics/BoxCollider.h"
#include "world/Actor.h"
#include "world/ActorBehaviour.h"
#include "world/CharacterFixture.h"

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

  // A spot's behaviour lists, on an object of its own.
  static ActorBehaviour* MakeLists() {
    return eng::GameObject::Create("Spot")->AddComponent<ActorBehaviour>();
  }

  eng::Pathfinder* pathfinder = nullptr;
};

}  // namespace test
