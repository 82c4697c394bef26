#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameFixture.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "nav/Pathfinder.h"
#include "world/World.h"

namespace test {

// The game's registry and saved game, and a level written by the test placed under the world's
// level root and loaded, ready for World::Initialize.
class SpotScene : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    StartGame();
  }

  // A level of a small city whose other children are `children` (objects in content form,
  // separated by commas).
  static std::string LevelWith(const std::string& children) {
    return R"({"name": "Spots", "components": [{"type": "Level"}], "children": [
      {"name": "City", "components": [{"type": "City", "mapSize": [8, 8], "nodeSize": 1}],
       "children": [{"name": "Ground", "layer": "Ground", "position": [0, -0.5, 0],
                     "components": [{"type": "BoxCollider", "size": [16, 1, 16]}]}]})" +
           (children.empty() ? "" : ", " + children) + "]}";
  }

  // The world with `level` (content text) placed under its root and loaded; each call writes a
  // level file of its own.
  World* PlaceLevel(const std::string& level) {
    const std::string path = "Levels/Test/Spots_" + std::to_string(placed_++);
    WriteContent(path, level);
    eng::GameObject* object = eng::GameObject::Create("World");
    object->AddComponent<eng::Pathfinder>();
    World* world = object->AddComponent<World>();
    world->editor = eng::GameObject::Create("Level", object->GetTransform())->GetTransform();
    eng::Instantiate(*eng::Resources::Load<eng::Template>(path), world->editor.Get(), false);
    world->Load([] {}, [this] { ++failures; });
    EXPECT_NE(world->GetLevel(), nullptr);
    return world;
  }

  int failures = 0;

 private:
  int placed_ = 0;
};

}  // namespace test
