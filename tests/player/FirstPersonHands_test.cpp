/*
 * Checks what the hands show and do when they are given a gun, fire it and are dragged, on the
 * shipped hands and gun templates. The tests make hands and a gun through the fixture, pass the
 * gun to SetGun and look at the copy the hands mount at gunSpot. Shots go through PlayShoot and
 * sway through the static onScrolling event, so no input or panel is needed. Two tests loop over
 * cases and destroy the hands after each pass. The shot test also changes the global time scale
 * and must put it back.
 */
#include "player/FirstPersonHands.h"

#include <gtest/gtest.h>

#include <vector>

#include "anim/MeshRenderer.h"
#include "engine/GameObject.h"
#include "engine/ProjectSettings.h"
#include "engine/Time.h"
#include "physics/Rigidbody.h"
#include "player/HandsView.h"
#include "player/LMGHands.h"
#include "player/MovementControls.h"

namespace {

using eng::GameObject;

class FirstPersonHandsTest : public test::HandsView {
 protected:
  static int Layer(std::string_view name) { return eng::ProjectSettings::NameToLayer(name); }

  // Objects already marked for destruction are left out, so a count falls as soon as Destroy is
  // called, without waiting for a frame.
  static std::vector<GameObject*> Named(std::string_view name) {
    std::vector<GameObject*> found;
    for (GameObject* g : GameObject::AllObjects(true)) {
      if (g->Name() == name && !g->IsDestroyPending()) found.push_back(g);
    }
    return found;
  }
};

TEST_F(FirstPersonHandsTest, TheCopyOfEachGunSitsAloneOnTheHandsLayerWithoutShadows) {
  struct Case {
    Gun::Type type;
    bool ownAnimator;  // the copy's animator takes the sway
  };
  for (const Case& c :
       {Case{Gun::Type::AWP, false}, Case{Gun::Type::M249, false},
        Case{Gun::Type::SciFiAssault, false}, Case{Gun::Type::SciFiLauncher, true}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    FirstPersonHands* hands = MakeHands("FirstPersonHands");
    ASSERT_NE(hands, nullptr);
    Gun* player = MakeGun(c.type);
    // A second gun replaces the first copy.
    hands->SetGun(MakeGun(Gun::Type::Pistol));
    hands->SetGun(player);
    StepFrames(1);
    eng::Transform* spot = hands->gunSpot.Get();
    ASSERT_EQ(spot->ChildCount(), 1);
    Gun* copy = hands->GetCurrentGun();
    ASSERT_NE(copy, nullptr);
    // Two guns are in play: GetCurrentGun returns the copy on view, GetGun the one passed in,
    // which keeps the real rounds.
    EXPECT_NE(copy, player);
    EXPECT_EQ(copy->GetTransform()->Parent(), spot);
    EXPECT_EQ(hands->GetGun(), player);
    for (const eng::Transform* t : copy->GetComponentsInChildren<eng::Transform>(true))
      EXPECT_EQ(t->GetGameObject()->Layer(), Layer("60Fov")) << t->Name();
    for (const eng::MeshRenderer* r : copy->GetComponentsInChildren<eng::MeshRenderer>(true)) {
      EXPECT_EQ(r->GetShadowCastingMode(), eng::ShadowCastingMode::Off) << r->Name();
      EXPECT_FALSE(r->ReceiveShadows()) << r->Name();
    }
    EXPECT_EQ(hands->gunAnimator.Get() != nullptr, c.ownAnimator);
    // The sway animator must sit under the new copy; one left over from the pistol would not be a
    // child of it.
    if (c.ownAnimator) {
      EXPECT_TRUE(hands->gunAnimator->GetTransform()->IsChildOf(*copy->GetTransform()));
    }
    eng::Destroy(hands->GetGameObject());
    StepFrames(1);
  }
}

TEST_F(FirstPersonHandsTest, NoGunLeavesTheSpotEmpty) {
  FirstPersonHands* hands = MakeHands("FirstPersonHands");
  hands->SetGun(MakeGun(Gun::Type::AWP));
  hands->SetGun(nullptr);
  // No frame runs before this check, so the spot must be empty as soon as SetGun returns.
  EXPECT_EQ(hands->gunSpot->ChildCount(), 0);
  EXPECT_EQ(hands->GetCurrentGun(), nullptr);
  hands->PlayShoot();
  StepFrames(1);
  EXPECT_TRUE(Named("Shell").empty());
}

// The shell is handed to the world by real time: in slow motion it still changes after 0.5 s.
TEST_F(FirstPersonHandsTest, AShotFlashesAndDropsAShellThatJoinsTheWorldAfterHalfARealSecond) {
  for (const float timeScale : {1.0f, 0.2f}) {
    SCOPED_TRACE(timeScale);
    FirstPersonHands* hands = MakeHands("FirstPersonHands");
    hands->SetGun(MakeGun(Gun::Type::AK47));
    StepFrames(1);
    // Slowed after the set-up frame, so the slow motion covers just the shot.
    eng::Time::timeScale = timeScale;
    hands->PlayShoot();
    EXPECT_TRUE(hands->animator->GetBool(FirstPersonHands::kShoot));
    const Gun* copy = hands->GetCurrentGun();
    const std::vector<GameObject*> flashes = Named("MuzzleFlash");
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0]->GetTransform()->Parent(), copy->shootPoint.Get());
    EXPECT_EQ(flashes[0]->Layer(), Layer("60Fov"));
    const std::vector<GameObject*> shells = Named("Shell");
    ASSERT_EQ(shells.size(), 1u);
    GameObject* shell = shells[0];
    EXPECT_EQ(shell->GetTransform()->Position(), copy->GetShellSpawn()->Position());
    EXPECT_EQ(shell->Layer(), Layer("60Fov"));
    // The two steps bracket the change, at 0.45 s and 0.55 s. At scale 0.2 just 0.11 s of game
    // time has passed by then, so a timer on game time would fail here.
    StepSeconds(0.45);
    EXPECT_EQ(shell->Layer(), Layer("60Fov"));
    StepSeconds(0.1);
    EXPECT_EQ(shell->Layer(), Layer("Environment"));
    // Pushed out to the right and forward of the eject point, up from it.
    const eng::Vector3 push = copy->GetShellSpawn()->InverseTransformDirection(
        shell->GetComponent<eng::Rigidbody>()->Velocity());
    EXPECT_GT(push.x, 0);
    EXPECT_GT(push.z, 0);
    // The flash is gone after 0.3 s of game time.
    StepSeconds(0.3 / timeScale);
    EXPECT_TRUE(Named("MuzzleFlash").empty());
    // Back to normal before the long wait, so its ten seconds are game seconds too and the next
    // pass starts at full speed.
    eng::Time::timeScale = 1;
    StepSeconds(10);
    EXPECT_TRUE(Named("Shell").empty());
    eng::Destroy(hands->GetGameObject());
    StepFrames(1);
  }
}

TEST_F(FirstPersonHandsTest, DraggingSwaysTheHandsWithinTheirRangeAndRestingSettlesThem) {
  FirstPersonHands* hands = MakeHands("FirstPersonHands");
  hands->SetGun(MakeGun(Gun::Type::SciFiLauncher));
  StepFrames(1);
  // The share of the way to the target covered by one event. With a frame of 0.02 s it is 0.06, so
  // the first drag gives x 0.36 and y -0.24, and the rest brings x to 0.3384.
  const float t = eng::Time::DeltaTime() * 3;
  struct Step {
    eng::Vector2 delta;
    float x, y;
  };
  // From rest a drag moves by the lerp toward pan + delta (screen up pans down), a rest moves
  // back toward 0 by the same lerp, and a long drag stops at the end of the range.
  const float x1 = 6 * t;
  const float y1 = -4 * t;
  const Step steps[] = {
      {{6, 4}, x1, y1},
      {{0, 0}, x1 * (1 - t), y1 * (1 - t)},
      {{1000, -1000}, 1, 1},
  };
  for (const Step& s : steps) {
    // No frame is stepped between events, so DeltaTime stays the same for each row and the pan
    // must change within the handler itself.
    MovementControls::onScrolling.Raise(0, s.delta);
    EXPECT_NEAR(hands->XPan(), s.x, 1e-5f);
    EXPECT_NEAR(hands->YPan(), s.y, 1e-5f);
    EXPECT_NEAR(hands->animator->GetFloat(FirstPersonHands::kXPan), s.x, 1e-5f);
    EXPECT_NEAR(hands->gunAnimator->GetFloat(FirstPersonHands::kYPan), s.y, 1e-5f);
  }
  // Hidden hands do not listen.
  hands->GetGameObject()->SetActive(false);
  MovementControls::onScrolling.Raise(0, {0, 0});
  // Had the event been heard, the pan would have moved back to 1 - t, so an exact 1 shows it was
  // not.
  EXPECT_EQ(hands->XPan(), 1);
}

TEST_F(FirstPersonHandsTest, TheMachineGunsBeltShowsTheRoundsLeftOnEachShot) {
  auto* hands = MakeHands<LMGHands>("LMGHands");
  ASSERT_NE(hands, nullptr);
  Gun* gun = MakeGun(Gun::Type::M249);
  hands->SetGun(gun);
  StepFrames(1);
  // Rounds are taken from the player's gun, not the copy, yet the belt on the copy must show the
  // player's count.
  gun->RemoveBullet();
  gun->RemoveBullet();
  hands->PlayShoot();
  const eng::Animator* belt = hands->GetCurrentGun()->GetComponent<eng::Animator>();
  ASSERT_NE(belt, nullptr);
  EXPECT_EQ(belt->GetInteger(LMGHands::kBullets), gun->Bullets());
  EXPECT_TRUE(belt->GetBool(LMGHands::kShooting));
  // The belt comes on top of the ordinary shot: the hands still animate and a shell still drops.
  EXPECT_TRUE(hands->animator->GetBool(FirstPersonHands::kShoot));
  EXPECT_EQ(Named("Shell").size(), 1u);
}

}  // namespace
