#include "nav/PhysicsProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "nav/GridGraph.h"
#include "nav/Pathfinder.h"
#include "nav/PerColumnProbe.h"
#include "physics/BoxCollider.h"
#include "platform/nav/ScriptedProbe.h"
#include "support/EngineTest.h"

namespace {

using eng::Vector3;

constexpr int kGround = 8;
constexpr int kObstacle = 9;

class PhysicsProbeTest : public test::EngineTest {
 protected:
  eng::BoxCollider* Box(const Vector3& position, const Vector3& size, int layer) {
    eng::GameObject* g = eng::GameObject::Create("Box");
    g->SetLayer(layer);
    g->GetTransform()->SetPosition(position);
    auto* box = g->AddComponent<eng::BoxCollider>();
    box->SetSize(size);
    return box;
  }
};

// A scan through the physics world: ground rays see only the ground mask, the obstacle check
// only the obstacle mask and no triggers; a moved obstacle is followed by updates over the space
// it left and the space it took.
TEST_F(PhysicsProbeTest, ScansAndUpdatesAgainstColliders) {
  // Ground under every column but the last, its top at y = 0.
  Box({-0.5f, -0.5f, 0}, {5, 1, 3}, kGround);
  eng::BoxCollider* crate = Box({-1.5f, 0.5f, 0}, {0.6f, 1, 0.6f}, kObstacle);
  Box({0.5f, 0.5f, 0}, {0.6f, 1, 0.6f}, kObstacle)->SetIsTrigger(true);
  // High above a node, on a layer neither check looks at.
  Box({-0.5f, 5, -1}, {1, 1, 1}, 0);

  auto* pathfinder = eng::GameObject::Create("World")->AddComponent<eng::Pathfinder>();
  eng::GridGraphSettings& grid = pathfinder->grid;
  grid.width = 6;
  grid.depth = 3;
  grid.nodeSize = 1;
  grid.scanHeight = 20;
  grid.groundMask = 1 << kGround;
  grid.obstacleMask = 1 << kObstacle;
  grid.characterDiameter = 0.5f;
  grid.obstacleOffset = 0.05f;
  pathfinder->Scan();
  const eng::GridGraph& graph = pathfinder->Graph();
  EXPECT_EQ(test::WalkableMap(graph), std::vector<std::string>({".....x", ".x...x", ".....x"}));
  EXPECT_NEAR(graph.Position(graph.NodeIndex(2, 0)).y, 0.0f, 1e-4f);

  const eng::Bounds left = crate->WorldBounds();
  crate->GetTransform()->SetPosition({1.5f, 0.5f, 1});
  eng::Pathfinder::UpdateGraphs(crate->WorldBounds());
  eng::Pathfinder::UpdateGraphs(left);
  EXPECT_EQ(test::WalkableMap(graph), std::vector<std::string>({".....x", ".....x", "....xx"}));
}

TEST_F(PhysicsProbeTest, WholeGridScanMatchesOneQueryPerNode) {
  Box({0, -0.5f, 0}, {12, 1, 12}, kGround);
  // Stepped roofs, a wall and crates, some turned.
  for (int i = 0; i < 8; ++i) {
    eng::BoxCollider* box = Box({-4.5f + i * 1.3f, 0.2f * i, (i % 3) - 1.0f},
                                {1.1f, 0.4f * (i + 1), 0.9f}, i % 2 == 0 ? kGround : kObstacle);
    box->GetTransform()->SetEulerAngles({0, 17.0f * i, 0});
  }
  eng::GridGraphSettings settings;
  settings.width = 37;
  settings.depth = 41;
  settings.nodeSize = 0.3f;
  settings.center = {0.1f, 0, -0.2f};
  settings.scanHeight = 10;
  settings.groundMask = 1 << kGround;
  settings.obstacleMask = 1 << kObstacle;
  settings.characterDiameter = 0.4f;
  settings.obstacleOffset = 0.1f;
  settings.maxSlope = 40;
  eng::GridGraph whole;
  eng::GridGraph single;
  whole.Scan(settings, eng::PhysicsProbe());
  const eng::PhysicsProbe physics;
  single.Scan(settings, eng::PerColumnProbe(physics));
  ASSERT_EQ(whole.NodeCount(), single.NodeCount());
  EXPECT_EQ(test::WalkableMap(whole), test::WalkableMap(single));
  for (int node = 0; node < whole.NodeCount(); ++node) {
    EXPECT_NEAR(whole.Position(node).y, single.Position(node).y, 1e-4f) << node;
    EXPECT_EQ(whole.Links(node), single.Links(node)) << node;
  }
}

}  // namespace
