/*
 * Drives a ring of clouds and a sun light through a few frames and checks where they end up. Each
 * ring test builds clouds as children of one object, lets a frame run so the component can draw
 * its random values, then reads speed, positions and rotations back. Until a player is handed
 * over, the clouds only turn with the ring; afterwards each checked cloud must face the player.
 */
#include "world/CloudRandomizer.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "math/Quaternion.h"
#include "support/EngineTest.h"
#include "world/LightDirection.h"

namespace {

using eng::Quaternion;
using eng::Vector3;

class CloudRandomizerTest : public test::EngineTest {
 protected:
  // The clouds are parented before the component is added, so they are in place whenever it
  // gathers its children. Each starts 1 further out than the last, which is why the z limits in
  // the scatter test move with the index: cloud 2 starts at 102 and must land within 100 to 106.
  CloudRandomizer* Ring(int clouds) {
    eng::GameObject* ring = eng::GameObject::Create("Clouds");
    for (int i = 0; i < clouds; ++i) {
      eng::GameObject* cloud = eng::GameObject::Create("Cloud", ring->GetTransform());
      cloud->GetTransform()->SetLocalPosition({0, 40, 100.0f + i});
    }
    return ring->AddComponent<CloudRandomizer>();
  }
};

// A speed range across 0 turns the ring either way or not at all; the clouds are scattered
// within their ranges once.
TEST_F(CloudRandomizerTest, DrawsItsSpeedAndScattersTheClouds) {
  std::set<int> signs;
  for (uint32_t seed = 0; seed < 40; ++seed) {
    // Seeding before the ring exists makes its draws repeatable for each seed.
    eng::Random::InitState(seed);
    CloudRandomizer* ring = Ring(3);
    StepFrames(1);
    EXPECT_GE(ring->CloudSpeed, -2);
    EXPECT_LE(ring->CloudSpeed, 4);
    // A speed of 0 is filed under -1, so two entries prove that both a positive and a non-positive
    // speed came up.
    signs.insert(ring->CloudSpeed > 0 ? 1 : -1);
    ASSERT_EQ(ring->clouds.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      const Vector3 p = ring->GetTransform()->GetChild(i)->LocalPosition();
      EXPECT_EQ(p.x, 0);
      EXPECT_GE(p.y, 38);
      EXPECT_LE(p.y, 44);
      EXPECT_GE(p.z, 98.0f + i);
      EXPECT_LE(p.z, 104.0f + i);
    }
    eng::Destroy(ring->GetGameObject());
  }
  EXPECT_EQ(signs.size(), 2u);
}

TEST_F(CloudRandomizerTest, TurnsAndFacesThePlayerOnlyOnceThereIsOne) {
  CloudRandomizer* ring = Ring(2);
  StepFrames(1);
  // Replaces the random speed with a known one: 6 degrees after one second.
  ring->CloudSpeed = 6;
  const Quaternion cloudTurn = ring->GetTransform()->GetChild(0)->LocalRotation();
  const float before = ring->GetTransform()->EulerAngles().y;
  StepSeconds(1);
  EXPECT_NEAR(ring->GetTransform()->EulerAngles().y - before, 6, 0.2f);
  // With no target yet the clouds turn with the ring only.
  EXPECT_TRUE(
      Quaternion::Approximately(ring->GetTransform()->GetChild(0)->LocalRotation(), cloudTurn));

  eng::Transform* player = eng::GameObject::Create("player")->GetTransform();
  player->SetPositionAndRotation({5, 8, -3}, Quaternion::Euler(0, 30, 0));
  ring->FollowPlayer(player);
  EXPECT_EQ(ring->targetToLookAt.Get(), player);
  EXPECT_EQ(ring->GetTransform()->Position(), Vector3(5, 8, -3));
  // The yaw is not copied from the player: one facing 30 leaves the ring at 80. It is read before
  // another frame can turn the ring.
  EXPECT_NEAR(ring->GetTransform()->EulerAngles().y, 80, 1e-3f);
  StepFrames(1);
  eng::Transform* cloud = ring->GetTransform()->GetChild(1);
  // Taken after the frame, because the ring's turning also moves the cloud.
  const Vector3 towards = (player->Position() - cloud->Position()).Normalized();
  EXPECT_TRUE(Vector3::Approximately(cloud->Forward(), towards));
}

TEST_F(CloudRandomizerTest, TheLightShinesTheWayTheSpotFaces) {
  auto* light = eng::GameObject::Create("Sun")->AddComponent<LightDirection>();
  light->GetTransform()->SetEulerAngles({50, 0, 0});
  eng::Transform* spot = eng::GameObject::Create("PlayerSpot")->GetTransform();
  spot->SetEulerAngles({0, 90, 0});
  light->AlignTo(spot);
  // Only the spot's yaw of 90 counts here, turning forward to the right; the light's earlier pitch
  // of 50 is gone. A null spot then leaves that direction as it was.
  EXPECT_TRUE(Vector3::Approximately(light->GetTransform()->Forward(), Vector3::right()));
  light->AlignTo(nullptr);
  EXPECT_TRUE(Vector3::Approximately(light->GetTransform()->Forward(), Vector3::right()));
}

}  // namespace
