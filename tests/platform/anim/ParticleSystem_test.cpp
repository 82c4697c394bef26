/*
 * Plays a smoke effect with a nested spark effect and checks when each one emits, plays and stops.
 * Playing and stopping reach the children unless told otherwise, and the clock follows the time
 * scale. A second test covers the emission multiplier and the shape mesh.
 */
#include "anim/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "support/EngineTest.h"

namespace {

class ParticleSystemTest : public test::EngineTest {
 protected:
  // The test below sets the global time scale, which must not reach the next test.
  void TearDown() override {
    eng::Time::timeScale = 1;
    test::EngineTest::TearDown();
  }
};

// Smoke: plays on awake, emits 1 s, its particles live 0.5 s more; Sparks below waits to be played.
TEST_F(ParticleSystemTest, PlaysOnAwakeAndStopsAfterEmissionAndLifetimeInScaledTime) {
  eng::GameObject* smoke = eng::Instantiate(*eng::Resources::Load<eng::Template>("Anim/Smoke"));
  auto* system = smoke->GetComponent<eng::ParticleSystem>();
  auto* sparks =
      smoke->GetTransform()->Find("Sparks")->GetGameObject()->GetComponent<eng::ParticleSystem>();
  EXPECT_TRUE(system->IsPlaying());
  EXPECT_FALSE(sparks->IsPlaying());

  eng::Time::timeScale = 0;
  // 3 s would outlast the whole effect, but at time scale 0 none of its emission time is used.
  StepSeconds(3);
  EXPECT_TRUE(system->IsEmitting());
  eng::Time::timeScale = 1;
  // At 1.2 s emission is over, but particles live until 1 + 0.5 = 1.5 s; the next check, at 1.6 s,
  // is past that.
  StepSeconds(1.2);
  EXPECT_TRUE(system->IsPlaying());
  EXPECT_FALSE(system->IsEmitting());
  StepSeconds(0.4);
  EXPECT_FALSE(system->IsPlaying());

  system->Play();
  EXPECT_TRUE(sparks->IsPlaying());
  system->Stop(false);
  EXPECT_FALSE(system->IsPlaying());
  EXPECT_TRUE(sparks->IsPlaying());
  // The smoke itself has already stopped, yet the call still has to reach the sparks.
  system->Stop();
  EXPECT_FALSE(sparks->IsPlaying());

  // Hidden effects stop; shown again, only those that play on awake start over.
  system->Play();
  StepSeconds(0.5);
  smoke->SetActive(false);
  EXPECT_FALSE(system->IsPlaying());
  EXPECT_FALSE(sparks->IsPlaying());
  smoke->SetActive(true);
  EXPECT_TRUE(system->IsPlaying());
  EXPECT_EQ(system->PlaybackTime(), 0);
  EXPECT_FALSE(sparks->IsPlaying());
}

TEST_F(ParticleSystemTest, EmissionMultiplierAndShapeMesh) {
  auto* system = eng::GameObject::Create("Glass")->AddComponent<eng::ParticleSystem>();
  EXPECT_FLOAT_EQ(system->EmissionRateMultiplier(), 1);
  system->SetEmissionRateMultiplier(5);
  EXPECT_FLOAT_EQ(system->EmissionRateMultiplier(), 5);
  EXPECT_EQ(system->ShapeMesh(), nullptr);
  eng::Mesh* pane = eng::Resources::Load<eng::Mesh>("Anim/Box");
  system->SetShapeMesh(pane);
  EXPECT_EQ(system->ShapeMesh(), pane);
  EXPECT_EQ(pane->VertexCount(), 24);
}

}  // namespace
