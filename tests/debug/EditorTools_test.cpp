/*
 * Spawns extra enemies through EditorTools::AddPeeps and checks the result. One test plays the
 * shipped level and tells new enemies from existing ones by listing them before and after the
 * call; the other builds controllers without an exit, where the call must log an error and spawn
 * nobody.
 */
#include "debug/EditorTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/The.h"
#include "engine/GameObject.h"
#include "engine/ProjectSettings.h"
#include "engine/Transform.h"
#include "player/PlayScene.h"
#include "world/Character.h"
#include "world/Enemy.h"
#include "world/POIPoints.h"

namespace {

class EditorToolsTest : public test::PlayScene {};

TEST_F(EditorToolsTest, TestEnemiesComeAtTheLevelsExitsDressedAndOnTheEnemyLayer) {
  StartGame();
  StartLevel();
  auto* tools = The::Gameplay->GetComponent<EditorTools>();
  ASSERT_NE(tools, nullptr);
  auto* poi = The::Gameplay->GetComponentInChildren<POIPoints>();
  ASSERT_NE(poi, nullptr);
  const std::vector<eng::Vector3> exits = poi->GetExits();
  ASSERT_FALSE(exits.empty());
  const auto level = eng::GameObject::FindObjectsOfType<Enemy>();
  // Drops the messages of the level start, so the error count at the end covers the spawning and
  // the second after it.
  log.Clear();

  tools->AddPeeps(3);
  EXPECT_EQ(tools->peepsToAdd, 3);
  std::vector<Enemy*> added;
  for (Enemy* enemy : eng::GameObject::FindObjectsOfType<Enemy>()) {
    if (std::find(level.begin(), level.end(), enemy) == level.end()) added.push_back(enemy);
  }
  ASSERT_EQ(added.size(), 3u);
  for (Enemy* enemy : added) {
    eng::GameObject* obj = enemy->GetGameObject();
    EXPECT_EQ(obj->GetTransform()->Parent(), poi->GetTransform());
    EXPECT_EQ(obj->Layer(), eng::ProjectSettings::NameToLayer("Enemy"));
    EXPECT_NE(std::find(exits.begin(), exits.end(), obj->GetTransform()->Position()), exits.end());
    EXPECT_NE(enemy->GetCharacter(), nullptr);
  }
  // Lets the new enemies run for a while, since errors may show up only in their updates.
  StepSeconds(1);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0u);
}

TEST_F(EditorToolsTest, WithoutAnExitNobodyIsSpawned) {
  StartGame();
  eng::GameObject* controller = eng::GameObject::Create("Controller");
  auto* tools = controller->AddComponent<EditorTools>();
  eng::GameObject::Create("Level", controller->GetTransform())->AddComponent<POIPoints>();
  tools->AddPeeps();
  EXPECT_TRUE(eng::GameObject::FindObjectsOfType<Enemy>().empty());
  EXPECT_TRUE(log.Contains("no exit", eng::LogLevel::Error));

  // Without this the error of the first call would satisfy the last check. This controller has no
  // POIPoints at all.
  log.Clear();
  eng::GameObject::Create("Bare")->AddComponent<EditorTools>()->AddPeeps(2);
  EXPECT_TRUE(eng::GameObject::FindObjectsOfType<Enemy>().empty());
  EXPECT_TRUE(log.Contains("no exit", eng::LogLevel::Error));
}

}  // namespace
