#include "world/ShootAtPlayerV2.h"

#include <gtest/gtest.h>

#include <vector>

#include "world/GunnerScene.h"

namespace {

using test::Gunner;

class ShootAtPlayerV2Test : public test::GunnerScene {};

// The player volley finds its one target itself, the AI director's player, and shoots its
// scripted kinds at it on the volley's timing; from its second step on the actor holds the
// targeting pose.
TEST_F(ShootAtPlayerV2Test, TheVolleyAimsAtTheDirectorsPlayer) {
  AddPlayer();
  Gunner* g = MakeGunner("Enemy", true);
  ShootAtPlayerV2 shoot;
  shoot.shots = {Hit::Miss, Hit::Hit};
  shoot.repeat = 2;
  EXPECT_FALSE(shoot.CanPredefineTargets());
  shoot.StartNext(*g);
  ASSERT_EQ(shoot.targets.size(), 1u);
  EXPECT_EQ(shoot.targets[0].Get(), player);
  EXPECT_EQ(g->aim, player->GetTarget());

  shoot.GameUpdate(*g, 0.25f);
  EXPECT_FALSE(Targeting(*g));
  shoot.GameUpdate(*g, 0.25f);  // the first shot, 0.5 s after the start
  EXPECT_TRUE(Targeting(*g));
  Step(shoot, *g, 0.5f, 4);  // the second at 1.5 s ends the two passes over the one target
  ASSERT_EQ(g->shots.size(), 2u);
  EXPECT_EQ(g->shots[0].kind, Hit::Miss);
  EXPECT_EQ(g->shots[1].kind, Hit::Hit);
  EXPECT_EQ(g->shots[1].at, player->GetTarget());
  EXPECT_TRUE(shoot.IsCompleted());
}

// Before there is a player the volley has no target and shoots nothing; it takes the player once
// one is there.
TEST_F(ShootAtPlayerV2Test, WithoutAPlayerNothingIsShot) {
  Gunner* g = MakeGunner();
  ShootAtPlayerV2 shoot;
  Run(shoot, *g, 0.5f, 4);
  EXPECT_TRUE(g->shots.empty());
  EXPECT_TRUE(shoot.targets.empty());
  EXPECT_FALSE(shoot.IsCompleted());
  AddPlayer();
  Step(shoot, *g, 0.5f, 3);
  ASSERT_EQ(g->shots.size(), 1u);
  EXPECT_EQ(g->shots[0].at, player->GetTarget());
}

}  // namespace
